#include "MainWindowFixture.h"

#include "audio/LxPlayer.h"
#include "dialogs/RuhezeitDlgC.h"
#include "schedule/Plan.h"
#include "schedule/SsPlan.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <map>

using ScheduleTestSupport::At;

namespace {

QStringList CheckedItems(const QList<QAction*>& AItems)
{
    QStringList checked;
    for (const QAction* item : AItems) {
        if (item->isChecked())
            checked << item->objectName();
    }
    return checked;
}

} // namespace

TEST_F(MainWindowTest, TheSpokenTimeIsChosenInEitherMenuMarkedInBothAndSaved)
{
    WriteSettings("[Settings]\r\nZeitansage=1\r\n");
    Create(true);
    const QList<QAction*> mainItems{Window->MM_E_ZeitansageAus, Window->MM_E_ZeitansageStatt,
                                    Window->MM_E_ZeitansageNach};
    EXPECT_EQ(CheckedItems(mainItems), QStringList{"MM_E_ZeitansageStatt"});
    EXPECT_EQ(CheckedItems(Window->PM_Cti_Zeitansage->actions()), QStringList{"PM_Cti_Zeitansage_1"});
    for (const QAction* item : mainItems)
        EXPECT_TRUE(item->actionGroup() && item->actionGroup()->isExclusive()) << "radio items";

    Window->PM_Cti_Zeitansage->findChild<QAction*>(QStringLiteral("PM_Cti_Zeitansage_2"))->trigger();
    EXPECT_EQ(Saves->Take(), 1);
    EXPECT_TRUE(SettingsText().contains("Zeitansage=2\r\n"));
    EXPECT_EQ(CheckedItems(mainItems), QStringList{"MM_E_ZeitansageNach"});

    Window->MM_E_ZeitansageAus->trigger();
    EXPECT_EQ(Saves->Take(), 1);
    EXPECT_TRUE(SettingsText().contains("Zeitansage=0\r\n"));
    EXPECT_EQ(CheckedItems(Window->PM_Cti_Zeitansage->actions()), QStringList{"PM_Cti_Zeitansage_0"});
}

TEST_F(MainWindowTest, EveryShortcutOfTheWindowLeadsToOneCommandOnly)
{
    Create();
    // Ctrl+N stands in the main menu and in the list's menu for the same command, Ctrl+T and Ctrl+0
    // to Ctrl+3 in no other.
    std::multimap<QString, QString> owners;
    for (const QAction* action : Window->findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts())
            owners.emplace(key.toString(), action->objectName());
    }
    for (auto it = owners.begin(); it != owners.end(); it = owners.upper_bound(it->first)) {
        if (it->first == QLatin1String("Ctrl+N"))
            continue;
        EXPECT_EQ(owners.count(it->first), 1u) << it->first.toStdString();
    }
    EXPECT_EQ(owners.count(QStringLiteral("Ctrl+T")), 1u);
}

TEST_F(MainWindowTest, SayingTheTimeGoesToTheScreenReaderOrIsShown)
{
    Clock->Set("2026-03-10 15:30:40");
    Start();
    Key(Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(Jaws->LastText, u"15 Uhr 30");
    EXPECT_FALSE(Jaws->LastInterrupt);
    EXPECT_TRUE(Messages.empty());

    // Without a screen reader and without a speech server, the user still learns the time.
    Jaws->Active = false;
    Clock->Set("2026-03-10 00:00:10");
    Window->PM_Cti_ZeitAnsagen->trigger();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Kind, TMessageKind::mkInformation);
    EXPECT_EQ(Messages[0].Text, "Es ist 0 Uhr.");
}

TEST_F(MainWindowTest, QuietHoursSetInTheirDialogAreSavedAndShownWhileTheyHold)
{
    WriteSettings("[Settings]\r\nStandardSoundModus=1\r\n");
    Clock->Set("2026-03-10 21:59:30");
    Start();
    EXPECT_EQ(Window->StatusPanels[1]->text(), "Signal: 60 Min.");

    OnModal<TRuhezeitDlg>([](TRuhezeitDlg* ADialog) {
        ADialog->CbRuhezeit->setChecked(true);
        ADialog->Button1->click();
    });
    Window->MM_E_Ruhezeit->trigger();
    EXPECT_EQ(Saves->Take(), 1);
    EXPECT_TRUE(SettingsText().contains("Ruhezeit=1\r\nRuhezeitVon=22:00\r\nRuhezeitBis=07:00\r\n"));
    EXPECT_TRUE(Window->Runner().Chime().Ruhezeit.Aktiv);

    // The status bar follows the clock into the quiet hours and out of them.
    Clock->Set("2026-03-10 22:00:00");
    Window->UpdateStatusBar(true);
    EXPECT_EQ(Window->StatusPanels[1]->text(), "Ruhezeit, Signal: 60 Min.");
    Clock->Set("2026-03-11 07:00:00");
    Window->UpdateStatusBar(true);
    EXPECT_EQ(Window->StatusPanels[1]->text(), "Signal: 60 Min.");

    // Cancelled, the dialog changes nothing and writes nothing.
    OnModal<TRuhezeitDlg>([](TRuhezeitDlg* ADialog) {
        ADialog->CbRuhezeit->setChecked(false);
        ADialog->Button2->click();
    });
    Window->MM_E_Ruhezeit->trigger();
    EXPECT_EQ(Saves->Take(), 0);
    EXPECT_TRUE(Window->Runner().Chime().Ruhezeit.Aktiv);
}

TEST_F(MainWindowTest, TheWindowsChimeSaysTheTimeInsteadWhileSpeechTakesIt)
{
    WriteSettings("[Settings]\r\nStandardSoundModus=1\r\nZeitansage=1\r\nRuhezeit=1\r\nRuhezeitVon=23:00\r\n"
                  "RuhezeitBis=06:00\r\n");
    Clock->Set("2026-03-10 14:59:30");
    Create();
    SpeechLog.clear();
    Clock->Set("2026-03-10 15:00:01");
    Window->Runner().Tick();
    EXPECT_EQ(Jaws->LastText, u"15 Uhr");
    EXPECT_NE(Window->Runner().SsPlan()->Player().MainPlayerStatus(), TPlayerStatus::psPlay);

    // In the quiet hours neither the time nor the chime.
    Jaws->LastText.clear();
    Clock->Set("2026-03-10 23:00:01");
    Window->Runner().Tick();
    EXPECT_TRUE(Jaws->LastText.empty());
    EXPECT_NE(Window->Runner().SsPlan()->Player().MainPlayerStatus(), TPlayerStatus::psPlay);

    // No screen reader and no speech server: the chime sounds.
    Jaws->Active = false;
    Clock->Set("2026-03-11 07:00:01");
    Window->Runner().Tick();
    EXPECT_EQ(Window->Runner().SsPlan()->Player().MainPlayerStatus(), TPlayerStatus::psPlay);
}

// The commands of a later start, as the relay hands them to the window: each is checked against the
// table, carried out and answered. No message box comes up: the user is working in another program.
TEST_F(MainWindowTest, CommandsOfALaterStartAreCheckedCarriedOutAndAnswered)
{
    WriteSettings("[Zeitplan]\r\nItem1=1 | 07:30 | Gong.wav\r\n[Zeitplan-Zusatz]\r\n"
                  "Eintrag1=07:30 | Gong.wav | Mo,Di,Mi,Do,Fr | Tabletten nehmen\r\n");
    Clock->Set("2026-03-10 15:30:40"); // a Tuesday
    Start();
    const std::u16string next = u"Als N\u00E4chstes morgen um 7 Uhr 30: Tabletten nehmen (Montag bis Freitag).";
    struct TCase {
        std::vector<std::u16string> Words;
        TRelayAnswer Answer;
        std::u16string Said;
    };
    const std::vector<TCase> cases{
        {{u"--say-time"}, {0, u"Es ist 15 Uhr 30."}, u"15 Uhr 30"},
        {{u"--next"}, {0, next}, next},
        {{u"--next", u"x"}, {2, u"\u00BB--next\u00AB erwartet keine weiteren Angaben, erhielt aber \u00BBx\u00AB."}, u""},
        {{u"--unbekannt"}, {2, u"Das laufende Tickora kennt \u00BB--unbekannt\u00AB nicht."}, u""},
        {{}, {2, u"Kein Befehl angegeben."}, u""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Words.empty() ? std::string("(nichts)") : QString::fromStdU16String(c.Words[0]).toStdString());
        Jaws->LastText.clear();
        EXPECT_EQ(Window->RelayCommand(c.Words), c.Answer);
        EXPECT_EQ(Jaws->LastText, c.Said);
    }
    EXPECT_TRUE(Messages.empty());

    // Without speech the answer says so, and still no box comes up.
    Jaws->Active = false;
    EXPECT_EQ(Window->RelayCommand({u"--say-time"}),
              (TRelayAnswer{0, u"Es ist 15 Uhr 30. (Keine Sprachausgabe erreichbar.)"}));
    EXPECT_TRUE(Messages.empty());
}
