/*
 * Carries out the main window's commands on the schedule list and the settings menus. Buttons and
 * menu items reach ButtonClicks or their own slots and are told apart by the sender's tag. Dialogs
 * run modally, their result goes to the runner FRunner, and the list LvZeitplan is then brought in
 * line row by row rather than rebuilt. TListChange guards such changes, and many commands end with
 * SaveSettings so each change is kept.
 */
#include "mainwindow/Haupt.h"

#include "dialogs/LxBackFontDlg.h"
#include "dialogs/VolumeDlgC.h"
#include "dialogs/ZeitDlgC.h"
#include "mainwindow/AutostartSwitch.h"
#include "mainwindow/ScheduleList.h"
#include "mainwindow/Tags.h"
#include "schedule/Plan.h"
#include "schedule/ProgramValues.h"
#include "schedule/ScheduleRunner.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <memory>

namespace {

// Drawing and the check-box handling of the list are off while the program itself changes rows;
// both come back however the change ends.
class TListChange {
public:
    // The flag is held by reference, so it must outlive this object.
    TListChange(TScheduleList* AList, bool& AIsItemChecked)
        : FList(AList)
        , FIsItemChecked(AIsItemChecked)
    {
        FList->setUpdatesEnabled(false);
        FIsItemChecked = false;
    }
    // Runs on every way out of the scope, including an early return. It always sets both back to
    // on and true, whatever they were before.
    ~TListChange()
    {
        FList->setUpdatesEnabled(true);
        FIsItemChecked = true;
    }
    // Not copyable, so only one object restores the list.
    TListChange(const TListChange&) = delete;
    TListChange& operator=(const TListChange&) = delete;

private:
    TScheduleList* FList;
    bool& FIsItemChecked;
};

} // namespace

void TForm1_SP::ButtonClicks(QObject* ASender)
{
    // The tag picks the command. 1 is new, 2 and 9 call FensterMinimierenWiederherstellen with
    // true and false, 3 closes, 4 edits, 5 removes, 6 plays, 7 sets the volume and 8 switches
    // autostart. Only cases that break reach the status bar and the save.
    switch (TagOf(ASender)) {
    case 1:
        NeuBearbeiten(true);
        break;
    case 2:
        FensterMinimierenWiederherstellen(true);
        return;
    case 3:
        AutoClose = false;
        close();
        return;
    case 4:
        // Without a selected entry these commands do nothing at all, whether chosen from the menu or
        // by their shortcut.
        if (SelectedRow() < 0)
            return;
        NeuBearbeiten(false);
        break;
    case 5:
        if (SelectedRow() < 0)
            return;
        Entfernen();
        break;
    case 6:
        if (SelectedRow() < 0)
            return;
        PlaySelected();
        break;
    case 7:
        VolumeDialog();
        break;
    case 8:
        SwitchAutostart();
        return;
    case 9:
        FensterMinimierenWiederherstellen(false);
        return;
    default:
        return;
    }
    // Reached even when the dialog was cancelled, so a cancelled edit still saves.
    UpdateStatusBar(false);
    SaveSettings();
}

void TForm1_SP::NeuBearbeiten(bool ANew)
{
    // A new entry has no row, so -1 is also what the dialog gets as AktPlanIndex.
    const int row = ANew ? -1 : SelectedRow();
    if (!ANew && row < 0)
        return;
    const TPlan& plan = FRunner->Plan();
    auto dialog = std::make_unique<TZeitDlg>(this, ANew ? TZeitUndSounds::zsNeu : TZeitUndSounds::zsBearbeiten,
                                             plan.GetSounds(), FLook, FSprachausgabe);
    dialog->AktPlanIndex = row;
    // The dialog calls this to ask whether the time already exists, leaving out the row being
    // edited. The plan is captured by reference, so the dialog must not outlive it.
    dialog->ZeitVorhanden = [&plan, row](TDateTime AZeit, TWochentage AWochentage) {
        return plan.IsZeitVorhanden(AZeit, row, AWochentage);
    };
    if (!ANew)
        dialog->SetPlanzeit(*plan.GetZeiten(row));
    if (dialog->exec() != QDialog::Accepted || IsClosing)
        return;

    std::unique_ptr<TPlanzeit> edited = dialog->GetPlanzeit();
    // The dialog, and with it the lambda, is gone before the runner changes the plan.
    dialog.reset();
    // Add takes ownership of the entry, while Replace reads from it. Both give the row where the
    // entry now stands, which may differ from the old one. A negative row leaves the list
    // untouched.
    const int newRow = ANew ? FRunner->Add(std::move(edited)) : FRunner->Replace(row, *edited);
    if (newRow < 0)
        return;

    {
        const TListChange change(LvZeitplan, IsItemChecked);
        if (!ANew)
            delete LvZeitplan->takeTopLevelItem(row);
        const TPlanzeit* entry = plan.GetZeiten(newRow);
        if (entry) {
            LvZeitplan->InsertRow(newRow, entry->Checked(), RowTextsOf(*entry));
            SelectRow(newRow);
        }
    }
    // Runs after the guard's scope has ended, so drawing is back on.
    LvZeitplan->setFocus();
}

void TForm1_SP::Entfernen()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    FRunner->Remove(row);

    // Only drawing is turned off here; no check-box change arises from removing a row.
    LvZeitplan->setUpdatesEnabled(false);
    delete LvZeitplan->takeTopLevelItem(row);
    const int count = LvZeitplan->topLevelItemCount();
    // The row that moved up into the gap is selected, or the new last row. With rows 0 to 3,
    // removing 3 selects 2 and removing 1 selects 1.
    if (count > 0)
        SelectRow(std::min(row, count - 1));
    LvZeitplan->setUpdatesEnabled(true);
}

void TForm1_SP::PlaySelected()
{
    // Nothing plays when GetZeiten gives no entry for the selected row.
    if (TPlanzeit* entry = FRunner->Plan().GetZeiten(SelectedRow()))
        entry->Play(false);
}

void TForm1_SP::VolumeDialog()
{
    auto dialog = std::make_unique<TVolumeDlg>(this, FRunner->Plan().Sound(), FLook, FSprachausgabe);
    dialog->SetVolume(FRunner->Volume());
    // Applied only on OK; ButtonClicks does the saving.
    if (dialog->exec() == QDialog::Accepted)
        FRunner->SetVolume(dialog->Volume());
}

void TForm1_SP::SwitchAutostart()
{
    // Toggles from the state read now. The marks are then read again, so they show the real state
    // even if the switch did not take.
    SetAutostart(StartupLinkFilename, !AutostartOn(StartupLinkFilename));
    RefreshAutostartMarks();
}

void TForm1_SP::RefreshAutostartMarks()
{
    const bool on = AutostartOn(StartupLinkFilename);
    if (MM_E_WindowsStart)
        MM_E_WindowsStart->setChecked(on);
    if (PM_Cti_WindowsStart)
        PM_Cti_WindowsStart->setChecked(on);
}

void TForm1_SP::MM_EinstellungenClick()
{
    // Each action's tag is the numeric value of a mode, and only the matching one is checked.
    const QList<QAction*> modes{MM_E_NurPlan, MM_E_60Minuten, MM_E_30Minuten, MM_E_15Minuten};
    const int modus = static_cast<int>(FRunner->Modus());
    for (QAction* action : modes)
        action->setChecked(TagOf(action) == modus);
    RefreshAutostartMarks();
    RefreshZeitansageMarks();
}

void TForm1_SP::MM_E_MinutenClicks(QObject* ASender)
{
    // The marks are not set here; MM_EinstellungenClick sets them from the runner.
    FRunner->SetModus(SoundModusFromNumber(TagOf(ASender)));
    SaveSettings();
}

void TForm1_SP::MM_E_StandardsoundClick()
{
    // The same dialog in zsSounds mode picks the standard sound.
    auto dialog = std::make_unique<TZeitDlg>(this, TZeitUndSounds::zsSounds, FRunner->Plan().GetSounds(), FLook,
                                             FSprachausgabe);
    if (dialog->exec() != QDialog::Accepted || IsClosing)
        return;
    const QString filename = dialog->Filename();
    dialog.reset();
    FRunner->SetStandardSoundFilename(filename);

    LvZeitplan->setUpdatesEnabled(false);
    // Column 1 shows the file name. A row is rewritten only when its entry now reports a different
    // name.
    for (int i = 0; i < LvZeitplan->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = LvZeitplan->topLevelItem(i);
        const TPlanzeit* entry = FRunner->Plan().GetZeiten(i);
        if (entry && item->text(1) != entry->FilenameString())
            item->setText(1, entry->FilenameString());
    }
    LvZeitplan->setUpdatesEnabled(true);
    UpdateStatusBar(false);
    SaveSettings();
}

void TForm1_SP::MM_A_BackFontClick()
{
    // Focus is kept before the dialog and given back after it. The inner braces destroy the dialog
    // first.
    MerkActiveControl = QApplication::focusWidget();
    {
        auto dialog = std::make_unique<TBackFontDlg>(this, FLook.BackColor, FLook.MainFont, FSprachausgabe);
        if (dialog->exec() == QDialog::Accepted && !IsClosing) {
            FLook.BackColor = dialog->NewBackColor();
            dialog->GetNewFont(FLook.MainFont);
            SchriftartZuweisen();
            SaveSettings();
        }
    }
    SetActiveControl();
}

void TForm1_SP::SetActiveControl()
{
    QWidget* control = MerkActiveControl.data();
    // Focus goes back only to a widget that still exists and can take it.
    if (control && control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
        control->setFocus();
}

void TForm1_SP::PM_LvZeitplanPopup()
{
    // New is always possible; the other commands need a selected row.
    PM_LZ_Neu->setEnabled(true);
    const bool selected = SelectedRow() >= 0;
    for (QAction* action : {PM_LZ_Bearbeiten, PM_LZ_Entfernen, PM_LZ_Play})
        action->setEnabled(selected);
    const TCheckedStatus status = FRunner->Plan().GetCheckedStatus();
    const bool any = FRunner->Plan().Count() > 0;
    // Each item is checked when it already holds and is then disabled. With all entries active,
    // "all active" is checked but greyed, and both are greyed for an empty plan.
    PM_LZ_AlleAkt->setEnabled(any && status != TCheckedStatus::csAllAkt);
    PM_LZ_AlleAkt->setChecked(status == TCheckedStatus::csAllAkt);
    PM_LZ_AlleDeakt->setEnabled(any && status != TCheckedStatus::csAllDeakt);
    PM_LZ_AlleDeakt->setChecked(status == TCheckedStatus::csAllDeakt);
}

void TForm1_SP::PM_LZ_AlleAktDeaktClick(QObject* ASender)
{
    // Tag 1 activates all entries, and any other tag deactivates them.
    const bool aktiv = TagOf(ASender) == 1;
    {
        // While rows are checked here, their check-box handling is off, so nothing is passed back
        // to the runner a second time.
        const TListChange change(LvZeitplan, IsItemChecked);
        FRunner->SetAllChecked(aktiv);
        for (int i = 0; i < LvZeitplan->topLevelItemCount(); ++i)
            LvZeitplan->SetRowChecked(LvZeitplan->topLevelItem(i), aktiv);
    }
    SaveSettings();
}
