#include "dialogs/VolumeDlgC.h"

#include "audio/LxPlayer.h"
#include "common/TextHelpers.h"
#include "dialogs/AccessibleNames.h"
#include "dialogs/BuddyLabel.h"
#include "dialogs/ControlFocusWatcher.h"
#include "dialogs/VolumeEdit.h"
#include "dialogs/WindowSetup.h"
#include "schedule/ProgramValues.h"
#include "schedule/SchedulePlayer.h"
#include "screenreader/Sprachausgabe.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

TVolumeDlg::TVolumeDlg(QWidget* AOwner, const TScheduleSound& ASound, const TProgramLook& ALook,
                       TSprachausgabe* ASprachausgabe)
    : QDialog(AOwner)
    , Player(CreateSchedulePlayer(ASound.Device))
    , StandardSoundPath(ASound.StandardSoundPath())
    , LeVolumeLabel(new TBuddyLabel(this))
    , LeVolume(new TVolumeEdit(this))
    , Button1(new QPushButton(this))
    , Button2(new QPushButton(this))
    , FLook(ALook)
    , FSprachausgabe(ASprachausgabe)
{
    LeVolumeLabel->setBuddy(LeVolume);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(LeVolume, &QSpinBox::textChanged, this, &TVolumeDlg::LeVolumeChange);
    FLeVolumeFocus = new TControlFocusWatcher(LeVolume, [this] { LeVolumeEnter(); }, [this] { LeVolumeExit(); });
    CaptionZuweisen();
}

TVolumeDlg::~TVolumeDlg()
{
    // Hiding moves the focus, and leaving the field stops the player: hide while the dialog and
    // its player are whole, then let nothing reach it any more.
    hide();
    delete FLeVolumeFocus;
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

int TVolumeDlg::Volume() const
{
    return LeVolume->value();
}

void TVolumeDlg::SetVolume(int AValue)
{
    LeVolume->setValue(AValue);
}

void TVolumeDlg::CaptionZuweisen()
{
    setWindowTitle(tr("Lautstärke der Sounds"));
    LeVolumeLabel->setText(tr("&Lautstärke:"));
    // A screen reader says the field's name without the label's colon.
    NameByLabel(LeVolumeLabel, LeVolume);
    Button1->setText(tr("O&K"));
    Button2->setText(tr("&Abbrechen"));
}

void TVolumeDlg::showEvent(QShowEvent* AEvent)
{
    QDialog::showEvent(AEvent);
    // Shown again by the window system (after minimising) is no new showing.
    if (AEvent->spontaneous())
        return;
    SchriftartZuweisen();
    LeVolume->setFocus();
    PlayerAktiv = true;
}

void TVolumeDlg::SchriftartZuweisen()
{
    AssignWindowFont(this, FLook.MainFont, FLook.BackColor);
    LeVolume->setReadOnly(true);
    LeVolume->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SchalterEinrichten();
}

void TVolumeDlg::SchalterEinrichten()
{
    const int w = SizeButtons({Button1, Button2});
    const QFont& font = FLook.MainFont.Font;

    // The field is as wide as three digits; its spin arrows come on top of that.
    const int editHeight = MeasureControlHeight(font, LeVolume);
    const int editWidth = MeasureCaptionWidth(&font, QStringLiteral("MMM"));
    LeVolume->resize(editWidth, editHeight);
    const int arrowsWidth = LeVolume->SpinArrowsWidth();
    LeVolume->resize(editWidth + arrowsWidth, editHeight);
    LeVolumeLabel->adjustSize();
    const int labelWidth = LeVolumeLabel->width();
    const int top = 10;

    // Half a button's width around and between the buttons, less where the screen is too narrow.
    const int margin = std::max(Rand, std::min(w / 2, (LargestClientSize(this).width() - 2 * w) / 3));
    const int clientWidth = 2 * w + 3 * margin;
    PlaceOkCancel(Button1, Button2, clientWidth, top + editHeight + 10, margin);
    const int clientHeight = Button1->y() + Button1->height() + 10;

    // Label, gap, field and arrows are centred as one group.
    const int left = (clientWidth - labelWidth - Leer - editWidth - arrowsWidth) / 2 + labelWidth + Leer;
    LeVolume->move(left, top);
    LeVolumeLabel->move(left - Leer - labelWidth, top + (editHeight - LeVolumeLabel->height()) / 2);

    SetClientSize(this, clientWidth, clientHeight);
    CenterOverOwner(this);
}

void TVolumeDlg::LeVolumeChange()
{
    if (!isVisible() || !PlayerAktiv)
        return;
    Player->SetMainVolume(static_cast<float>(LeVolume->value()));
    Player->Play(StandardSoundPath);
}

void TVolumeDlg::LeVolumeEnter()
{
    if (FSprachausgabe)
        FSprachausgabe->Output(RemoveAmpersand(LeVolumeLabel->text()).toStdU16String(), false);
}

void TVolumeDlg::LeVolumeExit()
{
    Player->Stop();
}

void TVolumeDlg::done(int AResult)
{
    Player->Stop();
    QDialog::done(AResult);
}
