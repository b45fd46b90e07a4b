/*
 * Tests the main window's commands: new, edit and delete of schedule entries through TZeitDlg,
 * play and stop, all active and all inactive, sound mode, standard sound, volume, font and
 * colours, autostart, the menus' captions and accelerators, and minimising. Each test drives the
 * window by keys, buttons or actions and answers the modal dialog it opens with an OnModal
 * callback that runs while the dialog is shown. Results are checked in the list rows (RowTexts,
 * SelectedRow), the runner's plan, the status panels and the written settings file (SettingsText,
 * Saves->Take()). Most tests start from kThreeEntries, whose second entry is inactive and has no
 * sound of its own.
 */
#include "MainWindowFixture.h"

#include "dialogs/LxBackFontDlg.h"
#include "dialogs/VolumeDlgC.h"
#include "dialogs/ZeitDlgC.h"
#include "mainwindow/ScheduleList.h"
#include "schedule/MinuteTime.h"
#include "schedule/Plan.h"
#include "schedule/ProgramValues.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSystemTrayIcon>
#include <QTest>

namespace {

using ScheduleTestSupport::At;

// The second entry has an empty sound, so its row shows the standard sound, and it sits between
// the other two times.
const QByteArray kThreeEntries = "[Zeitplan]\r\n"
                                 "Item1=1 | 07:30 | Gong.wav\r\n"
                                 "Item2=0 | 08:00 | \r\n"
                                 "Item3=1 | 12:15 | Glocke.wav\r\n";

// Chooses the sound whose list line starts with AName in the dialog's sound list.
void ChooseSound(TZeitDlg* ADialog, const QString& AName)
{
    // A fatal assertion or FAIL here returns only from this helper, so the dialog is then
    // confirmed with whatever sound row was already current.
    QListWidget* sounds = ADialog->LbSounds;
    ASSERT_NE(sounds, nullptr);
    // The first row whose text starts with AName wins, so a name must not be the start of another
    // sound's line.
    for (int i = 0; i < sounds->count(); ++i)
        if (sounds->item(i)->text().startsWith(AName)) {
            sounds->setCurrentRow(i);
            return;
        }
    FAIL() << "no sound " << AName.toStdString();
}

TEST_F(MainWindowTest, NewEntryOnAnEmptyScheduleIsOneSelectedRowAndItem1)
{
    Start();
    bool opened = false;
    // AktPlanIndex -1 marks the dialog as opened for a new entry rather than for editing a row.
    OnModal<TZeitDlg>([&opened](TZeitDlg* ADialog) {
        opened = true;
        EXPECT_EQ(ADialog->AktPlanIndex, -1);
        ADialog->SetZeit(EncodeTime(9, 45));
        ChooseSound(ADialog, QStringLiteral("Gong"));
        ADialog->Button1->click();
    });
    // Ctrl+N opens the dialog; the OnModal callback runs inside that modal call, so opened is set
    // before the key returns.
    Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(opened);
    EXPECT_EQ(RowTexts(), QStringList{"[x] 09:45 | Gong"});
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_EQ(Window->focusWidget(), Window->LvZeitplan);
    EXPECT_EQ(Saves->Take(), 1);
    // Storing the new entry writes the file, with the entry as Item1.
    EXPECT_TRUE(SettingsText().contains("[Zeitplan]\r\nItem1=1 | 09:45 | Gong.wav\r\n")) << SettingsText().toStdString();
    // The program's own check box of the new row is no second save.
    EXPECT_TRUE(Window->IsItemChecked);
}

TEST_F(MainWindowTest, NewEntryGoesToItsSortedPlaceAndCancelChangesNothingButTheFile)
{
    WriteSettings(kThreeEntries);
    Start();
    OnModal<TZeitDlg>([](TZeitDlg* ADialog) {
        ADialog->SetZeit(EncodeTime(10, 0));
        ChooseSound(ADialog, QStringLiteral("Kuckucksuhr"));
        ADialog->Button1->click();
    });
    Window->BtnNeu->click();
    // 10:00 is placed after 08:00 and before 12:15, so the new row is index 2 and becomes the
    // selection.
    EXPECT_EQ(RowTexts(), (QStringList{"[x] 07:30 | Gong", "[ ] 08:00 | Kuckucksuhr (Standardsound)",
                                       "[x] 10:00 | Kuckucksuhr (Standardsound)", "[x] 12:15 | Glocke"}));
    EXPECT_EQ(SelectedRow(), 2);
    EXPECT_EQ(Window->Runner().Plan().GetZeiten(2)->Filename(), QString()) << "the standard sound is stored as none";
    Saves->Take();

    // Button2 cancels the dialog; the plan and the list keep their four entries.
    OnModal<TZeitDlg>([](TZeitDlg* ADialog) { ADialog->Button2->click(); });
    Window->BtnNeu->click();
    EXPECT_EQ(Window->Runner().Plan().Count(), 4);
    EXPECT_EQ(Window->LvZeitplan->topLevelItemCount(), 4);
    EXPECT_EQ(Saves->Take(), 1) << "a cancelled dialog still writes the file, unchanged";
}

TEST_F(MainWindowTest, EditingAnInactiveEntryActivatesItAndMovesItsRow)
{
    WriteSettings(kThreeEntries);
    Start();
    // One Down from the first row selects the inactive 08:00 entry.
    Key(Qt::Key_Down);
    ASSERT_EQ(SelectedRow(), 1);
    OnModal<TZeitDlg>([](TZeitDlg* ADialog) {
        EXPECT_EQ(ADialog->AktPlanIndex, 1);
        EXPECT_EQ(ZeitToString(ADialog->Zeit()), QStringLiteral("08:00"));
        ADialog->SetZeit(EncodeTime(13, 0));
        ChooseSound(ADialog, QStringLiteral("Glocke"));
        ADialog->Button1->click();
    });
    // Ctrl+B edits that entry: at 13:00 it sorts last, so it becomes row 2 and Item3 in the file,
    // and it is now checked.
    Key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(RowTexts(), (QStringList{"[x] 07:30 | Gong", "[x] 12:15 | Glocke", "[x] 13:00 | Glocke"}));
    EXPECT_EQ(SelectedRow(), 2);
    EXPECT_TRUE(Window->Runner().Plan().GetZeiten(2)->Checked());
    EXPECT_TRUE(SettingsText().contains("Item3=1 | 13:00 | Glocke.wav\r\n"));
}

// The list's days and text columns of every row.
QStringList DaysAndTexts(const TScheduleList* AList)
{
    // Joins each row's days column (2) and spoken-text column (3) with " | ".
    QStringList rows;
    for (int i = 0; i < AList->topLevelItemCount(); ++i)
        rows << AList->topLevelItem(i)->text(2) + QStringLiteral(" | ") + AList->topLevelItem(i)->text(3);
    return rows;
}

TEST_F(MainWindowTest, NewAndEditCarryTheDaysAndTheSpokenTextIntoTheScheduleTheListAndTheFile)
{
    WriteSettings(kThreeEntries);
    Start();
    EXPECT_EQ(Window->LvZeitplan->headerItem()->text(2), QStringLiteral("Tage"));
    EXPECT_EQ(Window->LvZeitplan->headerItem()->text(3), QStringLiteral("Ansage"));
    OnModal<TZeitDlg>([](TZeitDlg* ADialog) {
        ADialog->SetZeit(EncodeTime(7, 30));
        ChooseSound(ADialog, QStringLiteral("Gong"));
        ADialog->BtnWerktage->click();
        ADialog->SetAnsage(QStringLiteral("Tabletten nehmen"));
        ADialog->Button1->click();
    });
    Key(Qt::Key_N, Qt::ControlModifier);
    // The same time and sound as the first entry: the new one is the row that is selected, and the
    // question about the time was answered by the handler of the fixture.
    ASSERT_EQ(Window->Runner().Plan().Count(), 4);
    // Two entries share 07:30 and Gong, so the new one is found by the selection rather than by
    // its time.
    const int added = SelectedRow();
    ASSERT_GE(added, 0);
    EXPECT_EQ(Window->Runner().Plan().GetZeiten(added)->Wochentage(), kWerktage);
    EXPECT_EQ(Window->Runner().Plan().GetZeiten(added)->Ansage(), QStringLiteral("Tabletten nehmen"));
    EXPECT_EQ(Window->LvZeitplan->topLevelItem(added)->text(2), QStringLiteral("Mo–Fr"));
    EXPECT_EQ(Window->LvZeitplan->topLevelItem(added)->text(3), QStringLiteral("Tabletten nehmen"));
    // Days and spoken text are written to a separate section, keyed only by time and sound, and
    // are not part of the Item lines.
    EXPECT_TRUE(SettingsText().contains("[Zeitplan-Zusatz]\r\nEintrag1=07:30 | Gong.wav | Mo,Di,Mi,Do,Fr | Tabletten nehmen\r\n"))
        << SettingsText().toStdString();

    // Editing shows the entry's days and text, and takes the changed ones.
    Window->LvZeitplan->setCurrentItem(Window->LvZeitplan->topLevelItem(added));
    OnModal<TZeitDlg>([](TZeitDlg* ADialog) {
        EXPECT_EQ(ADialog->Wochentage(), kWerktage);
        EXPECT_EQ(ADialog->Ansage(), QStringLiteral("Tabletten nehmen"));
        ADialog->SetWochentage(0x60);
        ADialog->SetAnsage(QStringLiteral("Wochenende"));
        ADialog->SetZeit(EncodeTime(9, 0));
        ADialog->Button1->click();
    });
    Key(Qt::Key_B, Qt::ControlModifier);
    // At 09:00 the edited entry sorts between 08:00 and 12:15, so it is row 2; entries without
    // days of their own show "täglich" and an empty text.
    EXPECT_EQ(DaysAndTexts(Window->LvZeitplan), (QStringList{"täglich | ", "täglich | ", "Sa, So | Wochenende", "täglich | "}));
    EXPECT_EQ(SelectedRow(), 2);
    EXPECT_TRUE(SettingsText().contains("Eintrag1=09:00 | Gong.wav | Sa,So | Wochenende\r\n")) << SettingsText().toStdString();
    // The edit replaces the old spoken text in the file rather than adding a second line.
    EXPECT_FALSE(SettingsText().contains("Tabletten"));
}

TEST_F(MainWindowTest, DeletingKeepsASelectionWhileRowsRemain)
{
    WriteSettings(kThreeEntries);
    Start();
    // A started runner lets the check after the removal show that the plan timer waits again.
    Window->Runner().Start();
    Window->LvZeitplan->setCurrentItem(Window->LvZeitplan->topLevelItem(2));
    // Deleting the last row moves the selection to the row now last, index 1.
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(RowTexts(), (QStringList{"[x] 07:30 | Gong", "[ ] 08:00 | Kuckucksuhr (Standardsound)"}));
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_TRUE(Window->Runner().Waiting()) << "the plan timer runs again after the removal";
    EXPECT_EQ(Saves->Take(), 1);
    EXPECT_FALSE(SettingsText().contains("Item3"));

    Window->LvZeitplan->setCurrentItem(Window->LvZeitplan->topLevelItem(0));
    // Deleting the first row leaves the remaining row selected at index 0.
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(RowTexts(), QStringList{"[ ] 08:00 | Kuckucksuhr (Standardsound)"});
    EXPECT_EQ(SelectedRow(), 0);

    // Deleting the only row leaves no selection, an empty plan and no schedule section in the
    // file.
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(RowTexts().isEmpty());
    EXPECT_EQ(SelectedRow(), -1);
    EXPECT_EQ(Window->Runner().Plan().Count(), 0);
    EXPECT_FALSE(SettingsText().contains("[Zeitplan]")) << "an empty schedule leaves no section";
}

TEST_F(MainWindowTest, SelectionCommandsOnAnEmptyListChangeNothing)
{
    Start();
    Saves->Take();
    bool dialogOpened = false;
    // Any dialog counts, so a command that wrongly opens one is noticed and closed.
    OnModal<QDialog>([&dialogOpened](QDialog* ADialog) {
        dialogOpened = true;
        ADialog->reject();
    });
    Key(Qt::Key_Delete, Qt::ControlModifier);
    Key(Qt::Key_B, Qt::ControlModifier);
    Key(Qt::Key_Return);
    // A short wait lets queued events run, so a dialog opened after a delay would still be seen.
    QTest::qWait(50);
    EXPECT_FALSE(dialogOpened);
    EXPECT_EQ(Window->Runner().Plan().Count(), 0);
    EXPECT_EQ(Window->LvZeitplan->topLevelItemCount(), 0);
    EXPECT_EQ(Saves->Take(), 0);
    // Not only no save is counted: no file is written at all.
    EXPECT_FALSE(SettingsExist());
}

TEST_F(MainWindowTest, EnterPlaysAndStopsTheSelectedEntry)
{
    WriteSettings(kThreeEntries);
    Start();
    // With no move, row 0 is selected; the first Enter plays its sound, the second stops it, and
    // each press writes the file once.
    Key(Qt::Key_Return);
    EXPECT_EQ(Window->Runner().Plan().GetZeiten(0)->Player().MainPlayerStatus(), TPlayerStatus::psPlay);
    Key(Qt::Key_Return);
    EXPECT_NE(Window->Runner().Plan().GetZeiten(0)->Player().MainPlayerStatus(), TPlayerStatus::psPlay);
    EXPECT_EQ(Saves->Take(), 2);
}

TEST_F(MainWindowTest, AllActiveAndAllInactiveWriteTheFileOnceAndMarkTheMenu)
{
    WriteSettings(kThreeEntries);
    Start();
    // Calling the popup handler directly sets the menu's enabled and checked states as showing the
    // context menu does.
    Window->PM_LvZeitplanPopup();
    EXPECT_TRUE(Window->PM_LZ_AlleAkt->isEnabled());
    EXPECT_FALSE(Window->PM_LZ_AlleAkt->isChecked());
    EXPECT_TRUE(Window->PM_LZ_AlleDeakt->isEnabled());

    Window->PM_LZ_AlleDeakt->trigger();
    EXPECT_EQ(Saves->Take(), 1);
    EXPECT_EQ(RowTexts(), (QStringList{"[ ] 07:30 | Gong", "[ ] 08:00 | Kuckucksuhr (Standardsound)",
                                       "[ ] 12:15 | Glocke"}));
    EXPECT_EQ(Window->Runner().Plan().GetCheckedStatus(), TCheckedStatus::csAllDeakt);
    // The states are refreshed again, now from the all-inactive plan.
    Window->PM_LvZeitplanPopup();
    EXPECT_TRUE(Window->PM_LZ_AlleDeakt->isChecked());
    EXPECT_FALSE(Window->PM_LZ_AlleDeakt->isEnabled());
    EXPECT_TRUE(Window->PM_LZ_AlleAkt->isEnabled());

    Window->PM_LZ_AlleAkt->trigger();
    EXPECT_EQ(Saves->Take(), 1);
    EXPECT_EQ(Window->Runner().Plan().GetCheckedStatus(), TCheckedStatus::csAllAkt);
    // Activating all also turns the inactive Item2 on in the file.
    EXPECT_TRUE(SettingsText().contains("Item2=1 | 08:00 | \r\n"));
}

TEST_F(MainWindowTest, TheContextMenuEnablesTheRowCommandsOnlyWithASelection)
{
    Start();
    // On an empty list only the new-entry command is enabled; the row commands and both
    // all-commands are off.
    Window->PM_LvZeitplanPopup();
    EXPECT_TRUE(Window->PM_LZ_Neu->isEnabled());
    EXPECT_FALSE(Window->PM_LZ_Bearbeiten->isEnabled());
    EXPECT_FALSE(Window->PM_LZ_Entfernen->isEnabled());
    EXPECT_FALSE(Window->PM_LZ_Play->isEnabled());
    EXPECT_FALSE(Window->PM_LZ_AlleAkt->isEnabled());
    EXPECT_FALSE(Window->PM_LZ_AlleDeakt->isEnabled());
    const QStringList captions{Window->PM_LZ_Neu->text(), Window->PM_LZ_Bearbeiten->text(),
                               Window->PM_LZ_Entfernen->text(), Window->PM_LZ_Play->text()};
    EXPECT_EQ(captions, (QStringList{"&Neu...", "&Bearbeiten...", "&Entfernen", "Sound &wiedergeben/stoppen"}));
}

TEST_F(MainWindowTest, ModeCommandsSetTheModeTheStatusBarAndTheFile)
{
    Start();
    // Ctrl+2 picks the half-hour mode, shown in status panel 1 and written as
    // StandardSoundModus=2.
    Key(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(Window->Runner().Plan().StandardSoundModus(), TSoundModus::sm30Min);
    EXPECT_EQ(Window->StatusPanels[1]->text(), QStringLiteral("Signal: 30 Min."));
    EXPECT_TRUE(SettingsText().contains("StandardSoundModus=2\r\n"));
    Window->MM_E_15Minuten->trigger();
    EXPECT_EQ(Window->StatusPanels[1]->text(), QStringLiteral("Signal: 15 Min."));
    // The mode is changed on the plan directly; MM_EinstellungenClick then reads it back into the
    // menu's check marks.
    Window->Runner().Plan().SetStandardSoundModus(TSoundModus::sm60Min);
    Window->MM_EinstellungenClick();
    EXPECT_TRUE(Window->MM_E_60Minuten->isChecked());
    EXPECT_FALSE(Window->MM_E_15Minuten->isChecked());
}

TEST_F(MainWindowTest, AnotherStandardSoundChangesExactlyTheRowsThatUseIt)
{
    WriteSettings(kThreeEntries);
    Start();
    // Ctrl+S reuses the entry dialog to pick the standard sound; only the row without a sound of
    // its own shows it.
    OnModal<TZeitDlg>([](TZeitDlg* ADialog) {
        ChooseSound(ADialog, QStringLiteral("Piepton"));
        ADialog->Button1->click();
    });
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Window->Runner().StandardSoundFilename(), QStringLiteral("Piepton.wav"));
    EXPECT_EQ(RowTexts(), (QStringList{"[x] 07:30 | Gong", "[ ] 08:00 | Piepton (Standardsound)",
                                       "[x] 12:15 | Glocke"}));
    EXPECT_EQ(Window->StatusPanels[2]->text(), QStringLiteral("Standardsound: Piepton"));
    EXPECT_TRUE(SettingsText().contains("StandardSoundFilename=Piepton.wav\r\n"));
}

TEST_F(MainWindowTest, TheVolumeDialogSetsTheVolumeOnlyOnOk)
{
    Start();
    OnModal<TVolumeDlg>([](TVolumeDlg* ADialog) {
        // Without settings the volume starts at 50.
        EXPECT_EQ(ADialog->Volume(), 50);
        ADialog->SetVolume(73);
        ADialog->Button1->click();
    });
    Key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(Window->Runner().Volume(), 73);
    EXPECT_EQ(Window->StatusPanels[3]->text(), QStringLiteral("Lautstärke: 73%"));
    EXPECT_TRUE(SettingsText().contains("PlayerVolume=73\r\n"));

    OnModal<TVolumeDlg>([](TVolumeDlg* ADialog) {
        ADialog->SetVolume(20);
        ADialog->Button2->click();
    });
    // Cancelling with Button2 leaves the volume from the first dialog.
    Window->MM_E_Volume->trigger();
    EXPECT_EQ(Window->Runner().Volume(), 73);
}

TEST_F(MainWindowTest, FontAndColoursApplyToTheWindowAndTheFocusComesBack)
{
    WriteSettings(kThreeEntries);
    Start();
    // The focus is put somewhere other than the list first, so its return after the dialog can be
    // checked.
    Window->BtnMinimieren->setFocus();
    OnModal<TBackFontDlg>([](TBackFontDlg* ADialog) {
        ADialog->CbBold->setChecked(true);
        ADialog->CoBoBackColors->setCurrentIndex(3); // "Blau"
        ADialog->Btn1OK->click();
    });
    Window->MM_A_BackFont->trigger();
    EXPECT_TRUE(Window->Look().MainFont.Font.bold());
    // The stored BackColor holds blue as 0xFF0000, while the palette's QColor is (0, 0, 255); the
    // file holds the same value in decimal, 16711680.
    EXPECT_EQ(Window->Look().BackColor, 0xFF0000);
    EXPECT_TRUE(Window->LvZeitplan->font().bold());
    EXPECT_EQ(Window->LvZeitplan->palette().color(QPalette::Base), QColor(0, 0, 255));
    EXPECT_TRUE(SettingsText().contains("FontStyle=2\r\n"));
    EXPECT_TRUE(SettingsText().contains("BackColor=16711680\r\n"));
    EXPECT_EQ(Window->focusWidget(), Window->BtnMinimieren);
}

// The dialogs speak through the screen reader facade of the window that opens them: the volume
// field's name, what the entry dialog's workday key chose, the font list's name and choice.
TEST_F(MainWindowTest, TheDialogsSpeakThroughTheWindowsScreenReader)
{
    WriteSettings(kThreeEntries);
    Start();
    std::u16string heard;
    // In the open dialog: waits for a text that starts with AStart, then closes the dialog.
    const auto hear = [this, &heard](QDialog* ADialog, const std::u16string& AStart) {
        // A dialog that never says it leaves the text unheard, which the case reports.
        static_cast<void>(QTest::qWaitFor([&] { return Jaws->LastText.rfind(AStart, 0) == 0; }));
        heard = Jaws->LastText;
        ADialog->reject();
    };
    struct TCase {
        const char* Name;
        std::u16string Start;
        std::function<void(const std::u16string&)> Open;
    } const cases[] = {
        {"volume field", u"Lautstärke:",
         [&](const std::u16string& AStart) {
             // AStart is copied into the callback, which runs later inside the modal dialog.
             OnModal<TVolumeDlg>([&, AStart](TVolumeDlg* ADialog) { hear(ADialog, AStart); });
             Window->MM_E_Volume->trigger();
         }},
        {"workday key of a new entry", u"Montag bis Freitag",
         [&](const std::u16string& AStart) {
             OnModal<TZeitDlg>([&, AStart](TZeitDlg* ADialog) {
                 // Clicking the workday key is what makes the entry dialog speak its choice.
                 ADialog->BtnWerktage->click();
                 hear(ADialog, AStart);
             });
             Window->MM_D_Neu->trigger();
         }},
        {"font list", u"Schriftart: ",
         [&](const std::u16string& AStart) {
             OnModal<TBackFontDlg>([&, AStart](TBackFontDlg* ADialog) { hear(ADialog, AStart); });
             Window->MM_A_BackFont->trigger();
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Cleared so that a text from the previous case cannot satisfy this case's wait.
        Jaws->LastText.clear();
        heard.clear();
        c.Open(c.Start);
        // substr on a shorter heard returns all of it, so an empty or cut text fails the
        // comparison instead of throwing.
        EXPECT_EQ(QString::fromStdU16String(heard.substr(0, c.Start.size())), QString::fromStdU16String(c.Start))
            << QString::fromStdU16String(heard).toStdString();
        // None of these texts is spoken as an interruption.
        EXPECT_FALSE(Jaws->LastInterrupt);
    }
}

TEST_F(MainWindowTest, AutostartSwitchesTheEntryAndWritesNoSettings)
{
    Start();
    Saves->Take();
    ASSERT_FALSE(StartupLinkFilename.isEmpty());
    // The main menu's action creates the startup link; the icon menu's action removes it, and both
    // show the same state.
    Window->MM_E_WindowsStart->trigger();
    EXPECT_TRUE(QFile::exists(StartupLinkFilename));
    EXPECT_TRUE(Window->MM_E_WindowsStart->isChecked());
    // Calling the icon menu's popup handler sets its check mark from the link before it is read.
    Window->PM_CtiPopup();
    EXPECT_TRUE(Window->PM_Cti_WindowsStart->isChecked());
    Window->PM_Cti_WindowsStart->trigger();
    EXPECT_FALSE(QFile::exists(StartupLinkFilename));
    EXPECT_FALSE(Window->MM_E_WindowsStart->isChecked());
    // Switching autostart touches only the link file, never the settings.
    EXPECT_EQ(Saves->Take(), 0);
}

TEST_F(MainWindowTest, MenusCarryTheirCaptionsShortcutsAndTags)
{
    Create();
    struct TItem {
        QAction* Action;
        const char* Caption;
        QKeySequence Shortcut;
    };
    // An empty QKeySequence expects an action to have no shortcut at all.
    const std::vector<TItem> items{
        {Window->MM_D_Neu, "&Neu...", QKeySequence("Ctrl+N")},
        {Window->MM_D_ZeitAnsagen, "&Zeit ansagen", QKeySequence("Ctrl+T")},
        {Window->MM_D_Kurzzeitwecker, "&Kurzzeitwecker...", QKeySequence("Ctrl+K")},
        {Window->MM_D_KurzzeitweckerAnsagen, "Ku&rzzeitwecker ansagen", QKeySequence("Ctrl+Shift+K")},
        {Window->MM_D_ErinnerungErledigt, "&Erinnerung erledigt", QKeySequence("Ctrl+E")},
        {Window->MM_D_Minimieren, "In Symbolablage &minimieren", QKeySequence("Ctrl+F4")},
        {Window->MM_D_Beenden, "&Beenden", QKeySequence("Alt+F4")},
        {Window->MM_E_NurPlan, "&0 Nur Zeitplan verwenden", QKeySequence("Ctrl+0")},
        {Window->MM_E_60Minuten, "&1 Standardsound jede volle Stunde", QKeySequence("Ctrl+1")},
        {Window->MM_E_30Minuten, "&2 Standardsound jede halbe Stunde", QKeySequence("Ctrl+2")},
        {Window->MM_E_15Minuten, "&3 Standardsound jede viertel Stunde", QKeySequence("Ctrl+3")},
        {Window->MM_E_Standardsound, "&Standardsound wählen...", QKeySequence("Ctrl+S")},
        {Window->MM_E_Volume, "&Lautstärke der Sounds...", QKeySequence("Ctrl+L")},
        {Window->MM_E_WindowsStart, "&Mit der Sitzung starten", QKeySequence()},
        {Window->MM_E_Ruhezeit, "Ruhe&zeit...", QKeySequence()},
        {Window->MM_E_ZeitansageAus, "&Aus", QKeySequence()},
        {Window->MM_E_ZeitansageStatt, "&Statt des Standardsounds", QKeySequence()},
        {Window->MM_E_ZeitansageNach, "&Nach dem Standardsound", QKeySequence()},
        {Window->MM_A_BackFont, "&Schrifteinstellungen...", QKeySequence()},
        {Window->MM_H_Hilfe, "&Hilfe...", QKeySequence("F1")},
        {Window->PM_LZ_Bearbeiten, "&Bearbeiten...", QKeySequence("Ctrl+B")},
        {Window->PM_LZ_Entfernen, "&Entfernen", QKeySequence("Ctrl+Del")},
        {Window->PM_LZ_Play, "Sound &wiedergeben/stoppen", QKeySequence(Qt::Key_Return)},
    };
    for (const TItem& item : items) {
        SCOPED_TRACE(item.Caption);
        EXPECT_EQ(item.Action->text(), QString::fromUtf8(item.Caption));
        EXPECT_EQ(item.Action->shortcut(), item.Shortcut);
    }
    const QStringList menus{Window->MM_Datei->title(), Window->MM_Einstellungen->title(), Window->MM_Ansicht->title(),
                            Window->MM_Hilfe->title()};
    EXPECT_EQ(menus, (QStringList{"&Datei", "&Einstellungen", "&Ansicht", "&Hilfe"}));
    EXPECT_EQ(Window->BtnNeu->text(), QStringLiteral("&Neu"));
    EXPECT_EQ(Window->BtnMinimieren->text(), QStringLiteral("&Minimieren"));
    EXPECT_EQ(Window->BtnBeenden->text(), QStringLiteral("&Beenden"));
    EXPECT_EQ(Window->LblZeitplan->text(), QStringLiteral("&ZEITPLAN"));
}

// On Linux nothing starts "with Windows": every menu, the icon's too, speaks of the platform it runs
// on, and each of its items keeps an accelerator of its own.
TEST_F(MainWindowTest, MenusSpeakOfThePlatformAndKeepTheirAcceleratorsUnique)
{
    Create();
    // Every QMenu child of the window is checked, the icon's menu PM_Cti included.
    QList<QMenu*> menus = Window->findChildren<QMenu*>();
    ASSERT_TRUE(menus.contains(Window->PM_Cti));
    for (const QMenu* menu : menus) {
        SCOPED_TRACE(menu->objectName().toStdString());
        QStringList keys;
        for (const QAction* action : menu->actions()) {
            // Separators are given an empty text, which has no accelerator and no platform name.
            const QString text = action->isSeparator() ? QString() : action->text();
            EXPECT_FALSE(text.contains(QStringLiteral("Windows"))) << text.toStdString();
            // The accelerator is the character after the first & that is followed by something
            // other than another &; without one the action is skipped.
            const qsizetype mark = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
            if (mark < 0)
                continue;
            // Lower-cased, so "N" and "n" in one menu count as the same accelerator.
            const QString key = text.mid(mark + 1, 1).toLower();
            EXPECT_FALSE(keys.contains(key)) << "accelerator " << key.toStdString() << " twice, at "
                                             << text.toStdString();
            keys << key;
        }
    }
    EXPECT_EQ(Window->MM_E_WindowsStart->text(), QStringLiteral("&Mit der Sitzung starten"));
    EXPECT_EQ(Window->PM_Cti_WindowsStart->text(), QStringLiteral("&Mit der Sitzung starten"));
}

TEST_F(MainWindowTest, MinimisingWithoutNotificationAreaKeepsTheWindowOnTheTaskbar)
{
    Start();
    // The icon Cti stays hidden, so minimising keeps the window visible, only minimised, and
    // writes nothing.
    Window->BtnMinimieren->click();
    EXPECT_TRUE(Window->isMinimized());
    EXPECT_TRUE(Window->isVisible());
    EXPECT_FALSE(Window->Cti->isVisible());
    EXPECT_EQ(Saves->Take(), 0);

    // The icon menu's restore command brings the minimised window back to its normal state.
    Window->PM_Cti_FensterWiederherstellen->trigger();
    EXPECT_FALSE(Window->isMinimized());
    EXPECT_TRUE(Window->isVisible());
}

} // namespace
