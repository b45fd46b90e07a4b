/*
 * Reads one schedule entry, written as a mark, a time and a file name between bars, into a checked
 * flag, a time of day and a file name. Each case is parsed and compared field by field. The cases
 * show that empty pieces between bars are skipped. Parts that cannot be read fall back to false,
 * midnight or an empty name.
 */
#include "ScheduleTestSupport.h"
#include "schedule/ItemValue.h"
#include "schedule/MinuteTime.h"

#include <gtest/gtest.h>

struct TItemCase {
    const char* Value;
    bool Checked;
    int Hour, Minute;
    const char* Filename;
};

class ItemValues : public testing::TestWithParam<TItemCase> {};

TEST_P(ItemValues, AreReadAsFarAsTheyGo)
{
    const TItemCase& c = GetParam();
    const TItemValue item = ParseItemValue(QString::fromUtf8(c.Value));
    EXPECT_EQ(item.Checked, c.Checked) << c.Value;
    // The check compares minutes of the day, which drops seconds, so "09:05:59" is expected as
    // 9:05.
    EXPECT_EQ(MinuteOfDay(item.TimeOfDay), c.Hour * 60 + c.Minute) << c.Value;
    EXPECT_EQ(item.Filename, QString::fromUtf8(c.Filename)) << c.Value;
}

// Only a mark of exactly "1" checks an entry. A path keeps just its last part, and an unreadable
// time gives midnight while keeping the mark and the name.
INSTANTIATE_TEST_SUITE_P(
    Values, ItemValues,
    testing::Values(TItemCase{"1 | 07:30 | Kuckucksuhr.wav", true, 7, 30, "Kuckucksuhr.wav"},
                    TItemCase{"0 | 12:00 | ", false, 12, 0, ""}, TItemCase{"0 | 7:30 |", false, 7, 30, ""},
                    TItemCase{"1||08:15||a.wav", true, 8, 15, "a.wav"},
                    // The first word missing: the time is taken as the mark, the name as the time.
                    TItemCase{"| 08:15 | a.wav", false, 0, 0, ""}, TItemCase{"1 | 25:99 | a.wav", true, 0, 0, "a.wav"},
                    TItemCase{"1 | 08:15 | C:\\Sounds\\Gong.wav", true, 8, 15, "Gong.wav"},
                    TItemCase{"1 | 08:15 | a.wav | überzählig", true, 8, 15, "a.wav"},
                    TItemCase{"1", true, 0, 0, ""}, TItemCase{"", false, 0, 0, ""},
                    TItemCase{" 1 |\t09:05:59\t| b.mp3 ", true, 9, 5, "b.mp3"},
                    TItemCase{"true | 10:00 | a.wav", false, 10, 0, "a.wav"},
                    TItemCase{"01 | 10:00 | a.wav", false, 10, 0, "a.wav"},
                    // Only "|" itself separates, not its look-alikes.
                    TItemCase{"1 ｜ 10:00 | a.wav", false, 0, 0, ""}));

TEST(ItemValues, AThousandBarsAreAnInactiveEntryAtMidnight)
{
    const TItemValue item = ParseItemValue(QString(1000, QLatin1Char('|')));
    EXPECT_FALSE(item.Checked);
    EXPECT_EQ(item.TimeOfDay, 0.0);
    EXPECT_TRUE(item.Filename.isEmpty());
}
