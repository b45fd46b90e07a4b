/*
 * Builds the quiet-hours dialog: a check box, then a "from" and a "to" time picker in one row,
 * then OK and Cancel. The constructor creates the controls, wires them and fills them from a
 * default TRuhezeit. Font and layout wait until the dialog is shown by the program, because every
 * size is measured with the look's font. Ruhezeit and SetRuhezeit convert between minutes of the
 * day and the pickers' times, so the caller may set the value before the dialog is shown and read
 * it after.
 */
#include "dialogs/RuhezeitDlgC.h"

#include "common/DateTime.h"
#include "common/TextHelpers.h"
#include "dialogs/AccessibleNames.h"
#include "dialogs/BuddyLabel.h"
#include "dialogs/FontSizedIndicatorStyle.h"
#include "dialogs/LxTimePicker.h"
#include "dialogs/WindowSetup.h"
#include "schedule/MinuteTime.h"

#include <QCheckBox>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

TRuhezeitDlg::TRuhezeitDlg(QWidget* AOwner, const TProgramLook& ALook)
    : QDialog(AOwner)
    , CbRuhezeit(new QCheckBox(this))
    , LblVon(new TBuddyLabel(this))
    , TpVon(new TTimePicker(this))
    , LblBis(new TBuddyLabel(this))
    , TpBis(new TTimePicker(this))
    , Button1(new QPushButton(this))
    , Button2(new QPushButton(this))
    , FLook(ALook)
{
    CbRuhezeit->setObjectName(QStringLiteral("CbRuhezeit"));
    // The style is parented to the dialog so it is deleted with it, since setStyle takes no
    // ownership of it.
    auto* boxStyle = new TFontSizedIndicatorStyle();
    boxStyle->setParent(this);
    CbRuhezeit->setStyle(boxStyle);
    TpVon->setObjectName(QStringLiteral("TpVon"));
    TpBis->setObjectName(QStringLiteral("TpBis"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2->setObjectName(QStringLiteral("Button2"));
    LblVon->setBuddy(TpVon);
    LblBis->setBuddy(TpBis);
    // Tab order follows the visual order: check box, from, to, OK, Cancel.
    setTabOrder(CbRuhezeit, TpVon);
    setTabOrder(TpVon, TpBis);
    setTabOrder(TpBis, Button1);
    setTabOrder(Button1, Button2);
    // OK is the default button, so Enter accepts the dialog.
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // A default TRuhezeit gives the pickers a defined time even if the caller never sets one.
    SetRuhezeit(TRuhezeit());
    CaptionZuweisen();
}

TRuhezeitDlg::~TRuhezeitDlg() = default;

TRuhezeit TRuhezeitDlg::Ruhezeit() const
{
    TRuhezeit result;
    result.Aktiv = CbRuhezeit->isChecked();
    // The two pickers are read independently, so Bis may come before Von.
    result.Von = MinuteOfDay(TpVon->Zeit());
    result.Bis = MinuteOfDay(TpBis->Zeit());
    return result;
}

void TRuhezeitDlg::SetRuhezeit(const TRuhezeit& AValue)
{
    CbRuhezeit->setChecked(AValue.Aktiv);
    // Minutes of the day are split into hours and minutes; for example, 1350 gives 22:30.
    TpVon->SetZeit(EncodeTime(AValue.Von / 60, AValue.Von % 60));
    TpBis->SetZeit(EncodeTime(AValue.Bis / 60, AValue.Bis % 60));
}

void TRuhezeitDlg::CaptionZuweisen()
{
    setWindowTitle(tr("Ruhezeit"));
    CbRuhezeit->setText(tr("&Ruhezeit einschalten"));
    LblVon->setText(tr("&Von:"));
    LblBis->setText(tr("&Bis:"));
    // The fields are read by their labels' names.
    NameByLabel(LblVon, TpVon);
    NameByLabel(LblBis, TpBis);
    Button1->setText(tr("O&K"));
    Button2->setText(tr("&Abbrechen"));
}

void TRuhezeitDlg::showEvent(QShowEvent* AEvent)
{
    QDialog::showEvent(AEvent);
    // Shown again by the window system (after minimising) is no new showing.
    if (AEvent->spontaneous())
        return;
    SchriftartZuweisen();
    CbRuhezeit->setFocus(Qt::OtherFocusReason);
}

void TRuhezeitDlg::SchriftartZuweisen()
{
    // The font comes first, since the layout below measures with it.
    AssignWindowFont(this, FLook.MainFont, FLook.BackColor);
    SchalterEinrichten();
}

void TRuhezeitDlg::SchalterEinrichten()
{
    // w is the common button width and is used again for the content width and the button gap.
    const int w = SizeButtons({Button1, Button2});
    const QFont& font = FLook.MainFont.Font;

    // The check box as wide as its text and its mark.
    CbRuhezeit->resize(CbRuhezeit->sizeHint().width(), std::max(CbRuhezeit->sizeHint().height(),
                                                                 MeasureControlHeight(font, CbRuhezeit)));
    CbRuhezeit->move(Rand, Rand);

    // "Von: [hh:mm] Bis: [hh:mm]" in one row below it.
    const int fieldWidth = MeasureCaptionWidth(&font, QStringLiteral("MM:MMM"));
    const int fieldTop = CbRuhezeit->y() + CbRuhezeit->height() + Rand;
    int left = Rand;
    // Each pass places a label, then its field a Leer gap to the right, then moves left past the
    // field and 2 * Rand for the next pair.
    for (auto [label, field] : {std::pair{LblVon, TpVon}, std::pair{LblBis, TpBis}}) {
        label->resize(MeasureTextWidth(&font, RemoveAmpersand(label->text())), MeasureControlHeight(font, label));
        label->move(left, label->y());
        field->SetTop(fieldTop);
        field->SetLeft(label->x() + label->width() + Leer);
        field->SetWidth(fieldWidth);
        // The label is centred on the field only after the field is placed, because its height is
        // known only then; for example, field 24 and label 18 put the label 3 below the field's
        // top.
        label->move(label->x(), field->Top() + (field->height() - label->height()) / 2);
        left = field->Left() + field->Width() + 2 * Rand;
    }
    // This removes the trailing 2 * Rand added after the last field and the leading Rand margin,
    // which leaves the width from the first label to the end of the last field.
    const int rowWidth = left - 2 * Rand - Rand;

    const int buttonsTop = TpVon->Top() + TpVon->height() + 2 * Rand;
    // The widest of check box, row and three button widths wins; for example, w 80, row 200 and
    // box 150 give 240.
    const int contentWidth = std::max({CbRuhezeit->width(), rowWidth, 3 * w});
    const int clientWidth = contentWidth + 2 * Rand;
    // Half a button's width between the buttons, as in the volume dialog.
    PlaceOkCancel(Button1, Button2, clientWidth, buttonsTop, w / 2);

    // The client area ends Rand below the buttons, and the dialog is then centred over its owner.
    SetClientSize(this, clientWidth, Button1->y() + Button1->height() + Rand);
    CenterOverOwner(this);
}
