// What a blind user hears from Orca at each key, in German as Orca speaks to the program's users.
// Each test is one walk through one window: a table of keys and Orca's words after each.

#include "ListeningFixture.h"
#include "OrcaScenario.h"
#include "OrcaSession.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

namespace {

using OrcaTest::OrcaSession;
using OrcaTest::Scenario;
using OrcaTest::TStep;

// Four entries, the third inactive, the last one with the standard sound; the second sounds on
// workdays and says a text, the third sounds on five days.
const QByteArray kSchedule = "[MainForm]\r\nWidth=1000\r\nHeight=700\r\n[Zeitplan]\r\n"
                             "Item1=1 | 07:00 | Kuckucksuhr.wav\r\nItem2=1 | 07:01 | Gong.wav\r\n"
                             "Item3=0 | 07:02 | Glocke.wav\r\nItem4=1 | 07:03 |\r\n"
                             "[Zeitplan-Zusatz]\r\nEintrag1=07:01 | Gong.wav | Mo,Di,Mi,Do,Fr | Tabletten nehmen\r\nEintrag2=07:02 | Glocke.wav | Mo,Mi,Fr,Sa,So |\r\n";

class Listening : public OrcaTest::ListeningFixture {
protected:
    // Starts the program and waits until Orca has announced its main window and the list.
    void SetUp() override { Start(kSchedule, {"Tickora V1.01 Rahmen", "Tabelle mit 4 Zeilen 4 Spalten"}); }
};

TEST_F(Listening, ScheduleListSaysEachRowsStateAndEachChangeOfIt)
{
    Hear({
        {"Down", {"07:01 Kontrollkästchen ausgewählt", "07:01", "Gong", "Montag bis Freitag", "Tabletten nehmen"}},
        {"space", {"nicht ausgewählt"}, true},
        {"space", {"ausgewählt"}, true},
        {"Down", {"07:02 Kontrollkästchen nicht ausgewählt", "07:02", "Glocke", "Montag, Mittwoch, Freitag bis Sonntag"},
         true},
        {"space", {"ausgewählt"}, true},
        {"Up", {"07:01 Kontrollkästchen ausgewählt", "07:01", "Gong", "Montag bis Freitag", "Tabletten nehmen"}, true},
    });
}

TEST_F(Listening, ARowSaysItsDaysInWordsAndItsText)
{
    Hear({
        {"Down", {"07:01 Kontrollkästchen ausgewählt", "07:01", "Gong", "Montag bis Freitag", "Tabletten nehmen"}},
        {"Down", {"07:02 Kontrollkästchen nicht ausgewählt", "07:02", "Glocke", "Montag, Mittwoch, Freitag bis Sonntag"}},
        {"Down", {"07:03 Kontrollkästchen ausgewählt", "07:03", "Kuckucksuhr (Standardsound)", "täglich"}},
    });
}

TEST_F(Listening, EntryDialogSaysEachDayItsKeysAndTheSpokenText)
{
    Hear({
        {"Down", {"07:01 Kontrollkästchen ausgewählt", "07:01", "Gong", "Montag bis Freitag", "Tabletten nehmen"}},
        {"ctrl+b", {"Zeit und Sound bearbeiten Dialog", "Zeit Panel", "Stunden 07 Einstellknopf", "07:01"}, true},
        {"Tab", {"Montag Kontrollkästchen ausgewählt"}},
        {"Tab", {"Dienstag Kontrollkästchen ausgewählt"}},
        {"space", {"nicht ausgewählt"}, true},
        {"Tab", {"Mittwoch Kontrollkästchen ausgewählt"}},
        {"Tab", {"Donnerstag Kontrollkästchen ausgewählt"}},
        {"Tab", {"Freitag Kontrollkästchen ausgewählt"}},
        {"Tab", {"Samstag Kontrollkästchen nicht ausgewählt"}},
        {"Tab", {"Sonntag Kontrollkästchen nicht ausgewählt"}},
        {"Tab", {"Werktage Druckknopf", "Montag bis Freitag ankreuzen"}},
        {"Tab", {"Täglich Druckknopf", "alle sieben Tage ankreuzen"}},
        // Every day; back on Sunday, it is checked.
        {"space shift+Tab", {"Werktage Druckknopf"}},
        {"shift+Tab", {"Sonntag Kontrollkästchen ausgewählt"}},
        // The key leaves the focus where it is, and the box there says its new state.
        {"alt+w", {"nicht ausgewählt"}, true, false, true},
        {"shift+Tab", {"Samstag Kontrollkästchen nicht ausgewählt"}},
        {"shift+Tab", {"Freitag Kontrollkästchen ausgewählt"}},
        // The field's text comes selected, and Orca says it with the selection.
        {"alt+n", {"Ansage Text", "Text, der nach dem Sound gesprochen wird"}, false, false, true},
        {"Tab", {"Sound", "Liste mit 6 Einträgen"}},
    });
}

TEST_F(Listening, TimeFieldSaysTheSegmentEnteredAndOnlyEachNewNumber)
{
    // The first entry, 07:00 with the standard sound, changed.
    Hear({
        {"ctrl+b", {"Zeit und Sound bearbeiten Dialog", "Zeit Panel", "Stunden 07 Einstellknopf", "07:00"}, true},
        {"Up", {"08"}, true},
        {"Down", {"07"}, true},
        {"0", {"0"}, true},
        {"7", {"07", "Minuten 00 Einstellknopf", "07:00"}, true},
        {"Left", {"Stunden 07 Einstellknopf", "07:00"}, true},
        {"9", {"9"}, true},
        {"9", {"23", "Minuten 00 Einstellknopf", "23:00"}, true},
        {"Left", {"Stunden 23 Einstellknopf", "23:00"}, true},
        {"2", {"2"}, true},
        {"Right", {"Minuten 00 Einstellknopf", "02:00"}, true},
        {"BackSpace", {"leer"}, true},
        {"Left", {"Stunden 02 Einstellknopf", "02:00"}, true},
        {"Prior", {"08"}, true},
        {"Next", {"02"}, true},
        {"End", {"Minuten 00 Einstellknopf", "02:00"}, true},
        {"Down", {"59"}, true},
        {"Home", {"Stunden 02 Einstellknopf", "02:59"}, true},
        {"Tab", {"Montag Kontrollkästchen ausgewählt"}},
        {"shift+Tab", {"Zeit Panel", "Stunden 02 Einstellknopf", "02:59"}, true},
    });
}

// The one-off date and the repeat: the date field says the segment entered and each new number, as
// the time field does; the repeat's fields say their names and values.
TEST_F(Listening, EntryDialogSaysTheOneOffDateAndTheRepeat)
{
    // The date field starts on the date of the time field's next minute.
    const QDate today = QDateTime::currentDateTime().addSecs(60).date();
    const QDate next = today.addDays(today.day() == today.daysInMonth() ? 1 - today.day() : 1);
    const QString shown = next.toString("dd.MM.yyyy");
    Hear({
        {"ctrl+b", {"Zeit und Sound bearbeiten Dialog", "Zeit Panel", "Stunden 07 Einstellknopf", "07:00"}, true},
        {"alt+n", {"Ansage Text", "Text, der nach dem Sound gesprochen wird"}, false, false, true},
        {"shift+Tab", {"Wiederholen, bis erledigt Kontrollkästchen nicht ausgewählt"}},
        {"shift+Tab", {"Einmalig am Kontrollkästchen nicht ausgewählt"}},
        // Orca may add the box's description, which it says after a pause.
        {"space", {"ausgewählt"}},
        {"Tab", {"Datum Panel", "Tag " + today.toString("dd") + " Einstellknopf", today.toString("dd.MM.yyyy")}, true},
        {"Up", {next.toString("dd")}, true},
        {"Right", {"Monat " + next.toString("MM") + " Einstellknopf", shown}, true},
        {"End", {"Jahr " + next.toString("yyyy") + " Einstellknopf", shown}, true},
        {"Tab", {"Wiederholen, bis erledigt Kontrollkästchen nicht ausgewählt"}},
        // Orca may add the box's description, which it says after a pause.
        {"space", {"ausgewählt"}},
        // Orca presents these fields when their value changes, their label naming them.
        {"Tab Up", {"alle 6 Minuten Einstellknopf"}},
        {"Tab Down", {"höchstens 9 Mal Einstellknopf"}},
    });
}

TEST_F(Listening, NewEntryDialogSaysItsNameFirst)
{
    // A new entry's time is the next minute: whatever it is, nothing comes before the dialog.
    Hear({
        {"ctrl+n", {"Neuen Zeitplan erstellen Dialog", "Zeit Panel"}, false, true},
        {"Tab", {"Montag Kontrollkästchen ausgewählt"}},
    });
}

TEST_F(Listening, StandardSoundDialogSaysItsNameFirstAndEachSound)
{
    // The standard sound has no time field: it is hidden and never speaks. Each step in the
    // sound list plays the sound and is heard.
    Hear({
        {"ctrl+s", {"Standardsound wählen Dialog", "Sound", "Liste mit 6 Einträgen"}, false, true},
        {"Down", {"Melodie"}, true},
        {"Down", {"Piepton"}, true},
        {"Down", {"Türglocke"}, true},
        {"Up", {"Piepton"}, true},
        {"Home", {"Glocke"}, true},
        {"Down", {"Gong"}, true},
    });
}

TEST_F(Listening, FontDialogSaysTheFontAndEachColourListsNameAndColour)
{
    Hear({
        {"alt+a", {"Schrifteinstellungen..."}, false, false, true},
        // The font list takes the focus and says the current font, marked with "*".
        {"s", {"Schrifteinstellungen Dialog", "Schriftart Baum"}},
        {"Tab", {"Schriftgröße (5-35) 12 Einstellknopf"}},
        {"Tab", {"Fett Kontrollkästchen nicht ausgewählt"}},
        {"Tab", {"Schriftfarbe Kombinationsfeld", "Schwarz"}},
        {"Down", {"Weiß"}, true},
        {"Down", {"Gelb"}, true},
        {"Up", {"Weiß"}, true},
        {"Tab", {"Hintergrundfarbe Kombinationsfeld", "*Weiß (Hintergrund)"}},
        {"Down", {"Gelb (Hintergrund)"}, true},
    });
}

TEST_F(Listening, FontListNamesEachFamilyOnceByItsPlainName)
{
    const qsizetype before = FSession.Utterances().size();
    Hear({
        {"alt+a", {"Schrifteinstellungen..."}, false, false, true},
        {"s", {"Schrifteinstellungen Dialog", "Schriftart Baum"}},
    });
    const QString current = FSession.WaitForStart(before, QStringLiteral("*"));
    ASSERT_FALSE(current.isEmpty()) << "Orca did not name the current font";

    // The installed families as a user knows them: by plain name, each once, sorted. The font
    // system names a family two foundries offer with the foundry ("Nimbus Sans [UKWN]").
    static const QRegularExpression foundry(QStringLiteral(" \\[[^\\]]*\\]$"));
    QStringList families;
    for (QString family : QFontDatabase::families())
        families << family.remove(foundry);
    std::sort(families.begin(), families.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    families.erase(std::unique(families.begin(), families.end(),
                               [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }),
                   families.end());
    ASSERT_TRUE(families.contains(QStringLiteral("Nimbus Sans"))) << "needs fonts-urw-base35";
    ASSERT_TRUE(families.contains(current.mid(1))) << current.toStdString();

    std::vector<TStep> walk;
    for (qsizetype i = 0; i < families.size(); ++i) {
        const QString line = families[i] == current.mid(1) ? current : families[i];
        walk.push_back({i == 0 ? QStringLiteral("Home") : QStringLiteral("Down"), {line}, true});
    }
    Hear(walk);
}

TEST_F(Listening, VolumeDialogSaysEachNewNumber)
{
    Hear({
        {"ctrl+l", {"Lautstärke der Sounds Dialog", "Lautstärke 50 Einstellknopf"}},
        {"Up", {"51"}, true},
        {"Up", {"52"}, true},
        {"Down", {"51"}, true},
        {"Next", {"41"}, true},
        {"Prior", {"51"}, true},
        {"Home", {"100"}, true},
        {"End", {"1"}, true},
        {"Up", {"2"}, true},
    });
}

TEST_F(Listening, QuietHoursDialogSaysItsSwitchAndBothTimes)
{
    Hear({
        {"alt+e", {"0 Nur Zeitplan verwenden ausgewählt"}, false, false, true},
        {"Up", {"Zeitansage"}},
        {"Up", {"Ruhezeit..."}},
        {"Return", {"Ruhezeit Dialog", "Ruhezeit einschalten Kontrollkästchen nicht ausgewählt"}},
        {"Tab", {"Von Panel", "Stunden 22 Einstellknopf"}},
        {"Tab", {"Bis Panel", "Stunden 07 Einstellknopf"}},
        {"Tab", {"OK Druckknopf"}},
        {"Tab", {"Abbrechen Druckknopf"}},
        {"Tab", {"Ruhezeit einschalten Kontrollkästchen nicht ausgewählt"}},
        {"space", {"ausgewählt"}, true},
        {"alt+b", {"Bis Panel", "Stunden 07 Einstellknopf"}},
    });
}

// On Linux the autostart item says what it does there: the program starts with the session. Orca
// names a menu item's state only when it is checked, as with the radio items below.
TEST_F(Listening, AutostartItemSpeaksOfTheSession)
{
    Hear({
        {"alt+e", {"0 Nur Zeitplan verwenden ausgewählt"}, false, false, true},
        {"Up", {"Zeitansage"}},
        {"Up", {"Ruhezeit..."}},
        {"Up", {"Mit der Sitzung starten"}},
    });
}

// "Erinnerung erledigt" in the Datei menu, after "Zeit ansagen"; chosen, the menu closes onto the list.
// What it then says goes to Speech Dispatcher beside Orca, as the spoken time does, which Orca's log
// does not hold: the whole-program test hears that text through its speech server.
TEST_F(Listening, TheConfirmationOfRemindersIsHeardInTheFileMenu)
{
    Hear({
        {"alt+d", {"Neu..."}, false, false, true},
        {"Down", {"Zeit ansagen"}},
        {"Down", {"Kurzzeitwecker..."}},
        {"Down", {"Kurzzeitwecker ansagen"}},
        {"Down", {"Erinnerung erledigt"}},
        {"Return", {"Tabelle mit 4 Zeilen 4 Spalten"}},
    });
}

TEST_F(Listening, SpokenTimeChoicesAreHeardAsRadioItemsWithTheirState)
{
    Hear({
        {"alt+e", {"0 Nur Zeitplan verwenden ausgewählt"}, false, false, true},
        {"Up", {"Zeitansage"}},
        {"Right", {"Aus ausgewählt"}},
        {"Down", {"Statt des Standardsounds"}},
        {"Down", {"Nach dem Standardsound"}},
        {"Return", {"Tabelle mit 4 Zeilen 4 Spalten"}},
        {"alt+e", {"0 Nur Zeitplan verwenden ausgewählt"}, false, false, true},
        {"Up", {"Zeitansage"}},
        {"Right", {"Aus"}},
        {"Down", {"Statt des Standardsounds"}},
        {"Down", {"Nach dem Standardsound ausgewählt"}},
    });
}

// Two paused timers from the file: their list follows the schedule, and each row says its state.
class ListeningTimers : public Listening {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FSession.Problem().isEmpty()) << FSession.Problem().toStdString();
        ASSERT_TRUE(FSession.StartProgram(kSchedule + "[Kurzzeitwecker]\r\nWecker1=angehalten 200000 | 300 |  | Tee\r\n"
                                                          "Wecker2=angehalten 60000 | 300 |  | Ei\r\n",
                                          {"Tickora V1.01 Rahmen", "Tabelle mit 4 Zeilen 4 Spalten"}))
            << FSession.Problem().toStdString() << "\n" << FSession.ProgramOutput().toStdString();
    }
};

TEST_F(ListeningTimers, TheTimerListAndTheTimerDialogSayEachPart)
{
    Hear({
        {"Tab", {"Kurzzeitwecker", "Liste mit 2 Einträgen", "Leertaste hält an oder lässt weiterlaufen, Entf beendet"}},
        {"Down", {"Ei, angehalten, noch 1 Minute"}},
        {"Up", {"Tee, angehalten, noch 3 Minuten 20 Sekunden"}},
        {"ctrl+k", {"Kurzzeitwecker Dialog", "Dauer Panel", "Stunden 00 Einstellknopf", "00:05:00"}, true},
        {"Right", {"Minuten 05 Einstellknopf", "00:05:00"}, true},
        {"Right", {"Sekunden 00 Einstellknopf", "00:05:00"}, true},
        {"Tab", {"Name Text", "wird beim Ablauf gesagt, leer lassen für keinen"}},
        {"Tab", {"Sound", "Liste mit 6 Einträgen"}},
        {"shift+Tab", {"Name Text"}},
    });
}

// A key of the desktop runs "tickora --say-time" while the window is open: the running program
// hands the time to the speech server Orca speaks through, and Orca goes on reading the window.
TEST(ListeningToCommands, SayTimeIsHeardWhileTheWindowIsOpen)
{
    OrcaSession session(true);
    ASSERT_TRUE(session.Problem().isEmpty()) << session.Problem().toStdString();
    ASSERT_TRUE(session.StartProgram(kSchedule, {"Tickora V1.01 Rahmen", "Tabelle mit 4 Zeilen 4 Spalten"}))
        << session.Problem().toStdString() << "\n" << session.ProgramOutput().toStdString();
    const qsizetype before = session.ServerHeard().size();

    int exitCode = -1;
    const QString answer = session.RunSecondStart({"--say-time"}, exitCode);
    EXPECT_EQ(exitCode, 0) << session.ProgramOutput().toStdString();
    const QRegularExpressionMatch time = QRegularExpression("^Es ist (\\d+ Uhr( \\d+)?)\\.\n$").match(answer);
    ASSERT_TRUE(time.hasMatch()) << answer.toStdString();
    const bool heard = QTest::qWaitFor([&] { return session.ServerHeard().mid(before).contains(time.captured(1)); },
                                           20000);
    EXPECT_TRUE(heard) << "the speech server was given: " << session.ServerHeard().mid(before).join(" | ").toStdString();

    Scenario scenario(session);
    const QString problem = scenario.Run({{"Down", {"07:01 Kontrollkästchen ausgewählt", "07:01", "Gong"}}});
    std::cout << "Heard:\n" << scenario.Transcript().toStdString() << std::endl;
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
}

// Keys of the desktop set a timer, ask for the running timers and confirm reminders while the
// window is open: each answer is heard, and Orca goes on reading the window.
TEST(ListeningToCommands, ATimerTheTimersAndTheConfirmationAreHeardWhileTheWindowIsOpen)
{
    OrcaSession session(true);
    ASSERT_TRUE(session.Problem().isEmpty()) << session.Problem().toStdString();
    ASSERT_TRUE(session.StartProgram(kSchedule, {"Tickora V1.01 Rahmen", "Tabelle mit 4 Zeilen 4 Spalten"}))
        << session.Problem().toStdString() << "\n" << session.ProgramOutput().toStdString();
    const qsizetype before = session.ServerHeard().size();
    const auto heard = [&](const QString& APattern) {
        return session.WaitForServer(before, QRegularExpression(APattern));
    };

    int exitCode = -1;
    const QString set = session.RunSecondStart({"--timer", "10m", "Tee"}, exitCode);
    EXPECT_EQ(exitCode, 0) << set.toStdString();
    EXPECT_TRUE(set.startsWith("Tee gestellt auf 10 Minuten, endet um ")) << set.toStdString();
    EXPECT_FALSE(heard("Tee gestellt auf 10 Minuten, endet um [0-9:]+").isEmpty())
        << "the speech server was given: " << session.ServerHeardText(before).toStdString();

    const QString timers = session.RunSecondStart({"--timers"}, exitCode);
    EXPECT_EQ(exitCode, 0) << timers.toStdString();
    EXPECT_FALSE(heard("Tee: noch (10 Minuten|9 Minuten \\d+ Sekunden?)").isEmpty())
        << "the speech server was given: " << session.ServerHeardText(before).toStdString();

    const QString done = session.RunSecondStart({"--done"}, exitCode);
    EXPECT_EQ(exitCode, 0) << done.toStdString();
    EXPECT_EQ(done, "Keine Erinnerung wartet.\n");
    EXPECT_FALSE(heard("Keine Erinnerung wartet").isEmpty())
        << "the speech server was given: " << session.ServerHeardText(before).toStdString();

    // The timer is listed below the schedule, and the schedule's rows read as before.
    Scenario scenario(session);
    const QString problem = scenario.Run({{"Down", {"07:01 Kontrollkästchen ausgewählt", "07:01", "Gong"}}});
    std::cout << "Heard:\n" << scenario.Transcript().toStdString() << std::endl;
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
}

TEST_F(Listening, TheMainWindowAtRestSendsNoEventEachSecond)
{
    // Moving up and down the list for longer than two ticks of the clock: the clock in the status
    // bar changes its text meanwhile, but tells no screen reader client about it.
    QElapsedTimer elapsed;
    elapsed.start();
    int rounds = 0;
    while (elapsed.elapsed() < 2500 || rounds < 2) {
        Hear({
            {"Down", {"07:01 Kontrollkästchen ausgewählt", "07:01", "Gong"}},
            {"Up", {"07:00 Kontrollkästchen ausgewählt", "07:00", "Kuckucksuhr"}},
        });
        ++rounds;
    }
    EXPECT_EQ(FSession.NameChangeEvents(), 0);
}

} // namespace
