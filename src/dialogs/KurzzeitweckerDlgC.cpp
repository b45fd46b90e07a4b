/*
 * A dialog for a new countdown timer that lays itself out in the program's font each time it is
 * shown and plays the sound the user picks in the list for trial. The duration goes to and from
 * the time picker as total seconds. Every way the dialog closes passes through done, which stops
 * any trial sound.
 */
#include "dialogs/KurzzeitweckerDlgC.h"

#include "common/DateTime.h"
#include "common/MessageBoxes.h"
#include "common/TextHelpers.h"
#include "dialogs/AccessibleNames.h"
#include "dialogs/BuddyLabel.h"
#include "dialogs/LxTimePicker.h"
#include "dialogs/OneLineEdit.h"
#include "dialogs/WindowSetup.h"
#include "audio/LxPlayer.h"
#include "schedule/Kurzzeitwecker.h"
#include "schedule/ProgramValues.h"
#include "schedule/SchedulePlayer.h"
#include "schedule/Sounds.h"

#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace {

// 5 * 60 = 300 seconds, so the picker starts at 00:05:00.
constexpr int kStartSekunden = 5 * 60;

} // namespace

TKurzzeitweckerDlg::TKurzzeitweckerDlg(QWidget* AOwner, const TProgramLook& ALook, std::unique_ptr<TSounds> ASounds)
    : QDialog(AOwner)
    , LblDauer(new TBuddyLabel(this))
    , TpDauer(new TTimePicker(this))
    , LblName(new TBuddyLabel(this))
    , EdName(new TOneLineEdit(this, kMaxKurzzeitweckerName))
    , LblSound(new TBuddyLabel(this))
    , LbSounds(new QListWidget(this))
    , Button1(new QPushButton(this))
    , Button2(new QPushButton(this))
    , FLook(ALook)
    , FSounds(ASounds ? std::move(ASounds) : std::make_unique<TSounds>())
{
    setObjectName(QStringLiteral("KurzzeitweckerDlg"));
    TpDauer->setObjectName(QStringLiteral("TpDauer"));
    TpDauer->SetSekundenAnzeigen(true);
    EdName->setObjectName(QStringLiteral("EdName"));
    LbSounds->setObjectName(QStringLiteral("LbSounds"));
    LbSounds->setSelectionMode(QAbstractItemView::SingleSelection);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2->setObjectName(QStringLiteral("Button2"));
    LblDauer->setBuddy(TpDauer);
    LblName->setBuddy(EdName);
    LblSound->setBuddy(LbSounds);
    setTabOrder(TpDauer, EdName);
    setTabOrder(EdName, LbSounds);
    setTabOrder(LbSounds, Button1);
    setTabOrder(Button1, Button2);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    CaptionZuweisen();
    SetSekunden(kStartSekunden);
    // The player is made for the sounds' device, and done and PlaySelected need it to exist.
    FPlayer = CreateSchedulePlayer(FSounds->Sound().Device);
    // Only the user's choice plays, not the first one made here.
    connect(LbSounds, &QListWidget::currentRowChanged, this, [this] {
        if (LbSounds->hasFocus())
            PlaySelected();
    });
}

TKurzzeitweckerDlg::~TKurzzeitweckerDlg() = default;

void TKurzzeitweckerDlg::PlaySelected()
{
    const TSound* sound = FSounds->GetSoundsList(LbSounds->currentRow());
    // A row the sounds object has no sound for, such as no current row, plays nothing.
    if (!sound)
        return;
    // The sounds' volume is set on the player before every play.
    FSounds->Sound().ApplyVolume(*FPlayer);
    FPlayer->Play(SoundsFolder + sound->Filename());
}

void TKurzzeitweckerDlg::done(int AResult)
{
    // OK, cancel and closing the window all land here, so no trial sound outlives the dialog.
    FPlayer->Stop();
    QDialog::done(AResult);
}

int TKurzzeitweckerDlg::Sekunden()
{
    const TDateTimeParts parts = DecodeDateTime(TpDauer->Zeit());
    // 01:02:03 gives 3600 + 120 + 3 = 3723.
    return parts.Hour * 3600 + parts.Minute * 60 + parts.Second;
}

void TKurzzeitweckerDlg::SetSekunden(int ASeconds)
{
    // The picker holds less than a day: 90000 becomes 86399 (23:59:59), and -5 becomes 0.
    const int seconds = std::clamp(ASeconds, 0, 24 * 3600 - 1);
    // 3723 splits into 3723 / 3600 = 1 hour, 3723 / 60 % 60 = 2 minutes and 3723 % 60 = 3 seconds.
    TpDauer->SetZeit(EncodeTime(seconds / 3600, seconds / 60 % 60, seconds % 60));
}

QString TKurzzeitweckerDlg::Name() const
{
    return KurzzeitweckerName(EdName->text());
}

QString TKurzzeitweckerDlg::Filename() const
{
    const TSound* sound = FSounds->GetSoundsList(LbSounds->currentRow());
    // The standard sound's row gives an empty name, as does a row with no sound.
    if (!sound || LbSounds->currentRow() == FSounds->StandardSoundIndex())
        return QString();
    return sound->Filename();
}

void TKurzzeitweckerDlg::accept()
{
    // The dialog stays open and the caller sees no result until the duration is at least one
    // second.
    if (Sekunden() <= 0) {
        ShowMessage(TMessageKind::mkWarning,
                    tr("Die Dauer ist null. Bitte geben Sie eine Dauer von mindestens einer Sekunde ein."));
        TpDauer->setFocus(Qt::OtherFocusReason);
        TpDauer->SetMarkiereNr(1);
        return;
    }
    QDialog::accept();
}

void TKurzzeitweckerDlg::CaptionZuweisen()
{
    setWindowTitle(tr("Kurzzeitwecker"));
    LblDauer->setText(tr("&Dauer:"));
    NameByLabel(LblDauer, TpDauer);
    TpDauer->setAccessibleDescription(tr("Stunden, Minuten und Sekunden"));
    LblName->setText(tr("&Name:"));
    NameByLabel(LblName, EdName);
    EdName->setAccessibleDescription(tr("wird beim Ablauf gesagt, leer lassen für keinen"));
    LblSound->setText(tr("&Sound:"));
    LbSounds->setAccessibleName(tr("Sound"));
    // Clearing first lets the captions be assigned again without listing the sounds twice.
    LbSounds->clear();
    for (int i = 0; i < FSounds->Count(); ++i)
        LbSounds->addItem(FSounds->GetSoundsList(i)->Name());
    // With no standard sound the first row is chosen, and an empty list is left with no current
    // row.
    if (FSounds->StandardSoundIndex() >= 0)
        LbSounds->setCurrentRow(FSounds->StandardSoundIndex());
    else if (LbSounds->count() > 0)
        LbSounds->setCurrentRow(0);
    Button1->setText(tr("O&K"));
    Button2->setText(tr("&Abbrechen"));
}

void TKurzzeitweckerDlg::showEvent(QShowEvent* AEvent)
{
    QDialog::showEvent(AEvent);
    // Restoring after minimising neither lays the dialog out again nor moves the focus.
    if (AEvent->spontaneous())
        return;
    // Font and layout are applied before the focus is set, so the controls have their final size.
    SchriftartZuweisen();
    TpDauer->setFocus(Qt::OtherFocusReason);
    if (!TpDauer->hasFocus())
        TpDauer->SetMarkiereNr(1);
}

void TKurzzeitweckerDlg::SchriftartZuweisen()
{
    AssignWindowFont(this, FLook.MainFont, FLook.BackColor);
    SchalterEinrichten();
}

void TKurzzeitweckerDlg::SchalterEinrichten()
{
    // SizeButtons sizes both buttons alike and returns their common width, on which the dialog's
    // width is based.
    const int w = SizeButtons({Button1, Button2});
    const QFont& font = FLook.MainFont.Font;
    const QSize largest = LargestClientSize(this);

    int labelWidth = 0;
    // The label column is as wide as the widest label text, without its accelerator ampersand.
    for (QLabel* label : {LblDauer, LblName, LblSound})
        labelWidth = std::max(labelWidth, MeasureTextWidth(&font, RemoveAmpersand(label->text())));
    const auto placeLabel = [&](QLabel* ALabel, int ATop, int AFieldHeight) {
        const int height = MeasureControlHeight(font, ALabel);
        // A label is centred on its field: a 30-pixel field and a 20-pixel label put the label 5
        // pixels below the field's top.
        ALabel->setGeometry(Rand, ATop + (AFieldHeight - height) / 2, labelWidth, height);
    };
    const int fieldLeft = Rand + labelWidth + Leer;

    TpDauer->SetTop(Rand);
    TpDauer->SetLeft(fieldLeft);
    // The sample is the picker's width for hours, minutes and seconds in this font.
    TpDauer->SetWidth(MeasureCaptionWidth(&font, QStringLiteral("MM:MM:MMM")));
    placeLabel(LblDauer, TpDauer->Top(), TpDauer->height());

    const int nameTop = TpDauer->Top() + TpDauer->height() + Rand;
    const int nameHeight = MeasureControlHeight(font, EdName);

    const int listTop = nameTop + nameHeight + Rand;
    // Four lines of buttons' height, fewer where the screen is not high enough: the list scrolls.
    const int below = Rand + Button1->height() + Rand;
    // With 25-pixel buttons and 60 pixels of room the list gets min(100, 60) = 60, never below 50.
    const int listHeight =
        std::max(2 * Button1->height(), std::min(4 * Button1->height(), largest.height() - listTop - below));

    int clientWidth = std::min(4 * w, largest.width());
    // The dialog is 3 to 4 button widths wide and is widened further only for the picker: w = 80
    // on a 300-wide screen gives min(320, 300) = 300.
    clientWidth = std::max({clientWidth, 3 * w, TpDauer->Left() + TpDauer->Width() + Rand});
    EdName->setGeometry(fieldLeft, nameTop, clientWidth - Rand - fieldLeft, nameHeight);
    placeLabel(LblName, nameTop, nameHeight);
    LbSounds->setGeometry(fieldLeft, listTop, clientWidth - Rand - fieldLeft, listHeight);
    // Centred on its own height, the sound label sits at the list's top line.
    placeLabel(LblSound, listTop, MeasureControlHeight(font, LblSound));

    PlaceOkCancel(Button1, Button2, clientWidth, LbSounds->y() + LbSounds->height() + Rand, w);
    // The client area ends one margin below the buttons.
    SetClientSize(this, clientWidth, Button1->y() + Button1->height() + Rand);
    CenterOverOwner(this);
}
