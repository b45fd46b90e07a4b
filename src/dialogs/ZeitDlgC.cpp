#include "dialogs/ZeitDlgC.h"

#include "common/Clock.h"
#include "common/MessageBoxes.h"
#include "common/TextHelpers.h"
#include "dialogs/AccessibleNames.h"
#include "dialogs/LxTimePicker.h"
#include "dialogs/ProgramLook.h"
#include "dialogs/WindowSetup.h"
#include "schedule/Filenames.h"
#include "schedule/MinuteTime.h"
#include "schedule/Plan.h"
#include "schedule/ProgramValues.h"
#include "schedule/SchedulePlayer.h"
#include "schedule/Sounds.h"

#include <QFocusEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

namespace {
constexpr int kTimerCloseInterval = 5;
constexpr double kOneSecond = 1.0 / (24.0 * 60.0 * 60.0);
} // namespace

TZeitDlg::TZeitDlg(QWidget* AOwner, TZeitUndSounds AZeitUndSounds, std::unique_ptr<TSounds> ASounds)
    : QDialog(AOwner)
    , FZeitUndSounds(AZeitUndSounds)
    , FSounds(std::move(ASounds))
{
    LblZeit = new QLabel(this);
    LbSounds = new QListWidget(this);
    LbSounds->setSelectionMode(QAbstractItemView::SingleSelection);
    // Item views do not take a label's name: this is the word the list is known by.
    LbSounds->setAccessibleName(QStringLiteral("Sound"));
    Button1 = new QPushButton(this);
    Button1->setDefault(true);
    Button2 = new QPushButton(this);
    TimerClose = new QTimer(this);
    TimerClose->setInterval(kTimerCloseInterval);

    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(TimerClose, &QTimer::timeout, this, &TZeitDlg::TimerCloseTimer);
    connect(LbSounds, &QListWidget::currentRowChanged, this, [this] {
        if (!FSelectingInCode)
            LbSoundsClick();
    });
    connect(LbSounds, &QListWidget::clicked, this, [this](const QModelIndex& AIndex) {
        // A click that changed the line has played it already.
        if (AIndex.row() == FRowAtPress)
            LbSoundsClick();
    });
    connect(LbSounds, &QListWidget::itemSelectionChanged, this, [this] {
        // A single-choice list keeps its line selected: Ctrl+click or Ctrl+Space do not clear it.
        if (LbSounds->selectedItems().isEmpty() && LbSounds->currentItem())
            LbSounds->currentItem()->setSelected(true);
    });
    LbSounds->installEventFilter(this);
    LbSounds->viewport()->installEventFilter(this);
    LblZeit->installEventFilter(this);

    // FormCreate
    FPlayer = CreateSchedulePlayer();
    TpZeit = new TTimePicker(this);
    // The next minute: a new entry never lies in the past.
    TpZeit->SetZeit(Clock::Now() + 60 * kOneSecond);
    LblZeit->setBuddy(TpZeit);
    setTabOrder(TpZeit, LbSounds);
    setTabOrder(LbSounds, Button1);
    setTabOrder(Button1, Button2);
    CaptionZuweisen();
}

TZeitDlg::~TZeitDlg()
{
    // FormDestroy. The list is freed after this part of the dialog: its signals and events must
    // not reach the dialog any more. The player stops as it is freed.
    LbSounds->disconnect(this);
    LbSounds->removeEventFilter(this);
    LbSounds->viewport()->removeEventFilter(this);
    LblZeit->removeEventFilter(this);
}

// Values -----------------------------------------------------------------------------------------

TDateTime TZeitDlg::Zeit()
{
    return TpZeit->Zeit();
}

void TZeitDlg::SetZeit(TDateTime AValue)
{
    TpZeit->SetZeit(AValue);
}

QString TZeitDlg::Filename() const
{
    const int row = LbSounds->currentRow();
    const TSound* sound = FSounds ? FSounds->GetSoundsList(row) : nullptr;
    if (!sound)
        return QString();
    if (FZeitUndSounds != TZeitUndSounds::zsSounds
        && SameFilename(sound->Filename(), ExtractFileName(StandardSoundFilename)))
        return QString();
    return sound->Filename();
}

void TZeitDlg::SetPlanzeit(const TPlanzeit& APlanzeit)
{
    TpZeit->SetZeit(APlanzeit.Zeit());
    const int i = FSounds ? FSounds->FindFilenameIndex(APlanzeit.Filename()) : -1;
    if (i < 0) {
        if (LbSounds->count() > 0)
            SelectSound(0);
    } else
        SelectSound(i);
}

std::unique_ptr<TPlanzeit> TZeitDlg::GetPlanzeit()
{
    auto planzeit = std::make_unique<TPlanzeit>();
    planzeit->SetChecked(true);
    planzeit->SetZeit(Zeit());
    planzeit->SetFilename(Filename());
    return planzeit;
}

void TZeitDlg::SelectSound(int ARow)
{
    FSelectingInCode = true;
    LbSounds->setCurrentRow(ARow);
    FSelectingInCode = false;
}

// Set-up -----------------------------------------------------------------------------------------

void TZeitDlg::CaptionZuweisen()
{
    switch (FZeitUndSounds) {
    case TZeitUndSounds::zsSounds:
        setWindowTitle(QStringLiteral("Standardsound wählen"));
        break;
    case TZeitUndSounds::zsNeu:
        setWindowTitle(QStringLiteral("Neuen Zeitplan erstellen"));
        break;
    case TZeitUndSounds::zsBearbeiten:
        setWindowTitle(QStringLiteral("Zeit und Sound bearbeiten"));
        break;
    }
    LblZeit->setText(QStringLiteral("&Zeit:"));
    // The field is read by its label's name.
    NameByLabel(LblZeit, TpZeit);

    FSelectingInCode = true;
    LbSounds->clear();
    const int count = FSounds ? FSounds->Count() : 0;
    for (int i = 0; i < count; ++i)
        LbSounds->addItem(FSounds->GetSoundsList(i)->Name());
    FSelectingInCode = false;
    if (FSounds && FSounds->StandardSoundIndex() >= 0)
        SelectSound(FSounds->StandardSoundIndex());
    else if (LbSounds->count() > 0)
        SelectSound(0);

    Button1->setText(QStringLiteral("O&K"));
    Button2->setText(QStringLiteral("&Abbrechen"));
}

void TZeitDlg::SchriftartZuweisen()
{
    AssignWindowFont(this, MainFont, BackColor);
    SchalterEinrichten();
}

void TZeitDlg::SchalterEinrichten()
{
    const int w = SizeButtons({Button1, Button2});
    const QFont& font = MainFont.Font;

    const bool zeitShown = FZeitUndSounds != TZeitUndSounds::zsSounds;
    LblZeit->setVisible(zeitShown);
    TpZeit->setVisible(zeitShown);

    LblZeit->resize(MeasureTextWidth(&font, RemoveAmpersand(LblZeit->text())), MeasureControlHeight(font, LblZeit));
    LblZeit->move(Rand, LblZeit->y());
    TpZeit->SetTop(Rand);
    TpZeit->SetLeft(LblZeit->x() + LblZeit->width() + Leer);
    TpZeit->SetWidth(MeasureCaptionWidth(&font, QStringLiteral("MM:MMM")));
    LblZeit->move(LblZeit->x(), TpZeit->Top() + (TpZeit->height() - LblZeit->height()) / 2);

    const int listTop = zeitShown ? TpZeit->Top() + TpZeit->height() + Rand : Rand;
    LbSounds->setGeometry(Rand, listTop, LbSounds->width(), 5 * Button1->height());

    Button1->move(w, LbSounds->y() + LbSounds->height() + Rand);
    Button2->move(2 * Button1->x() + w, Button1->y());

    const int clientWidth = Button2->x() + w + Button1->x();
    LbSounds->resize(clientWidth - 2 * LbSounds->x(), LbSounds->height());
    SetClientSize(this, clientWidth, Button1->y() + Button1->height() + Rand);
    FensterEinrichten();
}

void TZeitDlg::FensterEinrichten()
{
    CenterOverOwner(this);
}

// Events -----------------------------------------------------------------------------------------

void TZeitDlg::showEvent(QShowEvent* AEvent)
{
    QDialog::showEvent(AEvent);
    if (AEvent->spontaneous())
        return;
    // FormShow
    SchriftartZuweisen();
    // A window not yet active hands the focus over only as it is activated, which counts as no
    // change of control: what entering the control does is done here then.
    if (FZeitUndSounds == TZeitUndSounds::zsSounds) {
        LbSounds->setFocus(Qt::OtherFocusReason);
        if (!LbSounds->hasFocus())
            LbSoundsClick();
    } else {
        TpZeit->setFocus(Qt::OtherFocusReason);
        if (!TpZeit->hasFocus())
            TpZeit->SetMarkiereNr(1);
    }
    TimerClose->setInterval(kTimerCloseInterval);
    if (LbSounds->count() == 0)
        TimerClose->start();
    else
        TimerClose->stop();
}

bool TZeitDlg::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == LbSounds) {
        // Windows switching the activation or a popup is no change of control.
        const auto reason = [AEvent] { return static_cast<QFocusEvent*>(AEvent)->reason(); };
        if (AEvent->type() == QEvent::FocusIn && reason() != Qt::ActiveWindowFocusReason
            && reason() != Qt::PopupFocusReason)
            LbSoundsClick();
        else if (AEvent->type() == QEvent::FocusOut && reason() != Qt::ActiveWindowFocusReason
                 && reason() != Qt::PopupFocusReason)
            LbSoundsExit();
    } else if (AWatched == LbSounds->viewport() && AEvent->type() == QEvent::MouseButtonPress)
        FRowAtPress = LbSounds->currentRow();
    else if (AWatched == LblZeit && AEvent->type() == QEvent::MouseButtonRelease
             && static_cast<QMouseEvent*>(AEvent)->button() == Qt::LeftButton)
        // A click on the label goes to the field it names, as its accelerator does.
        TpZeit->setFocus(Qt::MouseFocusReason);
    return QDialog::eventFilter(AWatched, AEvent);
}

void TZeitDlg::LbSoundsClick()
{
    const int row = LbSounds->currentRow();
    const TSound* sound = FSounds ? FSounds->GetSoundsList(row) : nullptr;
    if (!sound || FSounds->Count() == 0)
        return;
    ApplyPlayerVolume(*FPlayer);
    FPlayer->Play(SoundsFolder + sound->Filename());
}

void TZeitDlg::LbSoundsExit()
{
    FPlayer->Stop();
}

void TZeitDlg::TimerCloseTimer()
{
    TimerClose->stop();
    ShowMessage(TMessageKind::mkInformation, QStringLiteral("Keine Sounds gefunden!"));
    done(QDialog::Rejected);
}

bool TZeitDlg::CanClose(int AResult)
{
    if (AResult != QDialog::Accepted || FZeitUndSounds == TZeitUndSounds::zsSounds || !Plan)
        return true;
    const TDateTime zeit = Zeit();
    if (!Plan->IsZeitVorhanden(zeit, AktPlanIndex))
        return true;
    const QString question = QStringLiteral("Um %1 Uhr wird schon ein Sound abgespielt!\r\n"
                                            "Soll der Eintrag trotzdem erstellt werden?")
                                 .arg(ZeitToString(zeit));
    return ShowMessage(TMessageKind::mkQuestion, question) == TMessageAnswer::maYes;
}

void TZeitDlg::FormClose()
{
    FPlayer->Stop();
}

void TZeitDlg::done(int AResult)
{
    if (!CanClose(AResult))
        return;
    FormClose();
    QDialog::done(AResult);
}
