#include "mainwindow/Haupt.h"

#include "dialogs/AccessibleNames.h"
#include "dialogs/KurzzeitweckerDlgC.h"
#include "mainwindow/ScheduleList.h"
#include "mainwindow/TimerList.h"
#include "schedule/Plan.h"
#include "schedule/ScheduleRunner.h"

#include <QLabel>

#include <algorithm>

namespace {

// Rows the timer list shows before it scrolls: the schedule keeps the room.
constexpr int kShownTimerRows = 3;

} // namespace

void TForm1_SP::CreateTimerList()
{
    LvKurzzeitwecker = new TTimerList(*FRunner, FClient);
    LvKurzzeitwecker->setObjectName(QStringLiteral("LvKurzzeitwecker"));
    LvKurzzeitwecker->setAccessibleName(tr("Kurzzeitwecker"));
    LvKurzzeitwecker->setAccessibleDescription(
        tr("Leertaste hält an oder lässt weiterlaufen, Entf beendet"));
    LblKurzzeitwecker = new QLabel(tr("&Kurzzeitwecker"), FClient);
    LblKurzzeitwecker->setObjectName(QStringLiteral("LblKurzzeitwecker"));
    LblKurzzeitwecker->setBuddy(LvKurzzeitwecker);
    LvKurzzeitwecker->hide();
    LblKurzzeitwecker->hide();
    // What became of the row's timer is said; the row itself shows it as well.
    connect(LvKurzzeitwecker, &TTimerList::Answered, this,
            [this](const QString& AText) { FRunner->Ansagen().SayNow(AText); });
    connect(FRunner, &TScheduleRunner::TimersChanged, this, &TForm1_SP::KurzzeitweckerGeaendert);
}

int TForm1_SP::KurzzeitweckerHoehe(int ARoom) const
{
    const int count = LvKurzzeitwecker ? LvKurzzeitwecker->Count() : 0;
    if (count == 0)
        return 0;
    const int rowHeight = std::max(LvKurzzeitwecker->sizeHintForRow(0), LvKurzzeitwecker->fontMetrics().height());
    const int listHeight = std::min(count, kShownTimerRows) * rowHeight + 2 * LvKurzzeitwecker->frameWidth() + 2;
    const int wanted = 10 + LblKurzzeitwecker->sizeHint().height() + 5 + listHeight;
    // At a large font on a small screen the schedule keeps at least half of the room.
    return std::min(wanted, std::max(0, ARoom / 2));
}

void TForm1_SP::KurzzeitweckerGeaendert()
{
    if (IsClosing)
        return;
    ZeigeKurzzeitwecker();
    // Kept at once: a timer must survive a crash.
    SaveSettings();
}

void TForm1_SP::ZeigeKurzzeitwecker()
{
    const bool hadFocus = LvKurzzeitwecker->hasFocus();
    LvKurzzeitwecker->Refresh();
    const bool shown = LvKurzzeitwecker->Count() > 0;
    LvKurzzeitwecker->setVisible(shown);
    LblKurzzeitwecker->setVisible(shown);
    if (hadFocus && !shown)
        LvZeitplan->setFocus(Qt::OtherFocusReason);
    SchalterEinrichten();
}

void TForm1_SP::KurzzeitweckerClick()
{
    auto dialog = std::make_unique<TKurzzeitweckerDlg>(this, FLook, FRunner->Plan().GetSounds());
    if (dialog->exec() != QDialog::Accepted || IsClosing)
        return;
    const TScheduleRunner::TTimerAnswer answer =
        FRunner->StartTimer(dialog->Sekunden(), dialog->Name(), dialog->Filename());
    dialog.reset();
    if (!answer.Done) {
        ShowMessage(TMessageKind::mkWarning, answer.Text);
        return;
    }
    FRunner->Ansagen().SayNow(answer.Text);
}

void TForm1_SP::KurzzeitweckerAnsagenClick()
{
    const QString text = FRunner->TimersText();
    if (FRunner->Ansagen().SayNow(text))
        return;
    // Nothing speaks here: the user asked, so the timers are shown instead.
    ShowMessage(TMessageKind::mkInformation, text);
}
