// A timer's duration as a shortcut's command writes it, and the name after it.
#include "schedule/Kurzzeitwecker.h"
#include "schedule/KurzzeitweckerDauer.h"

#include <gtest/gtest.h>

namespace {

TEST(KurzzeitweckerDauerTest, ReadsUnitsInOrderAndRefusesEverythingElseWithAReason)
{
    // The reasons are fragments matched with contains, so each full message may say more around
    // them.
    const QString noDuration = QStringLiteral("ist keine Dauer");
    const QString tooShort = QStringLiteral("mindestens einer Sekunde");
    const QString tooLong = QStringLiteral("h\u00F6chstens 99 Stunden 59 Minuten 59 Sekunden");
    struct TCase {
        const char* Text;
        qint64 Seconds;     // 0: refused
        QString Reason;     // part of the message
    };
    // Units are h, m and s, in that order, each at most once, in either case and with ASCII digits
    // only. A unit may go past its own range, as "150m" gives 9000, as long as the sum stays at
    // most 99h59m59s, which is 359999 seconds. So "99h60m", at 360000, is too long.
    const std::vector<TCase> cases{
        {"90s", 90, {}},
        {"10m", 600, {}},
        {"1h30m", 5400, {}},
        {"2h5s", 7205, {}},
        {"1H30M15S", 5415, {}},
        {"150m", 9000, {}},
        {"007s", 7, {}},
        {"99h59m59s", 359999, {}},
        {"100h", 0, tooLong},
        {"99h60m", 0, tooLong},
        {"999999999h", 0, tooLong},
        {"0s", 0, tooShort},
        {"0h0m", 0, tooShort},
        {"", 0, noDuration},
        {"10", 0, noDuration},     // no unit: seconds or minutes?
        {"1h30", 0, noDuration},
        {"30m1h", 0, noDuration},  // out of order
        {"10m10m", 0, noDuration}, // twice
        {"m", 0, noDuration},
        {"10x", 0, noDuration},
        {"-5m", 0, noDuration},
        {"1,5h", 0, noDuration},
        {"10 m", 0, noDuration},
        {"1234567890s", 0, noDuration}, // more digits than any duration needs
        {"\u0661\u0660m", 0, noDuration}, // digits of another script
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        // The nine-digit "999999999h" is read and refused as too long, while the ten-digit
        // "1234567890s" is refused as no duration.
        const TKurzzeitweckerDauer dauer = KurzzeitweckerDauer(QString::fromUtf8(c.Text));
        EXPECT_EQ(dauer.Sekunden, c.Seconds);
        if (c.Reason.isEmpty())
            EXPECT_TRUE(dauer.Problem.isEmpty()) << dauer.Problem.toStdString();
        else
            EXPECT_TRUE(dauer.Problem.contains(c.Reason)) << dauer.Problem.toStdString();
    }
    // The full refusal quotes the input between guillemets and then shows examples of the accepted
    // form.
    EXPECT_EQ(KurzzeitweckerDauer(QStringLiteral("10x")).Problem,
              QString::fromUtf8("\u00BB10x\u00AB ist keine Dauer. So geht es: 90s, 10m oder 1h30m (h f\u00FCr Stunden, "
                                "m f\u00FCr Minuten, s f\u00FCr Sekunden)."));
}

TEST(KurzzeitweckerDauerTest, ANameLongerThanATimerKeepsIsRefused)
{
    // Characters are counted, not bytes: a name of kMaxKurzzeitweckerName umlauts passes, and one
    // more character is refused with a message naming 100.
    EXPECT_TRUE(KurzzeitweckerNameProblem(QString()).isEmpty());
    EXPECT_TRUE(KurzzeitweckerNameProblem(QString(kMaxKurzzeitweckerName, u'\u00E4')).isEmpty());
    EXPECT_EQ(KurzzeitweckerNameProblem(QString(kMaxKurzzeitweckerName + 1, u'a')),
              QStringLiteral("Der Name eines Kurzzeitweckers hat h\u00F6chstens 100 Zeichen."));
}

} // namespace
