// The chime's commands: quiet hours, the spoken time and saying the time now.
#include "mainwindow/Haupt.h"

#include "common/Clock.h"
#include "dialogs/RuhezeitDlgC.h"
#include "mainwindow/Tags.h"
#include "schedule/ScheduleRunner.h"
#include "schedule/Zeitansage.h"

#include <QAction>
#include <QMenu>

#include <memory>

// The dialog starts from the quiet hours in force; if the program began closing while it was open,
// nothing is applied or saved.
void TForm1_SP::MM_E_RuhezeitClick()
{
    auto dialog = std::make_unique<TRuhezeitDlg>(this, FLook);
    dialog->SetRuhezeit(FRunner->Chime().Ruhezeit);
    if (dialog->exec() != QDialog::Accepted || IsClosing)
        return;
    // The chosen hours are copied out before the dialog is destroyed, and only then handed to the
    // runner.
    const TRuhezeit ruhezeit = dialog->Ruhezeit();
    dialog.reset();
    FRunner->SetRuhezeit(ruhezeit);
    SaveSettings();
}

void TForm1_SP::MM_E_ZeitansageClicks(QObject* ASender)
{
    // The sender's tag is the number of the chosen mode; the marks are set afresh so every menu
    // shows the new choice.
    FRunner->SetZeitansage(ZeitansageFromNumber(TagOf(ASender)));
    RefreshZeitansageMarks();
    SaveSettings();
}

void TForm1_SP::RefreshZeitansageMarks()
{
    // An item is checked when its tag equals this number; the null checks cover menus that do not
    // exist.
    const int chosen = static_cast<int>(FRunner->Chime().Zeitansage);
    for (QAction* item : {MM_E_ZeitansageAus, MM_E_ZeitansageStatt, MM_E_ZeitansageNach}) {
        if (item)
            item->setChecked(TagOf(item) == chosen);
    }
    if (PM_Cti_Zeitansage) {
        for (QAction* item : PM_Cti_Zeitansage->actions())
            item->setChecked(TagOf(item) == chosen);
    }
}

void TForm1_SP::ZeitAnsagenClick()
{
    // The text is built at the click but used only when SayTimeNow reports that nothing spoke.
    const QString time = ZeitansageText(Clock::Now());
    if (FRunner->SayTimeNow())
        return;
    // Nothing speaks here: the user asked, so the time is shown instead.
    ShowMessage(TMessageKind::mkInformation, ZeitansageSatz(time));
}
