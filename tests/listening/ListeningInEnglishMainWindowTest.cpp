// The main window as an English-speaking Orca user hears it: Orca, its speech server and the
// program all in English. The same walks as the German ones, with English words.

#include "ListeningFixture.h"

#include <gtest/gtest.h>

namespace {

// Four entries, the third inactive, the last one with the standard sound; the second sounds on
// workdays and says a text, the third sounds on five days. The file is the same in both languages.
const QByteArray kSchedule = "[MainForm]\r\nWidth=1000\r\nHeight=700\r\n[Zeitplan]\r\n"
                             "Item1=1 | 07:00 | Kuckucksuhr.wav\r\nItem2=1 | 07:01 | Gong.wav\r\n"
                             "Item3=0 | 07:02 | Glocke.wav\r\nItem4=1 | 07:03 |\r\n"
                             "[Zeitplan-Zusatz]\r\nEintrag1=07:01 | Gong.wav | Mo,Di,Mi,Do,Fr | Tabletten nehmen\r\n"
                             "Eintrag2=07:02 | Glocke.wav | Mo,Mi,Fr,Sa,So |\r\n";

class ListeningInEnglishToTheMainWindow : public OrcaTest::EnglishListeningFixture {
protected:
    // Starts the program and waits until Orca has announced its main window and the list.
    void SetUp() override { Start(kSchedule, {"Tickora V1.01 frame", "table with 4 rows 4 columns"}); }
};

// Each row says its time, sound, days in words and text; the check box its state and each change.
TEST_F(ListeningInEnglishToTheMainWindow, TheScheduleListSaysEachRowAndItsStateInEnglish)
{
    Hear({
        {"Down", {"07:01 check box checked", "07:01", "Gong", "Monday to Friday", "Tabletten nehmen"}},
        {"space", {"not checked"}, true},
        {"space", {"checked"}, true},
        {"Down", {"07:02 check box not checked", "07:02", "Glocke", "Monday, Wednesday, Friday to Sunday"}, true},
        {"Down", {"07:03 check box checked", "07:03", "Kuckucksuhr (standard sound)", "daily"}},
    });
}

// The File menu by its English key, each item by its English name; chosen, the menu closes onto the list.
TEST_F(ListeningInEnglishToTheMainWindow, TheFileMenuSaysItsItemsInEnglish)
{
    Hear({
        {"alt+f", {"New..."}, false, false, true},
        {"Down", {"Say the time"}},
        {"Down", {"Countdown timer..."}},
        {"Down", {"Say countdown timers"}},
        {"Down", {"Reminder done"}},
        {"Escape", {"File"}},
    });
}

// View > Language: the three choices as radio items, the session's language ("System") chosen.
TEST_F(ListeningInEnglishToTheMainWindow, TheLanguageSubmenuSaysItsChoicesAsRadioItems)
{
    Hear({
        {"alt+v", {"Font settings..."}, false, false, true},
        {"Down", {"Language"}},
        {"Right", {"System checked"}},
        {"Down", {"Deutsch"}},
        {"Down", {"English"}},
    });
}

} // namespace
