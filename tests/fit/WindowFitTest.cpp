/*
 * Parameterized tests that start the main window at a given font point size and language, then
 * check that it and each dialog lie within the screen's work area and that every user control
 * shows its text whole. SetUp writes settings carrying the point size, installs the English
 * translation when asked and starts the window. Each test shows a window and calls ExpectFits,
 * which walks the child widgets, keeps those IsUserControl accepts and asks CutText why their text
 * is cut. At the screenshot sizes WriteScreenshot paints the windows onto a screen-sized image.
 * The suite runs every test at 2 languages x 9 sizes, 18 instances each.
 */
#include "MainWindowFixture.h"

#include "common/TextHelpers.h"
#include "dialogs/KurzzeitweckerDlgC.h"
#include "dialogs/LxBackFontDlg.h"
#include "dialogs/RuhezeitDlgC.h"
#include "dialogs/VolumeDlgC.h"
#include "dialogs/ZeitDlgC.h"
#include "mainwindow/ProgramLanguage.h"
#include "mainwindow/ScheduleList.h"
#include "mainwindow/StatusPanel.h"
#include "mainwindow/TimerList.h"
#include "schedule/Plan.h"
#include "schedule/ProgramValues.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <memory>
#include <tuple>

namespace {

// The point sizes the font dialog offers, from its smallest to its largest, and some between.
const std::vector<int> kPointSizes{5, 8, 12, 16, 20, 24, 28, 30, 35};
// Where a user looks at each window in the screenshots.
const std::vector<int> kShotSizes{12, 28, 35};
// SetUp asserts that the primary screen has exactly this size, and WriteScreenshot uses it as the
// image size, so the two always match.
const QSize kScreen(1280, 1024);

// Quiet hours the whole day and the hourly chime: the signal panel's longest text.
QByteArray SettingsWithFontSize(int APointSize)
{
    // Only the FontSize value varies; for 28 the first line reads "FontSize=28". Lines end in
    // CRLF, and the rest fills the schedule and the signal settings.
    return QByteArrayLiteral("[MainForm]\r\nFontSize=") + QByteArray::number(APointSize)
         + QByteArrayLiteral("\r\n[Settings]\r\nStandardSoundModus=1\r\nRuhezeit=1\r\nRuhezeitVon=00:00\r\n"
                             "RuhezeitBis=00:00\r\n"
                             "[Zeitplan]\r\nItem1=1 | 07:30 | Kuckucksuhr.wav\r\nItem2=1 | 23:45 | \r\n"
                             "[Zeitplan-Zusatz]\r\nEintrag1=07:30 | Kuckucksuhr.wav | Mo,Di,Mi,Do,Fr | Tabletten\r\n");
}

// A control the user works with, not a part of one (a list's scroll bars, a spin box's editor).
bool IsUserControl(const QWidget* AControl, const QWidget* AWindow)
{
    // Walks the ancestors up to, but not including, the window. An item view, spin box, combo box,
    // menu bar or line edit among them marks the control as an inner part, so only the outer
    // control is checked.
    for (const QWidget* parent = AControl->parentWidget(); parent && parent != AWindow;
         parent = parent->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent)
            || qobject_cast<const QComboBox*>(parent) || qobject_cast<const QMenuBar*>(parent)
            || qobject_cast<const QLineEdit*>(parent))
            return false;
    }
    // The menu bar itself is skipped as well as its parts.
    return !qobject_cast<const QMenuBar*>(AControl);
}

// Why the control's text is cut, or empty when it shows whole.
QString CutText(const QWidget* AControl)
{
    // The control's own font is used, since a control may carry another font than its window.
    const QFontMetrics metrics(AControl->font());
    // A status panel passes if its text fits on one line and one line's height fits. Otherwise it
    // needs room for at least two lines, and the wrapped text must fit in its height.
    if (const auto* panel = qobject_cast<const TStatusPanel*>(AControl)) {
        const QRect area = panel->contentsRect();
        if (metrics.horizontalAdvance(panel->text()) <= area.width())
            return metrics.height() <= area.height() ? QString() : QStringLiteral("too low");
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, area.width(), 1 << 20), TStatusPanel::WrapFlags,
                                                   panel->text());
        return area.height() >= 2 * metrics.height() && wrapped.height() <= area.height()
                   ? QString()
                   : QStringLiteral("\"%1\" in %2 x %3").arg(panel->text()).arg(area.width()).arg(area.height());
    }
    if (const auto* label = qobject_cast<const QLabel*>(AControl)) {
        const QString text = RemoveAmpersand(label->text());
        const QRect area = label->contentsRect();
        // A label needs both its text width and one line's height inside its contents rectangle.
        if (metrics.horizontalAdvance(text) > area.width() || metrics.height() > area.height())
            return QStringLiteral("\"%1\" in %2 x %3").arg(text).arg(area.width()).arg(area.height());
        return QString();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(AControl)) {
        const QString text = RemoveAmpersand(button->text());
        // A button is measured against its whole width, not its contents rectangle. It uses >=, so
        // the text must be strictly narrower than the button.
        if (metrics.horizontalAdvance(text) >= button->width() || metrics.height() > button->height())
            return QStringLiteral("\"%1\" in %2 x %3").arg(text).arg(button->width()).arg(button->height());
        return QString();
    }
    if (qobject_cast<const QCheckBox*>(AControl) || qobject_cast<const QComboBox*>(AControl)) {
        // Check boxes and combo boxes are compared by their own size hint, which takes in the
        // indicator or arrow beside the text.
        const QSize hint = AControl->sizeHint();
        if (hint.width() > AControl->width())
            return QStringLiteral("needs %1, has %2").arg(hint.width()).arg(AControl->width());
        return metrics.height() <= AControl->height() ? QString() : QStringLiteral("too low");
    }
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(AControl)) {
        // The spin box's text must fit the contents rectangle of its inner line edit. Without such
        // an edit, only the height is checked.
        const QLineEdit* edit = spin->findChild<QLineEdit*>();
        const int needed = metrics.horizontalAdvance(spin->text());
        if (edit && needed > edit->contentsRect().width())
            return QStringLiteral("\"%1\" in %2").arg(spin->text()).arg(edit->contentsRect().width());
        return metrics.height() <= AControl->height() ? QString() : QStringLiteral("too low");
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(AControl)) {
        // A field of fixed form (the time) shows its whole text; a free text may scroll.
        if (edit->maxLength() <= 8 && metrics.horizontalAdvance(edit->text()) > edit->contentsRect().width())
            return QStringLiteral("\"%1\" in %2").arg(edit->text()).arg(edit->contentsRect().width());
        return metrics.height() <= AControl->height() ? QString() : QStringLiteral("too low");
    }
    if (const auto* tree = qobject_cast<const QTreeWidget*>(AControl)) {
        // A list may scroll, but its columns show what they hold.
        for (int i = 0; i + 1 < tree->columnCount(); ++i) {
            // The needed width is the larger of the header's text hint and the widest content
            // hint. The cast to QAbstractItemView reaches the public virtual sizeHintForColumn,
            // which dispatches to the tree's own version.
            const int needed = std::max(tree->header()->sectionSizeHint(i),
                                        static_cast<const QAbstractItemView*>(tree)->sizeHintForColumn(i));
            if (tree->columnWidth(i) < needed)
                return QStringLiteral("column %1 needs %2, has %3").arg(i).arg(needed).arg(tree->columnWidth(i));
        }
        return QString();
    }
    // Any other kind of widget passes.
    return QString();
}

// The window lies within the screen's work area, and every control in it shows whole.
void ExpectFits(QWidget* AWindow, int APointSize)
{
    SCOPED_TRACE(QStringLiteral("%1 at %2 pt").arg(AWindow->windowTitle()).arg(APointSize).toStdString());
    // frameGeometry includes the window decoration, so the frame as well as the client area must
    // lie in the work area.
    const QRect work = AWindow->screen()->availableGeometry();
    EXPECT_TRUE(work.contains(AWindow->frameGeometry()))
        << "frame " << AWindow->frameGeometry().x() << "," << AWindow->frameGeometry().y() << " "
        << AWindow->frameGeometry().width() << " x " << AWindow->frameGeometry().height();
    for (QWidget* control : AWindow->findChildren<QWidget*>()) {
        // Controls that are hidden within the window, inner parts and child windows such as
        // dialogs parented to the window are not checked here.
        if (!control->isVisibleTo(AWindow) || !IsUserControl(control, AWindow) || control->isWindow())
            continue;
        // Falls back to the class name, so a failure still names the control.
        const QString name = control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                                              : control->objectName();
        SCOPED_TRACE(QStringLiteral("%1 \"%2\"").arg(name, control->accessibleName()).toStdString());
        // mapTo gives the control's top-left corner in window coordinates; with the control's
        // size, this rectangle must lie inside the window's own rect.
        const QRect inWindow(control->mapTo(AWindow, QPoint(0, 0)), control->size());
        EXPECT_TRUE(AWindow->rect().contains(inWindow))
            << "at " << inWindow.x() << "," << inWindow.y() << " " << inWindow.width() << " x " << inWindow.height()
            << " in " << AWindow->width() << " x " << AWindow->height();
        const QString cut = CutText(control);
        EXPECT_TRUE(cut.isEmpty()) << cut.toStdString();
    }
}

// The screen as a user sees it: the main window and the dialog over it, each where it lies.
void WriteScreenshot(const QString& AName, const QList<QWidget*>& AWindows)
{
    QImage screen(kScreen, QImage::Format_RGB32);
    screen.fill(QColor(40, 60, 90));
    QPainter painter(&screen);
    for (QWidget* window : AWindows) {
        // grab() captures only the client area, so a dark rectangle over the frame geometry marks
        // the decoration. Windows later in the list are painted over earlier ones.
        painter.fillRect(window->frameGeometry(), QColor(20, 20, 20));
        painter.drawPixmap(window->geometry().topLeft(), window->grab());
    }
    painter.end();
    // The macro is a string literal, joined at compile time with "/%1.png"; mkpath creates the
    // folder if it is missing.
    QDir().mkpath(QStringLiteral(TICKORA_SCREENSHOT_DIR));
    EXPECT_TRUE(screen.save(QStringLiteral(TICKORA_SCREENSHOT_DIR "/%1.png").arg(AName)));
}

// Each window in German and in English, whose texts have other lengths.
enum class TFitLanguage { German, English };

// Lets googletest print the language by name in failure messages and traces.
void PrintTo(TFitLanguage ALanguage, std::ostream* AOut)
{
    *AOut << (ALanguage == TFitLanguage::English ? "English" : "German");
}

class WindowFit : public MainWindowTest, public testing::WithParamInterface<std::tuple<TFitLanguage, int>> {
protected:
    // The translation is installed before the settings are written and the window starts, so the
    // window is built in the chosen language. The font size is verified only after Start.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), kScreen)
            << "the offscreen platform is given a 1280 x 1024 screen by this test's environment";
        if (English()) {
            Translation = std::make_unique<TProgramTranslation>(TUiLocale{QStringLiteral("en"), QStringLiteral("en_US")});
            ASSERT_EQ(UiLocale().Language, "en") << "the translation was not found beside the test program";
            // Installs the translation of Qt's own texts too, such as the standard buttons, so
            // they are English as well.
            Translation->InstallQtTexts();
        }
        WriteSettings(SettingsWithFontSize(PointSize()));
        Start();
        // Confirms that the FontSize from the settings took effect, so the test really measures at
        // the intended size.
        ASSERT_EQ(Window->Look().MainFont.Font.pointSize(), PointSize());
    }

    bool English() const { return std::get<0>(GetParam()) == TFitLanguage::English; }
    int PointSize() const { return std::get<1>(GetParam()); }

    // True for 12, 28 and 35 pt; at the other sizes only the checks run.
    bool Shot() const { return std::find(kShotSizes.begin(), kShotSizes.end(), PointSize()) != kShotSizes.end(); }

    // The screenshot's name: "Ruhezeit-28pt", in English "Ruhezeit-28pt-en".
    QString ShotName(const char* AName) const
    {
        return QStringLiteral("%1-%2pt%3").arg(QLatin1String(AName)).arg(PointSize()).arg(English() ? "-en" : "");
    }

    // Shows the dialog as the program does, checks it and draws it.
    void Check(QDialog& ADialog, const char* AName)
    {
        // Waiting for exposure and then processing events lets pending layout and resize events
        // run before anything is measured.
        ADialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ADialog));
        QApplication::processEvents();
        ExpectFits(&ADialog, PointSize());
        if (Shot())
            WriteScreenshot(ShotName(AName), {Window.get(), &ADialog});
    }
};

TEST_P(WindowFit, TheMainWindow)
{
    QApplication::processEvents();
    ExpectFits(Window.get(), PointSize());
    // In a small font the columns share the width as they always did, with nothing to scroll.
    if (PointSize() <= 12) {
        EXPECT_FALSE(Window->LvZeitplan->horizontalScrollBar()->isVisible());
    }
    if (Shot())
        WriteScreenshot(ShotName("Hauptfenster"), {Window.get()});
}

// Timers running: their list below the schedule shows whole rows, and the schedule keeps its room.
TEST_P(WindowFit, TheMainWindowWithTimersRunning)
{
    // 3 * 3600 + 59 * 60 + 59 = 14399 s, i.e. 3 h 59 min 59 s. The names go through fromUtf8 for
    // the umlaut, and every start must report Done.
    for (const char* name : {"Tee", "Ei", "Pizza", "Wäsche aufhängen"})
        ASSERT_TRUE(Window->Runner().StartTimer(3 * 3600 + 59 * 60 + 59, QString::fromUtf8(name), QString()).Done);
    QApplication::processEvents();
    ExpectFits(Window.get(), PointSize());
    ASSERT_TRUE(Window->LvKurzzeitwecker->isVisible());
    // The first row's height is the unit for the checks on how many rows show.
    const int row = Window->LvKurzzeitwecker->sizeHintForRow(0);
    EXPECT_GE(Window->LvKurzzeitwecker->viewport()->height(), row) << "at least one whole row shows";
    EXPECT_GE(Window->LvZeitplan->height(), Window->LvKurzzeitwecker->height()) << "the schedule keeps its room";
    if (PointSize() <= 12) {
        EXPECT_GE(Window->LvKurzzeitwecker->viewport()->height(), 3 * row) << "three rows before it scrolls";
        // The text of the first row, column 0, must fit the viewport's width.
        const QString text = Window->LvKurzzeitwecker->model()->index(0, 0).data().toString();
        EXPECT_LE(Window->LvKurzzeitwecker->fontMetrics().horizontalAdvance(text),
                  Window->LvKurzzeitwecker->viewport()->width())
            << "a row's text shows whole: " << text.toStdString();
    }
    if (Shot())
        WriteScreenshot(ShotName("Kurzzeitwecker-Liste"), {Window.get()});
}

TEST_P(WindowFit, TheTimerDialog)
{
    TKurzzeitweckerDlg dialog(Window.get(), Window->Look(), Window->Runner().Plan().GetSounds());
    Check(dialog, "Kurzzeitwecker");
}

TEST_P(WindowFit, TheEntryDialog)
{
    // TZeitDlg serves two dialogs: zsNeu here, zsSounds in the next test.
    TZeitDlg dialog(Window.get(), TZeitUndSounds::zsNeu, Window->Runner().Plan().GetSounds(), Window->Look(), nullptr);
    Check(dialog, "Eintrag");
}

TEST_P(WindowFit, TheStandardSoundDialog)
{
    TZeitDlg dialog(Window.get(), TZeitUndSounds::zsSounds, Window->Runner().Plan().GetSounds(), Window->Look(),
                    nullptr);
    Check(dialog, "Standardsound");
}

TEST_P(WindowFit, TheVolumeDialog)
{
    TVolumeDlg dialog(Window.get(), Window->Runner().Plan().Sound(), Window->Look(), nullptr);
    Check(dialog, "Lautstaerke");
}

TEST_P(WindowFit, TheFontDialog)
{
    TBackFontDlg dialog(Window.get(), Window->Look().BackColor, Window->Look().MainFont, nullptr);
    Check(dialog, "Schrift");
}

TEST_P(WindowFit, TheQuietHoursDialog)
{
    TRuhezeitDlg dialog(Window.get(), Window->Look());
    Check(dialog, "Ruhezeit");
}

// German keeps its tests' names ("12pt"); English ones are "English12pt".
INSTANTIATE_TEST_SUITE_P(PointSizes, WindowFit,
                         testing::Combine(testing::Values(TFitLanguage::German, TFitLanguage::English),
                                          testing::ValuesIn(kPointSizes)),
                         [](const testing::TestParamInfo<std::tuple<TFitLanguage, int>>& AInfo) {
                             // For 12 pt this gives "12pt" in German and "English12pt" in English.
                             const bool english = std::get<0>(AInfo.param) == TFitLanguage::English;
                             return (english ? "English" : "") + std::to_string(std::get<1>(AInfo.param)) + "pt";
                         });

// A size kept from a larger screen: the window opens within the work area all the same.
TEST_F(MainWindowTest, AStoredSizeLargerThanTheScreenIsBoundedByTheWorkArea)
{
    // 3000 x 2000 is larger than the 1280 x 1024 screen in both directions.
    WriteSettings("[MainForm]\r\nWidth=3000\r\nHeight=2000\r\nFontSize=28\r\n");
    Start();
    QApplication::processEvents();
    EXPECT_TRUE(Window->screen()->availableGeometry().contains(Window->frameGeometry()));
}

} // namespace
