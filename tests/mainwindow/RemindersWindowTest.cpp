// The window shows a one-off entry done as soon as it has sounded, and saves it at once; its
// "Erinnerung erledigt" ends the waiting reminders through the schedule's owner.
#include "MainWindowFixture.h"

#include "mainwindow/Haupt.h"
#include "mainwindow/ScheduleList.h"
#include "schedule/Plan.h"
#include "schedule/ScheduleRunner.h"

#include <QAction>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

TEST_F(MainWindowTest, AOneOffEntryThatSoundedShowsDoneInactiveAndIsSavedAtOnce)
{
    // The extra line gives the 08:00 row a single date, so that row becomes a one-off; the 09:00
    // row stays everyday.
    WriteSettings("[Zeitplan]\r\nItem1=1 | 08:00 | Gong.wav\r\nItem2=1 | 09:00 | Gong.wav\r\n[Zeitplan-Zusatz]\r\n"
                  "Eintrag1=08:00 | Gong.wav | Mi,Einmalig 11.03.2026 | Zahnarzt\r\n");
    // Thirty seconds before 08:00, so starting sounds nothing.
    Clock->Set("2026-03-11 07:59:30");
    Start();
    const QTreeWidgetItem* row = Window->LvZeitplan->topLevelItem(0);
    EXPECT_EQ(row->text(2), QStringLiteral("am 11.03.2026"));
    EXPECT_EQ(row->data(2, Qt::AccessibleTextRole).toString(), QStringLiteral("am 11. März 2026"));
    // Take empties the save count, so later counts hold only the saves caused by sounding.
    Saves->Take();

    // Two seconds past 08:00: the next Tick sounds the one-off entry.
    Clock->Set("2026-03-11 08:00:02");
    Window->Runner().Tick();
    EXPECT_EQ(RowTexts(), (QStringList{"[ ] 08:00 | Gong", "[x] 09:00 | Gong"}));
    EXPECT_EQ(row->text(2), QStringLiteral("erledigt (11.03.2026)"));
    EXPECT_EQ(row->data(2, Qt::AccessibleTextRole).toString(), QStringLiteral("erledigt, am 11. März 2026"));
    // Exactly one save, made at the moment of sounding, which unchecks Item1 and adds Erledigt to
    // its days.
    EXPECT_EQ(Saves->Take(), 1);
    EXPECT_TRUE(SettingsText().contains(QStringLiteral("Item1=0 | 08:00 | Gong.wav")));
    EXPECT_TRUE(SettingsText().contains(QStringLiteral("Mi,Einmalig 11.03.2026,Erledigt | Zahnarzt")));

    // An everyday entry sounding writes nothing.
    Clock->Set("2026-03-11 09:00:02");
    Window->Runner().Tick();
    EXPECT_EQ(Saves->Take(), 0);
}

TEST_F(MainWindowTest, ErinnerungErledigtEndsTheWaitingRemindersAndSaysWhich)
{
    // This entry repeats every five minutes up to ten times, so sounding leaves a reminder
    // waiting.
    WriteSettings("[Zeitplan]\r\nItem1=1 | 08:00 | Gong.wav\r\n[Zeitplan-Zusatz]\r\n"
                  "Eintrag1=08:00 | Gong.wav | Wiederholen 5 Min 10 Mal | Tabletten\r\n");
    Clock->Set("2026-03-11 07:59:30");
    Start();
    EXPECT_EQ(RowTexts(), QStringList{"[x] 08:00 | Gong"});
    EXPECT_EQ(Window->LvZeitplan->topLevelItem(0)->text(2), QStringLiteral("täglich, wiederholen alle 5 Min."));
    Clock->Set("2026-03-11 08:00:02");
    Window->Runner().Tick();
    // One reminder waits after the 08:00 sounding; Ctrl+E below must end it.
    ASSERT_EQ(Window->Runner().WaitingReminders().size(), 1u);

    Key(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(Jaws->LastText, u"Erinnerung erledigt: 08:00 Tabletten");
    EXPECT_TRUE(Window->Runner().WaitingReminders().empty());

    // From the icon's menu, without any speech: shown instead.
    Jaws->Active = false;
    // The reminder was already ended by Ctrl+E, so nothing waits; with speech inactive the answer
    // comes as an information box.
    Window->PM_Cti_ErinnerungErledigt->trigger();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Kind, TMessageKind::mkInformation);
    EXPECT_EQ(Messages[0].Text, "Keine Erinnerung wartet.");
}
