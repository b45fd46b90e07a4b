// The chime's commands: quiet hours, the spoken time and saying the time now.
#include "mainwindow/Haupt.h"

#include "common/Clock.h"
#include "dialogs/RuhezeitDlgC.h"
#include "mainwindow/Tags.h"
#include "schedule/AnsageFolge.h"
#include "schedule/Zeitansage.h"

#include <QAction>
#include <QMenu>

#include <memory>

void TForm1_SP::MM_E_RuhezeitClick()
{
    auto dialog = std::make_unique<TRuhezeitDlg>(this, FLook);
    dialog->SetRuhezeit(FChime.Ruhezeit);
    if (dialog->exec() != QDialog::Accepted || IsClosing)
        return;
    FChime.Ruhezeit = dialog->Ruhezeit();
    dialog.reset();
    UpdateStatusBar(false);
    SaveSettings();
}

void TForm1_SP::MM_E_ZeitansageClicks(QObject* ASender)
{
    FChime.Zeitansage = ZeitansageFromNumber(TagOf(ASender));
    RefreshZeitansageMarks();
    UpdateStatusBar(false);
    SaveSettings();
}

void TForm1_SP::RefreshZeitansageMarks()
{
    const int chosen = static_cast<int>(FChime.Zeitansage);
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
    const QString time = ZeitansageText(Clock::Now());
    if (FAnsagen && FAnsagen->SayNow(time))
        return;
    // Nothing speaks here: the user asked, so the time is shown instead.
    ShowMessage(TMessageKind::mkInformation, QStringLiteral("Es ist %1.").arg(time));
}
