#include "dialogs/ZeitDlgC.h"

#include "common/Clock.h"
#include "common/MessageBoxes.h"
#include "common/TextHelpers.h"
#include "dialogs/AccessibleNames.h"
#include "dialogs/BuddyLabel.h"
#include "dialogs/DatePicker.h"
#include "dialogs/FontSizedIndicatorStyle.h"
#include "dialogs/LxTimePicker.h"
#include "dialogs/OneLineEdit.h"
#include "dialogs/WindowSetup.h"
#include "schedule/Filenames.h"
#include "schedule/MinuteTime.h"
#include "schedule/ProgramValues.h"
#include "schedule/SchedulePlayer.h"
#include "schedule/Sounds.h"
#include "schedule/ZeitplanZusatz.h"
#include "screenreader/Sprachausgabe.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <initializer_list>

namespace {
constexpr int kTimerCloseInterval = 5;

constexpr double kOneSecond = 1.0 / (24.0 * 60.0 * 60.0);
} // namespace

TZeitDlg::TZeitDlg(QWidget* AOwner, TZeitUndSounds AZeitUndSounds, std::unique_ptr<TSounds> ASounds,
                   const TProgramLook& ALook, TSprachausgabe* ASprachausgabe)
    : QDialog(AOwner)
    , FZeitUndSounds(AZeitUndSounds)
    , FSounds(std::move(ASounds))
    , FLook(ALook)
    , FSprachausgabe(ASprachausgabe)
{
    LblZeit = new QLabel(this);
    LblTage = new QLabel(this);
    auto* dayBoxStyle = new TFontSizedIndicatorStyle();
    dayBoxStyle->setParent(this);
    for (QCheckBox*& box : CbTage) {
        box = new QCheckBox(this);
        box->setStyle(dayBoxStyle);
    }
    BtnWerktage = new QPushButton(this);
    BtnTaeglich = new QPushButton(this);
    // Buttons beside the fields: Return still means OK.
    BtnWerktage->setAutoDefault(false);
    BtnTaeglich->setAutoDefault(false);
    CbEinmalig = new QCheckBox(this);
    CbEinmalig->setStyle(dayBoxStyle);
    DpDatum = new TDatePicker(this);
    CbWiederholen = new QCheckBox(this);
    CbWiederholen->setStyle(dayBoxStyle);
    LblIntervall = new TBuddyLabel(this);
    SeIntervall = new QSpinBox(this);
    SeIntervall->setRange(kMinWiederholMinuten, kMaxWiederholMinuten);
    SeIntervall->setValue(5);
    LblAnzahl = new TBuddyLabel(this);
    SeAnzahl = new QSpinBox(this);
    SeAnzahl->setRange(kMinWiederholAnzahl, kMaxWiederholAnzahl);
    SeAnzahl->setValue(kStandardWiederholAnzahl);
    connect(CbEinmalig, &QCheckBox::toggled, this, &TZeitDlg::EnableChoices);
    connect(CbWiederholen, &QCheckBox::toggled, this, &TZeitDlg::EnableChoices);
    LblAnsage = new TBuddyLabel(this);
    EdAnsage = new TOneLineEdit(this, kMaxAnsageLength);
    LbSounds = new QListWidget(this);
    LbSounds->setSelectionMode(QAbstractItemView::SingleSelection);
    // Item views do not take a label's name: this is the word the list is known by.
    LbSounds->setAccessibleName(tr("Sound"));
    Button1 = new QPushButton(this);
    Button1->setDefault(true);
    Button2 = new QPushButton(this);
    TimerClose = new QTimer(this);
    TimerClose->setInterval(kTimerCloseInterval);

    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(TimerClose, &QTimer::timeout, this, &TZeitDlg::TimerCloseTimer);
    connect(BtnWerktage, &QPushButton::clicked, this, [this] { ChooseWochentage(kWerktage); });
    connect(BtnTaeglich, &QPushButton::clicked, this, [this] { ChooseWochentage(kAlleWochentage); });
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
    FPlayer = CreateSchedulePlayer(FSounds ? FSounds->Sound().Device : AudioEngine::kNoSoundDevice);
    TpZeit = new TTimePicker(this);
    // The next minute: a new entry never lies in the past.
    TpZeit->SetZeit(Clock::Now() + 60 * kOneSecond);
    LblZeit->setBuddy(TpZeit);
    LblAnsage->setBuddy(EdAnsage);
    QWidget* previous = TpZeit;
    for (QWidget* next : std::initializer_list<QWidget*>{CbTage[0], CbTage[1], CbTage[2], CbTage[3], CbTage[4], CbTage[5],
                                                         CbTage[6], BtnWerktage, BtnTaeglich, CbEinmalig, DpDatum,
                                                         CbWiederholen, SeIntervall, SeAnzahl, EdAnsage, LbSounds}) {
        setTabOrder(previous, next);
        previous = next;
    }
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
        && SameFilename(sound->Filename(), ExtractFileName(FSounds->Sound().StandardSoundFilename)))
        return QString();
    return sound->Filename();
}

TWochentage TZeitDlg::Wochentage() const
{
    TWochentage tage = kKeinWochentag;
    for (int day = 0; day < kWochentagAnzahl; ++day) {
        if (CbTage[static_cast<std::size_t>(day)]->isChecked())
            tage |= static_cast<TWochentage>(1U << day);
    }
    return tage;
}

void TZeitDlg::SetWochentage(TWochentage AValue)
{
    for (int day = 0; day < kWochentagAnzahl; ++day)
        CbTage[static_cast<std::size_t>(day)]->setChecked(HatWochentag(AValue, day));
}

void TZeitDlg::ChooseWochentage(TWochentage AValue)
{
    SetWochentage(AValue);
    // The focus stays where it was, and a box that keeps its state is not read again: the
    // screen reader says what the key chose.
    if (FSprachausgabe)
        FSprachausgabe->Output(WochentageSprechtext(Wochentage()).toStdU16String(), false);
}

QDate TZeitDlg::EinmaligAm()
{
    return CbEinmalig->isChecked() ? DpDatum->Datum() : QDate();
}

void TZeitDlg::SetEinmaligAm(const QDate& AValue)
{
    CbEinmalig->setChecked(AValue.isValid());
    if (AValue.isValid())
        DpDatum->SetDatum(AValue);
    EnableChoices();
}

TWiederholung TZeitDlg::Wiederholung() const
{
    TWiederholung repeat;
    repeat.Minuten = CbWiederholen->isChecked() ? SeIntervall->value() : 0;
    repeat.Anzahl = SeAnzahl->value();
    return repeat;
}

void TZeitDlg::SetWiederholung(const TWiederholung& AValue)
{
    CbWiederholen->setChecked(AValue.Aktiv());
    if (AValue.Aktiv())
        SeIntervall->setValue(AValue.Minuten);
    SeAnzahl->setValue(AValue.Anzahl);
    EnableChoices();
}

void TZeitDlg::EnableChoices()
{
    const bool days = !CbEinmalig->isChecked();
    for (QCheckBox* box : CbTage)
        box->setEnabled(days);
    BtnWerktage->setEnabled(days);
    BtnTaeglich->setEnabled(days);
    DpDatum->setEnabled(!days);
    const bool repeat = CbWiederholen->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{LblIntervall, SeIntervall, LblAnzahl, SeAnzahl})
        control->setEnabled(repeat);
}

QString TZeitDlg::Ansage() const
{
    // A text the field cannot hold whole (longer, or with control characters, from the settings
    // file) stays whole as long as the user leaves the field alone.
    if (!EdAnsage->isModified() && EdAnsage->text() == FAnsageShown)
        return FAnsageWhole;
    return EdAnsage->text();
}

void TZeitDlg::SetAnsage(const QString& AValue)
{
    FAnsageWhole = AValue;
    FAnsageShown = LineStart(AValue, kMaxAnsageLength);
    EdAnsage->setText(FAnsageShown);
}

void TZeitDlg::SetPlanzeit(const TPlanzeit& APlanzeit)
{
    TpZeit->SetZeit(APlanzeit.Zeit());
    SetWochentage(APlanzeit.Wochentage());
    // A one-off entry that is done is shown with its date, to be given a new one.
    SetEinmaligAm(APlanzeit.Einmalig().Datum);
    SetWiederholung(APlanzeit.Wiederholung());
    SetAnsage(APlanzeit.Ansage());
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
    planzeit->SetWochentage(Wochentage());
    TEinmalig einmalig;
    einmalig.Datum = EinmaligAm();
    planzeit->SetEinmalig(einmalig);
    planzeit->SetWiederholung(Wiederholung());
    planzeit->SetAnsage(Ansage());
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
        setWindowTitle(tr("Standardsound wählen"));
        break;
    case TZeitUndSounds::zsNeu:
        setWindowTitle(tr("Neuen Zeitplan erstellen"));
        break;
    case TZeitUndSounds::zsBearbeiten:
        setWindowTitle(tr("Zeit und Sound bearbeiten"));
        break;
    }
    LblZeit->setText(tr("&Zeit:"));
    // The field is read by its label's name.
    NameByLabel(LblZeit, TpZeit);
    // The boxes show the short names; the screen reader says the whole day. The label is no
    // buddy of the first box: Orca would read it in place of "Montag".
    LblTage->setText(tr("Tage:"));
    for (int day = 0; day < kWochentagAnzahl; ++day) {
        QCheckBox* box = CbTage[static_cast<std::size_t>(day)];
        box->setText(WochentagKurz(day));
        box->setAccessibleName(WochentagLang(day));
    }
    SetWochentage(kAlleWochentage);
    BtnWerktage->setText(tr("&Werktage"));
    BtnWerktage->setAccessibleDescription(tr("Montag bis Freitag ankreuzen"));
    BtnTaeglich->setText(tr("&Täglich"));
    BtnTaeglich->setAccessibleDescription(tr("alle sieben Tage ankreuzen"));
    CbEinmalig->setText(tr("&Einmalig am"));
    CbEinmalig->setAccessibleDescription(tr("statt an Wochentagen nur einmal an einem Datum"));
    DpDatum->setAccessibleName(tr("Datum"));
    // The date of the next minute, which the time field shows.
    DpDatum->SetDatum(ToQDateTime(Clock::Now() + 60 * kOneSecond).date());
    CbWiederholen->setText(tr("Wiederholen, bis e&rledigt"));
    CbWiederholen->setAccessibleDescription(
        tr("Sound und Ansage kommen wieder, bis Sie „Erinnerung erledigt“ wählen"));
    LblIntervall->setText(tr("a&lle"));
    SeIntervall->setSuffix(tr(" Minuten"));
    // Named by their labels: "alle 5 Minuten", "höchstens 10 Mal".
    NameByLabel(LblIntervall, SeIntervall);
    LblAnzahl->setText(tr("&höchstens"));
    SeAnzahl->setSuffix(tr(" Mal"));
    NameByLabel(LblAnzahl, SeAnzahl);
    LblIntervall->setBuddy(SeIntervall);
    LblAnzahl->setBuddy(SeAnzahl);
    EnableChoices();
    LblAnsage->setText(tr("A&nsage:"));
    NameByLabel(LblAnsage, EdAnsage);
    EdAnsage->setAccessibleDescription(tr("Text, der nach dem Sound gesprochen wird"));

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

    Button1->setText(tr("O&K"));
    Button2->setText(tr("&Abbrechen"));
}

void TZeitDlg::SchriftartZuweisen()
{
    AssignWindowFont(this, FLook.MainFont, FLook.BackColor);
    SchalterEinrichten();
}

void TZeitDlg::SchalterEinrichten()
{
    const int w = SizeButtons({Button1, Button2, BtnWerktage, BtnTaeglich});
    const QFont& font = FLook.MainFont.Font;
    const QSize largest = LargestClientSize(this);

    const bool zeitShown = IsEntryMode();
    for (QWidget* control : std::initializer_list<QWidget*>{LblZeit, TpZeit, LblTage, BtnWerktage, BtnTaeglich,
                                                            CbEinmalig, DpDatum, LblAnsage, EdAnsage, CbWiederholen,
                                                            LblIntervall, SeIntervall, LblAnzahl, SeAnzahl})
        control->setVisible(zeitShown);
    for (QCheckBox* box : CbTage)
        box->setVisible(zeitShown);

    // The labels share one width, so that the fields begin one below the other.
    int labelWidth = 0;
    for (QLabel* label : {LblZeit, LblTage, LblAnsage})
        labelWidth = std::max(labelWidth, MeasureTextWidth(&font, RemoveAmpersand(label->text())));
    const auto placeLabel = [&](QLabel* ALabel, int ATop, int AFieldHeight) {
        const int height = MeasureControlHeight(font, ALabel);
        ALabel->setGeometry(Rand, ATop + (AFieldHeight - height) / 2, labelWidth, height);
    };
    const int fieldLeft = Rand + labelWidth + Leer;

    TpZeit->SetTop(Rand);
    TpZeit->SetLeft(fieldLeft);
    TpZeit->SetWidth(MeasureCaptionWidth(&font, QStringLiteral("MM:MMM")));
    placeLabel(LblZeit, TpZeit->Top(), TpZeit->height());

    // The day boxes in a row, each as wide as the widest with room for its box; where the screen is
    // too narrow for seven, the row goes on below.
    // In a small font the box itself needs more than the sample leaves it.
    int boxWidth = 0;
    for (QCheckBox* box : CbTage)
        boxWidth = std::max({boxWidth, MeasureCaptionWidth(&font, box->text() + QStringLiteral("MM")),
                             box->sizeHint().width()});
    const int boxHeight = MeasureControlHeight(font, CbTage[0]);
    const int perRow = std::clamp((largest.width() - Rand - fieldLeft + Leer) / (boxWidth + Leer), 1, kWochentagAnzahl);
    const int tageTop = TpZeit->Top() + TpZeit->height() + Rand;
    int tageRight = fieldLeft;
    int tageBottom = tageTop;
    for (int day = 0; day < kWochentagAnzahl; ++day) {
        const int column = day % perRow;
        const int top = tageTop + day / perRow * (boxHeight + Leer);
        CbTage[static_cast<std::size_t>(day)]->setGeometry(fieldLeft + column * (boxWidth + Leer), top, boxWidth,
                                                           boxHeight);
        tageRight = std::max(tageRight, fieldLeft + column * (boxWidth + Leer) + boxWidth);
        tageBottom = top + boxHeight;
    }
    placeLabel(LblTage, tageTop, boxHeight);

    BtnWerktage->move(fieldLeft, tageBottom + Leer);
    BtnTaeglich->move(fieldLeft + w + Leer, BtnWerktage->y());

    // The one-off date below the days it stands for.
    const int einmaligTop = BtnWerktage->y() + BtnWerktage->height() + Leer;
    const int einmaligHeight = MeasureControlHeight(font, DpDatum);
    const int einmaligWidth = std::max(MeasureCaptionWidth(&font, RemoveAmpersand(CbEinmalig->text()) + QStringLiteral("MM")),
                                       CbEinmalig->sizeHint().width());
    CbEinmalig->setGeometry(fieldLeft, einmaligTop, einmaligWidth, einmaligHeight);
    DpDatum->setGeometry(fieldLeft + einmaligWidth + Leer, einmaligTop, MeasureCaptionWidth(&font, QStringLiteral("MM.MM.MMMMM")),
                         einmaligHeight);

    const int ansageHeight = MeasureControlHeight(font, EdAnsage);

    // The repeat: its box, and below it how often.
    const int wiederholenTop = einmaligTop + einmaligHeight + Rand;
    const int wiederholenWidth = std::max(MeasureCaptionWidth(&font, RemoveAmpersand(CbWiederholen->text()) + QStringLiteral("MM")),
                                          CbWiederholen->sizeHint().width());
    CbWiederholen->setGeometry(fieldLeft, wiederholenTop, wiederholenWidth, ansageHeight);
    const int intervallTop = wiederholenTop + ansageHeight + Leer;
    const int spinHeight = std::max(ansageHeight, SeIntervall->sizeHint().height());
    // Room for the largest number with the longer of the two units, whatever the language.
    const QString spinSample = QStringLiteral("60")
                             + std::max(SeIntervall->suffix(), SeAnzahl->suffix(),
                                        [&](const QString& a, const QString& b) {
                                            return MeasureTextWidth(&font, a) < MeasureTextWidth(&font, b);
                                        })
                             + QStringLiteral("MM");
    // "every 5 minutes" and "at most 10 times" side by side; where the screen is too narrow for
    // both (a large font, a language with longer words), the second goes on below the first.
    int x = fieldLeft;
    int rowTop = intervallTop;
    int wiederholenRight = fieldLeft;
    for (QLabel* label : {LblIntervall, LblAnzahl}) {
        QSpinBox* spin = label == LblIntervall ? SeIntervall : SeAnzahl;
        const int labelWidth2 = MeasureTextWidth(&font, RemoveAmpersand(label->text()));
        const int spinWidth = std::max(spin->sizeHint().width(), MeasureCaptionWidth(&font, spinSample));
        if (x > fieldLeft && x + labelWidth2 + Leer + spinWidth + Rand > largest.width()) {
            x = fieldLeft;
            rowTop += spinHeight + Leer;
        }
        label->setGeometry(x, rowTop + (spinHeight - MeasureControlHeight(font, label)) / 2, labelWidth2,
                           MeasureControlHeight(font, label));
        x += labelWidth2 + Leer;
        spin->setGeometry(x, rowTop, spinWidth, spinHeight);
        x += spinWidth + Rand;
        wiederholenRight = std::max(wiederholenRight, x - Rand);
    }

    // The text last before the list, as it always was.
    const int ansageTop = rowTop + spinHeight + Rand;
    const int listTop = zeitShown ? ansageTop + ansageHeight + Rand : Rand;
    // Five lines of buttons' height, fewer where the screen is not high enough: the list scrolls.
    const int below = Rand + Button1->height() + Rand;
    const int listHeight = std::max(2 * Button1->height(), std::min(5 * Button1->height(),
                                                                   largest.height() - listTop - below));
    LbSounds->setGeometry(Rand, listTop, LbSounds->width(), listHeight);

    // Five button widths, or wider where the days need it, but not wider than the screen unless the
    // controls need it; OK and Cancel stay centred.
    int clientWidth = std::min(5 * w, largest.width());
    clientWidth = std::max(clientWidth, 3 * w);
    if (zeitShown)
        clientWidth = std::max({clientWidth, tageRight + Rand, BtnTaeglich->x() + w + Rand,
                                TpZeit->Left() + TpZeit->Width() + Rand, DpDatum->geometry().right() + 1 + Rand,
                                CbWiederholen->geometry().right() + 1 + Rand, wiederholenRight + Rand});
    // A button's width between them.
    PlaceOkCancel(Button1, Button2, clientWidth, LbSounds->y() + LbSounds->height() + Rand, w);

    EdAnsage->setGeometry(fieldLeft, ansageTop, clientWidth - Rand - fieldLeft, ansageHeight);
    placeLabel(LblAnsage, ansageTop, ansageHeight);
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
    FSounds->Sound().ApplyVolume(*FPlayer);
    FPlayer->Play(SoundsFolder + sound->Filename());
}

void TZeitDlg::LbSoundsExit()
{
    FPlayer->Stop();
}

void TZeitDlg::TimerCloseTimer()
{
    TimerClose->stop();
    ShowMessage(TMessageKind::mkInformation, tr("Keine Sounds gefunden!"));
    done(QDialog::Rejected);
}

bool TZeitDlg::CanClose(int AResult)
{
    if (AResult != QDialog::Accepted || !IsEntryMode())
        return true;
    if (CbEinmalig->isChecked()) {
        const QDate datum = DpDatum->Datum();
        const TDateTime moment = EncodeDateTime(datum.year(), datum.month(), datum.day()) + TimeOf(Zeit());
        if (TruncToMinute(moment) < TruncToMinute(Clock::Now())) {
            ShowMessage(TMessageKind::mkWarning,
                        tr("Der %1 um %2 Uhr liegt in der Vergangenheit!\r\n"
                                       "Bitte wählen Sie ein Datum und eine Zeit, die noch kommen.")
                            .arg(DatumText(datum), ZeitToString(moment)));
            DpDatum->setFocus(Qt::OtherFocusReason);
            return false;
        }
    } else if (Wochentage() == kKeinWochentag) {
        ShowMessage(TMessageKind::mkWarning, tr("Es ist kein Wochentag gewählt!\r\n"
                                                "Bitte kreuzen Sie mindestens einen Tag an, an dem "
                                                "der Eintrag erklingen soll."));
        CbTage[0]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!ZeitVorhanden)
        return true;
    const TDateTime zeit = Zeit();
    // A one-off entry meets only the entries of its date's weekday.
    const TWochentage tage = CbEinmalig->isChecked()
                                 ? static_cast<TWochentage>(1U << (DpDatum->Datum().dayOfWeek() - 1))
                                 : Wochentage();
    if (!ZeitVorhanden(zeit, tage))
        return true;
    const QString question = tr("Um %1 Uhr wird schon ein Sound abgespielt!\r\n"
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
