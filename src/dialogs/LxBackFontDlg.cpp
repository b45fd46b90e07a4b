#include "dialogs/LxBackFontDlg.h"

#include "common/MessageBoxes.h"
#include "common/TextHelpers.h"
#include "dialogs/AccessibleNames.h"
#include "dialogs/BuddyLabel.h"
#include "dialogs/ColorList.h"
#include "dialogs/Beep.h"
#include "dialogs/ControlFocusWatcher.h"
#include "dialogs/FontSizeEdit.h"
#include "dialogs/GridLineDelegate.h"
#include "dialogs/WindowSetup.h"
#include "screenreader/Sprachausgabe.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

namespace {
constexpr int MinSize = 5;
constexpr int MaxSize = 35;
constexpr int TimerSpracheInterval = 25;
constexpr const char* TagProperty = "Tag";
constexpr int FamilyRole = Qt::UserRole;


// The preview: read-only, and entering it keeps the selection as it is.
class TPreviewEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* AEvent) override
    {
        // A line edit selects all when tabbed into; the preview does not.
        QFocusEvent plain(AEvent->type(), Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&plain);
    }
};

int PointSize(const QFont& AFont)
{
    return AFont.pointSize() > 0 ? AFont.pointSize() : qRound(AFont.pointSizeF());
}

// A family the font system names with its foundry ("Nimbus Sans [UKWN]"), because two foundries
// offer it, by its plain name: the font is chosen by that name, and a screen reader would read the
// code out.
QString PlainFamily(const QString& AFamily)
{
    const qsizetype bracket = AFamily.lastIndexOf(QStringLiteral(" ["));
    return bracket > 0 && AFamily.endsWith(u']') ? AFamily.left(bracket) : AFamily;
}

// The installed families, sorted by name, each once and by its plain name.
QStringList InstalledFamilies()
{
    QStringList families;
    for (const QString& family : QFontDatabase::families())
        families << PlainFamily(family);
    std::sort(families.begin(), families.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    families.erase(std::unique(families.begin(), families.end(),
                               [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }),
                   families.end());
    return families;
}

qsizetype IndexOfFamily(const QStringList& AFamilies, const QString& AFamily)
{
    for (qsizetype i = 0; i < AFamilies.size(); ++i)
        if (AFamilies[i].compare(AFamily, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The family the system draws a face with that is no family of its own, where it names one on
// purpose (Arial drawn by Liberation Sans); empty where it only falls back to its default face.
QString StandInFamily(const QFont& AFont)
{
    const QString used = QFontInfo(AFont).family();
    QFont unknown = AFont;
    unknown.setFamily(QStringLiteral("Tickora Keine Schrift"));
    return used != QFontInfo(unknown).family() ? used : QString();
}

// The word the dialog speaks for a control, taken from its spoken format: "Schriftfarbe: %s" names
// the list Schriftfarbe.
QString SpokenName(const QString& AFormat)
{
    const qsizetype colon = AFormat.indexOf(u':');
    QString name = colon >= 0 ? AFormat.left(colon) : FormatDlgText(AFormat, {});
    return RemoveAmpersand(name).trimmed();
}
} // namespace

TBackFontDlg::TBackFontDlg(QWidget* AOwner, int AAktBackColor, const TFont& AAktFont, TSprachausgabe* ASprachausgabe)
    : TBackFontDlg(AOwner, AAktBackColor, AAktFont, TBackFontDlgTexts(), ASprachausgabe)
{
}

TBackFontDlg::TBackFontDlg(QWidget* AOwner, int AAktBackColor, const TFont& AAktFont, const TBackFontDlgTexts& ATexts,
                           TSprachausgabe* ASprachausgabe)
    : QDialog(AOwner)
    , PuMenuVorschau(nullptr)
    , PuVorschauAllesMarkieren(nullptr)
    , PuVorschauKopieren(nullptr)
    , LvFonts(new QTreeWidget(this))
    , LeSizeLabel(new TBuddyLabel(this))
    , LeSize(new TFontSizeEdit(this))
    , CbBold(new QCheckBox(this))
    , CoBoColors(new TColorList(this))
    , CoBoBackColors(new TColorList(this))
    , EditTest(new TPreviewEdit(this))
    , Btn1OK(new QPushButton(this))
    , Btn2Cancel(new QPushButton(this))
    , PuMenu1(new QMenu(this))
    , PuEinfuegen(new QAction(this))
    , TimerSprache(new QTimer(this))
    , FAktBackColor(AAktBackColor)
    , FAktFont(&AAktFont)
    , FSprachausgabe(ASprachausgabe)
    , FTexts(WithDefaultTexts(ATexts))
{
    FColors = TColors(FTexts.ColorNames, FTexts.BackgroundSuffix);

    LvFonts->setProperty(TagProperty, tgFonts);
    LvFonts->setRootIsDecorated(false);
    LvFonts->setItemsExpandable(false);
    LvFonts->setUniformRowHeights(true);
    LvFonts->setSelectionMode(QAbstractItemView::SingleSelection);
    LvFonts->setSelectionBehavior(QAbstractItemView::SelectRows);
    LvFonts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LvFonts->setItemDelegate(new TGridLineDelegate(LvFonts));
    LvFonts->header()->setSectionsMovable(false);
    LvFonts->header()->setStretchLastSection(true);
    LvFonts->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    LeSize->setProperty(TagProperty, tgFontSize);
    LeSizeLabel->setBuddy(LeSize);
    CoBoColors->setProperty(TagProperty, tgFontColor);
    CoBoBackColors->setProperty(TagProperty, tgBackColor);
    CoBoColors->setMaxVisibleItems(5);
    CoBoBackColors->setMaxVisibleItems(5);

    EditTest->setReadOnly(true);
    EditTest->setAlignment(Qt::AlignCenter);

    Btn1OK->setDefault(true);
    connect(Btn1OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn2Cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The size field's hidden paste entry: Ctrl+V only beeps.
    PuEinfuegen->setShortcut(QKeySequence::Paste);
    PuEinfuegen->setVisible(false);
    PuMenu1->addAction(PuEinfuegen);
    LeSize->SetPasteAction(PuEinfuegen);
    connect(PuEinfuegen, &QAction::triggered, this, [] { MessageBeep(); });

    TimerSprache->setSingleShot(false);
    connect(TimerSprache, &QTimer::timeout, this, &TBackFontDlg::TimerSpracheTimer);

    connect(LvFonts, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!LvFonts->selectedItems().isEmpty())
            UpdateEditTest();
    });
    connect(CbBold, &QCheckBox::toggled, this, &TBackFontDlg::UpdateEditTest);
    connect(CoBoColors, &QComboBox::currentIndexChanged, this, &TBackFontDlg::UpdateEditTest);
    connect(CoBoBackColors, &QComboBox::currentIndexChanged, this, &TBackFontDlg::UpdateEditTest);
    // The preview follows each step and each valid size typed at once.
    connect(LeSize, &QSpinBox::valueChanged, this, &TBackFontDlg::UpdateEditTest);
    // Typing changes the inner edit's text; steps and corrections report through the spin box.
    connect(LeSize->lineEdit(), &QLineEdit::textChanged, this, &TBackFontDlg::LeSizeChange);
    connect(LeSize, &QSpinBox::textChanged, this, &TBackFontDlg::LeSizeChange);

    for (QWidget* control : {static_cast<QWidget*>(LvFonts), static_cast<QWidget*>(CoBoColors),
                             static_cast<QWidget*>(LeSize), static_cast<QWidget*>(CoBoBackColors)}) {
        std::function<void()> exit;
        if (control == LeSize)
            exit = [this] { LeSizeExit(); };
        FFocusWatchers.append(new TControlFocusWatcher(control, [this, control] { Enters(control); }, exit));
    }

    // Every control has a name a screen reader can read; item views ignore a label's buddy. The
    // colour lists are named by what they choose, and their value is the colour.
    LvFonts->setAccessibleName(RemoveAmpersand(FTexts.FontColumnCaption));
    CoBoColors->setAccessibleName(SpokenName(FTexts.SpokenFontColor));
    CoBoBackColors->setAccessibleName(SpokenName(FTexts.SpokenBackColor));

    FormCreate();
}

TBackFontDlg::~TBackFontDlg()
{
    // Hiding moves the focus, and what answers that needs the whole dialog: hide while it is whole,
    // then let nothing reach it any more.
    hide();
    qDeleteAll(FFocusWatchers);
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

void TBackFontDlg::FormCreate()
{
    PuMenuVorschau = new QMenu(this);
    PuVorschauAllesMarkieren = PuMenuVorschau->addAction(QString());
    PuVorschauAllesMarkieren->setShortcut(QKeySequence::SelectAll);
    PuVorschauKopieren = PuMenuVorschau->addAction(QString());
    PuVorschauKopieren->setShortcut(QKeySequence::Copy);
    connect(PuMenuVorschau, &QMenu::aboutToShow, this, &TBackFontDlg::PuMenuVorschauPopup);
    connect(PuVorschauAllesMarkieren, &QAction::triggered, this, [this] {
        EditTest->setFocus();
        EditTest->selectAll();
    });
    connect(PuVorschauKopieren, &QAction::triggered, this, [this] {
        EditTest->setFocus();
        EditTest->copy();
    });
    EditTest->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(EditTest, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& APos) { PuMenuVorschau->exec(EditTest->mapToGlobal(APos)); });

    LeSize->setRange(MinSize, MaxSize);
    LeSize->lineEdit()->setMaxLength(static_cast<int>(QString::number(MaxSize).size()));

    LvFonts->clear();
    LvFonts->setColumnCount(1);
    FMaxLvFontsWidth = 0;

    QStringList names;
    FColors.FillStringList(names, false);
    CoBoColors->clear();
    CoBoColors->addItems(names);
    FColors.FillStringList(names, true);
    CoBoBackColors->clear();
    CoBoBackColors->addItems(names);

    CaptionZuweisen();
}

void TBackFontDlg::CaptionZuweisen()
{
    setWindowTitle(FTexts.WindowCaption);
    LvFonts->setHeaderLabels({FTexts.FontColumnCaption});
    FillFontList();
    LeSizeLabel->setText(
        FormatDlgText(FTexts.FontSizeCaption, {QString::number(MinSize), QString::number(MaxSize)}));
    NameByLabel(LeSizeLabel, LeSize);
    CbBold->setText(FTexts.BoldCaption);
    EditTest->setText(FTexts.PreviewText);
    EditTest->setAccessibleName(tr("Vorschau"));
    Btn1OK->setText(FTexts.OkCaption);
    Btn2Cancel->setText(FTexts.CancelCaption);
    PuEinfuegen->setText(FTexts.InsertCaption);
    PuVorschauAllesMarkieren->setText(FTexts.SelectAllCaption);
    PuVorschauKopieren->setText(FTexts.CopyCaption);
}

void TBackFontDlg::FillFontList()
{
    const QStringList families = InstalledFamilies();
    QString longest = FTexts.FontColumnCaption;
    qsizetype current = IndexOfFamily(families, FAktFont->Font.family());
    if (current < 0)
        current = IndexOfFamily(families, StandInFamily(FAktFont->Font));

    LvFonts->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(families.size());
    for (qsizetype i = 0; i < families.size(); ++i) {
        const QString line = i == current ? QStringLiteral("*") + families[i] : families[i];
        auto* item = new QTreeWidgetItem(QStringList{line});
        item->setData(0, FamilyRole, families[i]);
        item->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
        items.append(item);
        if (line.size() > longest.size())
            longest = line;
    }
    LvFonts->addTopLevelItems(items);

    if (!items.isEmpty()) {
        QTreeWidgetItem* selected = items[current >= 0 ? current : 0];
        LvFonts->setCurrentItem(selected);
        selected->setSelected(true);
        LvFonts->scrollToItem(selected);
    }
    FMaxLvFontsWidth = MeasureCaptionWidth(&FAktFont->Font, longest + QStringLiteral("MM"));
}

void TBackFontDlg::showEvent(QShowEvent* AEvent)
{
    QDialog::showEvent(AEvent);
    // Shown again by the window system (after minimising) is no new showing.
    if (AEvent->spontaneous())
        return;
    ShowCurrentValues();
    SchriftartZuweisen();
    UpdateEditTest();
    if (QTreeWidgetItem* item = LvFonts->currentItem())
        LvFonts->scrollToItem(item);
    Btn2Cancel->setFocus();
    TimerSprache->setInterval(TimerSpracheInterval);
    TimerSprache->start();
}

void TBackFontDlg::ShowCurrentValues()
{
    LeSize->setValue(PointSize(FAktFont->Font));
    LeSizeChange();
    CbBold->setChecked(FAktFont->Font.bold());
    MarkCurrentColor(CoBoColors, FAktFont->Color, false);
    MarkCurrentColor(CoBoBackColors, FAktBackColor, true);
    // The preview holds the font the field shows when the layout measures it.
    UpdateEditTest();
}

void TBackFontDlg::MarkCurrentColor(QComboBox* AList, int AColor, bool AIsBackground)
{
    QStringList names;
    FColors.FillStringList(names, AIsBackground);
    for (int i = 0; i < AList->count() && i < names.size(); ++i)
        AList->setItemText(i, names[i]);
    TColorName found;
    if (FColors.FindColor(AColor, found)) {
        AList->setItemText(found.Index, QStringLiteral("*") + names[found.Index]);
        AList->setCurrentIndex(found.Index);
    } else
        AList->setCurrentIndex(0);
}

void TBackFontDlg::SchriftartZuweisen()
{
    AssignWindowFont(this, *FAktFont, FAktBackColor, {EditTest});
    LeSize->setAlignment(Qt::AlignCenter);
    SchalterEinrichten();
}

void TBackFontDlg::SchalterEinrichten()
{
    const QFont& font = FAktFont->Font;
    const int r = FRand;
    const QSize largest = LargestClientSize(this);

    CbBold->resize(CbBold->width(), MeasureControlHeight(font, CbBold));
    for (QPushButton* button : {Btn1OK, Btn2Cancel})
        button->resize(FBtnWidth, button->height());
    const int w = SizeButtons({Btn1OK, Btn2Cancel});
    const int buttonHeight = Btn1OK->height();

    // The label stands between the list and the field; the spin arrows sit at the field's right edge.
    LeSizeLabel->adjustSize();
    const int labelWidth = LeSizeLabel->width();
    const int sizeHeight = MeasureControlHeight(font, LeSize);
    const int sizeWidth = MeasureCaptionWidth(&font, QStringLiteral("MM"));
    LeSize->resize(sizeWidth, sizeHeight);
    const int arrowsWidth = LeSize->SpinArrowsWidth();
    // In a small font the box itself needs more than the sample leaves it.
    const int boldWidth = std::max(MeasureCaptionWidth(&font, RemoveAmpersand(CbBold->text()) + QStringLiteral("MM")),
                                   CbBold->sizeHint().width());

    // Beside the list: label, field and bold box in one row. Where the screen is too narrow for
    // that, the label goes above the field, and then the list gives up width and scrolls.
    const int fieldAndBold = sizeWidth + arrowsWidth + r + boldWidth;
    const int listsWidth = std::max(CoBoColors->sizeHint().width(), CoBoBackColors->sizeHint().width());
    const int oneRow = std::max(labelWidth + FLeer + fieldAndBold, listsWidth);
    const bool labelAbove = r + FMaxLvFontsWidth + r + oneRow + r > largest.width();
    const int sideWidth = labelAbove ? std::max({labelWidth, fieldAndBold, listsWidth}) : oneRow;
    const int listWidth = labelAbove ? std::max(std::min(FMaxLvFontsWidth, largest.width() - sideWidth - 3 * r),
                                                MeasureCaptionWidth(&font, QStringLiteral("MMMMMM")))
                                     : FMaxLvFontsWidth;
    // A list narrower than its longest name scrolls sideways instead of cutting the names.
    LvFonts->header()->setMinimumSectionSize(listWidth < FMaxLvFontsWidth ? FMaxLvFontsWidth - 2 * LvFonts->frameWidth()
                                                                          : -1);

    // The preview has five of its heights of room below it, less where the screen is not high
    // enough; then the list gives up lines too.
    const int editTestHeight = MeasureControlHeight(EditTest->font(), EditTest);
    int listHeight = 6 * buttonHeight;
    int previewRoom = 5 * editTestHeight;
    const int overflow = r + listHeight + 2 * r + previewRoom + 2 * r + buttonHeight + r - largest.height();
    if (overflow > 0) {
        const int fromPreview = std::min(overflow, previewRoom - 2 * editTestHeight);
        previewRoom -= std::max(0, fromPreview);
        listHeight = std::max(3 * buttonHeight, listHeight - (overflow - std::max(0, fromPreview)));
    }
    LvFonts->setGeometry(r, r, listWidth, listHeight);

    const int sideLeft = LvFonts->x() + LvFonts->width() + r;
    if (labelAbove) {
        LeSizeLabel->move(sideLeft, LvFonts->y());
        LeSize->setGeometry(sideLeft, LeSizeLabel->y() + LeSizeLabel->height() + FLeer, sizeWidth + arrowsWidth,
                            sizeHeight);
    } else {
        LeSize->setGeometry(sideLeft + labelWidth + FLeer, LvFonts->y() + (LvFonts->height() - sizeHeight) / 3,
                            sizeWidth + arrowsWidth, sizeHeight);
        LeSizeLabel->move(LeSize->x() - FLeer - labelWidth, LeSize->y() + (sizeHeight - LeSizeLabel->height()) / 2);
    }

    CbBold->setGeometry(LeSize->x() + LeSize->width() + r, LeSize->y(), boldWidth, CbBold->height());
    const int clientWidth = std::max(CbBold->x() + CbBold->width(), sideLeft + sideWidth) + r;

    // A drop-down list shows one line in its font, with its frame.
    for (QComboBox* list : {CoBoColors, CoBoBackColors})
        list->resize(clientWidth - sideLeft - r, std::max(list->sizeHint().height(), MeasureControlHeight(&font, TControlKind::ckEdit)));
    CoBoColors->move(sideLeft, LeSize->y() + sizeHeight + 2 * r);
    CoBoBackColors->move(sideLeft, CoBoColors->y() + CoBoColors->height() + 2 * r);

    const int sideBottom = CoBoBackColors->y() + CoBoBackColors->height();
    EditTest->setGeometry(LvFonts->x(), std::max(LvFonts->geometry().bottom() + 1, sideBottom) + 2 * r,
                          clientWidth - 2 * LvFonts->x(), editTestHeight);

    Btn1OK->move((clientWidth - 2 * w) / 3, EditTest->y() + previewRoom + 2 * r);
    Btn2Cancel->move(2 * Btn1OK->x() + w, Btn1OK->y());
    const int clientHeight = Btn1OK->y() + buttonHeight + r;

    SetClientSize(this, clientWidth, clientHeight);
    CenterOverOwner(this);
}

void TBackFontDlg::GetNewFont(TFont& AFont) const
{
    // Read everything before AFont changes: it may be the very object the dialog shows.
    const QList<QTreeWidgetItem*> selected = LvFonts->selectedItems();
    const QString family = selected.isEmpty() ? FAktFont->Font.family() : selected.first()->data(0, FamilyRole).toString();
    const int size = LeSize->value();
    const bool bold = CbBold->isChecked();
    const int color = FColors.Get(CoBoColors->currentIndex()).Color;

    TFont font = *FAktFont;
    font.Font.setFamily(family);
    font.Font.setPointSize(size);
    font.Font.setStyleName(QString());
    font.Font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.Font.setItalic(false);
    font.Font.setUnderline(false);
    font.Font.setStrikeOut(false);
    font.Color = color;
    AFont = font;
}

int TBackFontDlg::NewBackColor() const
{
    return FColors.Get(CoBoBackColors->currentIndex()).Color;
}

void TBackFontDlg::UpdateEditTest()
{
    TFont font;
    GetNewFont(font);
    EditTest->setFont(font.Font);
    QPalette palette = EditTest->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, ColorFromNumber(NewBackColor()));
        palette.setColor(group, QPalette::Text, font.QtColor());
    }
    EditTest->setPalette(palette);
}

void TBackFontDlg::LeSizeChange()
{
    Btn1OK->setEnabled(LeSize->IsValidSize(LeSize->Text()));
}

void TBackFontDlg::LeSizeExit()
{
    bool ok = false;
    const int size = LeSize->Text().toInt(&ok);
    // setValue writes the value back into the field even when it did not change.
    LeSize->setValue(ok ? std::clamp(size, MinSize, MaxSize) : MinSize);
    LeSizeChange();
}

void TBackFontDlg::Enters(QWidget* AControl)
{
    if (AControl == LvFonts)
        AnnounceCurrentLine(LvFonts);
    if (!FSprachausgabe)
        return;
    QString text;
    switch (AControl->property(TagProperty).toInt()) {
    case tgFonts: {
        const QList<QTreeWidgetItem*> selected = LvFonts->selectedItems();
        text = FormatDlgText(FTexts.SpokenFontName, {selected.isEmpty() ? QString() : selected.first()->text(0)});
        break;
    }
    case tgFontColor:
        text = FormatDlgText(FTexts.SpokenFontColor, {CoBoColors->currentText()});
        break;
    case tgFontSize:
        text = FormatDlgText(FTexts.SpokenFontSize,
                             {QString::number(MinSize), QString::number(MaxSize), LeSize->Text()});
        break;
    case tgBackColor:
        text = FormatDlgText(FTexts.SpokenBackColor, {CoBoBackColors->currentText()});
        break;
    default:
        return;
    }
    FSprachausgabe->Output(text.toStdU16String(), false);
}

void TBackFontDlg::PuMenuVorschauPopup()
{
    PuVorschauAllesMarkieren->setEnabled(!EditTest->text().isEmpty());
    PuVorschauKopieren->setEnabled(EditTest->hasSelectedText());
}

void TBackFontDlg::TimerSpracheTimer()
{
    TimerSprache->stop();
    LvFonts->setFocus();
}

void TBackFontDlg::done(int AResult)
{
    if (AResult == QDialog::Accepted && CoBoColors->currentIndex() == CoBoBackColors->currentIndex()
        && ShowMessage(TMessageKind::mkQuestion, FTexts.EqualColorsQuestion) != TMessageAnswer::maYes) {
        CoBoColors->setFocus();
        return;
    }
    QDialog::done(AResult);
}
