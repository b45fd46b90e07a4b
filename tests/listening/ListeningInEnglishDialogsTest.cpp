// What a blind user of an English session hears from Orca in the entry dialog: Orca, its voice and
// the program all in English. Each test is one walk through the dialog: keys and Orca's words after
// each. The days' names are the program's date names in English ("Monday").

#include "ListeningFixture.h"

#include <gtest/gtest.h>

namespace {

// Two entries; the second sounds on workdays and says a text.
const QByteArray kSchedule = "[MainForm]\r\nWidth=1000\r\nHeight=700\r\n[Zeitplan]\r\n"
                             "Item1=1 | 07:00 | Kuckucksuhr.wav\r\nItem2=1 | 07:01 | Gong.wav\r\n"
                             "[Zeitplan-Zusatz]\r\nEintrag1=07:01 | Gong.wav | Mo,Di,Mi,Do,Fr | Take the tablets\r\n";

class ListeningInEnglishToDialogs : public OrcaTest::EnglishListeningFixture {
protected:
    // Starts the program and waits until Orca has announced its main window and the list.
    void SetUp() override { Start(kSchedule, {"Tickora V1.01 frame", "table with 2 rows 4 columns"}); }
};

} // namespace

TEST_F(ListeningInEnglishToDialogs, NewEntryDialogSaysItsNameFirstThenTheTimeAndADay)
{
    // A new entry's time is the next minute: whatever it is, nothing comes before the dialog.
    Hear({
        {"ctrl+n", {"Create new schedule entry dialog", "Time panel"}, false, true},
        {"Tab", {"Monday check box checked"}},
    });
}

TEST_F(ListeningInEnglishToDialogs, EntryDialogSaysTheTimeSegmentsTheKeysAndTheAnnouncement)
{
    Hear({
        {"Down", {"07:01 check box checked", "07:01", "Gong"}},
        // The row's days and text may still be on their way as the dialog opens.
        {"ctrl+b", {"Edit time and sound dialog", "Time panel", "Hours 07 spin button", "07:01"}},
        {"Right", {"Minutes 01 spin button", "07:01"}, true},
        {"BackSpace", {"empty"}, true},
        {"Tab", {"Monday check box checked"}},
        {"Tab Tab Tab Tab Tab Tab Tab", {"Weekdays push button", "check Monday to Friday"}},
        {"Tab", {"Daily push button", "check all seven days"}},
        // The field's text comes selected, and Orca says it with the selection.
        {"alt+a", {"Announcement text", "text spoken after the sound"}, false, false, true},
        {"shift+Tab",
         {"Repeat until done check box not checked",
          "sound and announcement come again until you choose \u201cReminder done\u201d"}},
    });
}
