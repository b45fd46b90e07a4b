// One-off entries that became done, and the confirmation of reminders that repeat.
#include "mainwindow/Haupt.h"

#include "mainwindow/ScheduleList.h"
#include "schedule/Plan.h"
#include "schedule/PlanTick.h"
#include "schedule/ScheduleRunner.h"

#include <QTreeWidgetItem>

void TForm1_SP::RunnerTicked(const TPlanTickResult& AResult)
{
    if (!AResult.EntriesDone || IsClosing)
        return;
    const TPlan& plan = FRunner->Plan();
    IsItemChecked = false;
    for (const int row : AResult.PlayedEntries) {
        const TPlanzeit* entry = plan.GetZeiten(row);
        QTreeWidgetItem* item = LvZeitplan->topLevelItem(row);
        if (!entry || !item || !entry->Erledigt())
            continue;
        const TScheduleRowTexts texts = RowTextsOf(*entry);
        item->setText(2, texts.Tage);
        item->setData(2, Qt::AccessibleTextRole, texts.TageGesprochen.isEmpty() ? QVariant() : texts.TageGesprochen);
        LvZeitplan->SetRowChecked(item, entry->Checked());
    }
    IsItemChecked = true;
    // At once: a restart or a clock set back must find it done.
    SaveSettings();
}

void TForm1_SP::ErinnerungErledigtClick()
{
    bool spoken = false;
    const QString text = FRunner->ConfirmReminders(&spoken);
    if (!spoken)
        // Nothing speaks here: the user asked, so it is shown instead.
        ShowMessage(TMessageKind::mkInformation, text);
}
