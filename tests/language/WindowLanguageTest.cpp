#include "Accelerators.h"
#include "MainWindowFixture.h"
#include "TestEnvironment.h"

#include "common/TextHelpers.h"
#include "dialogs/KurzzeitweckerDlgC.h"
#include "dialogs/LxBackFontDlg.h"
#include "dialogs/RuhezeitDlgC.h"
#include "dialogs/VolumeDlgC.h"
#include "dialogs/ZeitDlgC.h"
#include "mainwindow/ProgramLanguage.h"
#include "schedule/Plan.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSystemTrayIcon>
#include <QTest>

#include <gtest/gtest-spi.h>

#include <algorithm>
#include <map>
#include <set>
#include <memory>

namespace {

// A text the window shows or gives the screen reader, and where: the control (its objectName, or
// its class and place among its siblings) and what of it ("text", "accessible name" ...).
struct TShownText {
    QString Control;
    QString Kind;
    QString Text;
};

struct TWindowTexts {
    std::vector<TShownText> Texts;
    // The controls whose &-keys compete: each menu's items; the window's own controls together
    // with its menu bar's titles (all of them answer Alt+letter).
    std::map<QString, std::vector<TShownText>> AcceleratorGroups;
    // Controls the user can tab to that have no accessible name.
    std::vector<QString> Unnamed;
};

// Texts that read the same in German and English.
bool SameInBothLanguages(const QString& AText)
{
    static const QStringList words{"Tickora", "Tickora V1.01", "OK", "System", "Homepage...", "Deutsch",
                                   "English", "Sound", "Name"};
    QString plain = RemoveAmpersand(AText).trimmed();
    if (plain.endsWith(u':'))
        plain.chop(1);
    // Digits, times, sizes and signs: "07:30", "50%", "5-35", "*".
    static const QRegularExpression figures(QStringLiteral("^[\\d\\s:.,%*()+-]*$"));
    return words.contains(plain) || figures.match(plain).hasMatch();
}

// A control's part of its name: its objectName, else its class and its place among the siblings
// of that class.
QString OwnName(const QObject* AControl)
{
    if (!AControl->objectName().isEmpty())
        return AControl->objectName();
    const QString className = QString::fromLatin1(AControl->metaObject()->className());
    int place = 0;
    if (const QObject* parent = AControl->parent()) {
        for (const QObject* sibling : parent->children()) {
            if (sibling == AControl)
                break;
            if (sibling->metaObject() == AControl->metaObject())
                ++place;
        }
    }
    return QStringLiteral("%1#%2").arg(className).arg(place);
}

QString ControlName(const QWidget* AControl, const QWidget* AWindow)
{
    QStringList path;
    for (const QWidget* w = AControl; w && w != AWindow; w = w->parentWidget())
        path.prepend(OwnName(w));
    return path.join(u'/');
}

// A part of a control rather than a control (a list's viewport and scroll bars, a spin box's or
// combo box's editor), or a menu, which is walked on its own.
bool IsPartOrMenu(const QWidget* AControl, const QWidget* AWindow)
{
    for (const QWidget* w = AControl; w && w != AWindow; w = w->parentWidget()) {
        if (qobject_cast<const QMenu*>(w) || qobject_cast<const QMenuBar*>(w))
            return true;
        if (w == AControl)
            continue;
        if (qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
            || qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w))
            return true;
    }
    return false;
}

class TTextCollector {
public:
    TWindowTexts Result;

    void Window(QWidget* AWindow)
    {
        const QString own = QStringLiteral("(window)");
        Add(own, "window title", AWindow->windowTitle());
        if (auto* main = qobject_cast<QMainWindow*>(AWindow)) {
            for (QAction* action : main->menuBar()->actions()) {
                if (action->menu()) {
                    Add(action->menu()->objectName(), "menu title", action->text());
                    Result.AcceleratorGroups[own].push_back({action->menu()->objectName(), "menu title", action->text()});
                    Menu(action->menu());
                }
            }
        }
        for (QWidget* control : AWindow->findChildren<QWidget*>()) {
            if (control->isWindow() || IsPartOrMenu(control, AWindow))
                continue;
            Control(control, AWindow, own);
        }
    }

    void Menu(const QMenu* AMenu)
    {
        const QString menu = AMenu->objectName();
        for (QAction* action : AMenu->actions()) {
            if (action->isSeparator())
                continue;
            const QString item = action->menu() ? action->menu()->objectName() : OwnName(action);
            Add(menu + u'/' + item, "menu item", action->text());
            Result.AcceleratorGroups[menu].push_back({item, "menu item", action->text()});
            if (action->menu())
                Menu(action->menu());
        }
    }

    void Add(const QString& AControl, const char* AKind, const QString& AText)
    {
        if (!AText.isEmpty())
            Result.Texts.push_back({AControl, QString::fromLatin1(AKind), AText});
    }

private:
    void Control(QWidget* AControl, QWidget* AWindow, const QString& AGroup)
    {
        const QString name = ControlName(AControl, AWindow);
        QString shown;
        if (auto* label = qobject_cast<QLabel*>(AControl))
            shown = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(AControl))
            shown = button->text();
        else if (auto* group = qobject_cast<QGroupBox*>(AControl))
            shown = group->title();
        else if (auto* edit = qobject_cast<QLineEdit*>(AControl))
            Add(name, "placeholder", edit->placeholderText());
        Add(name, "text", shown);
        if (!Accelerator(shown).isNull())
            Result.AcceleratorGroups[AGroup].push_back({name, "text", shown});

        if (auto* view = qobject_cast<QAbstractItemView*>(AControl); view && view->model()) {
            for (int column = 0; column < view->model()->columnCount(); ++column)
                Add(name, QStringLiteral("column %1").arg(column).toLatin1().constData(),
                    view->model()->headerData(column, Qt::Horizontal).toString());
        }
        Add(name, "tooltip", AControl->toolTip());

        if (qobject_cast<QHeaderView*>(AControl))
            return;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(AControl);
        if (!accessible)
            return;
        const QString accessibleName = accessible->text(QAccessible::Name);
        Add(name, "accessible name", accessibleName);
        Add(name, "accessible description", accessible->text(QAccessible::Description));
        if ((AControl->focusPolicy() & Qt::TabFocus) && AControl->isVisibleTo(AWindow)
            && accessibleName.trimmed().isEmpty())
            Result.Unnamed.push_back(name);
        // Parts a control presents itself (the time field's hours and minutes); a list's rows and
        // cells are the user's data, not texts of the window.
        if (!qobject_cast<QAbstractItemView*>(AControl) && !qobject_cast<QComboBox*>(AControl))
            AccessibleParts(accessible, name);
    }

    void AccessibleParts(QAccessibleInterface* AParent, const QString& AName)
    {
        for (int i = 0; i < AParent->childCount(); ++i) {
            QAccessibleInterface* part = AParent->child(i);
            if (!part || !part->isValid() || qobject_cast<QWidget*>(part->object()))
                continue;
            const QString name = QStringLiteral("%1/part %2").arg(AName).arg(i);
            Add(name, "accessible name", part->text(QAccessible::Name));
            Add(name, "accessible description", part->text(QAccessible::Description));
            AccessibleParts(part, name);
        }
    }
};

// One window to walk: how to open it over the main window and hand it to the collector.
struct TWindowCase {
    const char* Name;
    std::function<TWindowTexts(TForm1_SP&)> Walk;
};

void PrintTo(const TWindowCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

template <typename TDialog, typename... TArgs>
TWindowTexts WalkDialog(TArgs&&... AArgs)
{
    TDialog dialog(std::forward<TArgs>(AArgs)...);
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QApplication::processEvents();
    TTextCollector collector;
    collector.Window(&dialog);
    return collector.Result;
}

const TWindowCase kWindows[] = {
    {"MainWindow",
     [](TForm1_SP& AWindow) {
         TTextCollector collector;
         collector.Window(&AWindow);
         return collector.Result;
     }},
    {"MainWindowMenus",
     [](TForm1_SP& AWindow) {
         TTextCollector collector;
         for (QAction* action : AWindow.menuBar()->actions()) {
             collector.Add(action->menu()->objectName(), "menu title", action->text());
             collector.Menu(action->menu());
         }
         collector.Menu(AWindow.PM_LvZeitplan);
         return collector.Result;
     }},
    {"TrayMenu",
     [](TForm1_SP& AWindow) {
         TTextCollector collector;
         collector.Menu(AWindow.PM_Cti);
         if (AWindow.Cti)
             collector.Add("Cti", "tooltip", AWindow.Cti->toolTip());
         return collector.Result;
     }},
    {"EntryDialog",
     [](TForm1_SP& AWindow) {
         return WalkDialog<TZeitDlg>(&AWindow, TZeitUndSounds::zsNeu, AWindow.Runner().Plan().GetSounds(),
                                     AWindow.Look(), nullptr);
     }},
    {"EditEntryDialog",
     [](TForm1_SP& AWindow) {
         return WalkDialog<TZeitDlg>(&AWindow, TZeitUndSounds::zsBearbeiten, AWindow.Runner().Plan().GetSounds(),
                                     AWindow.Look(), nullptr);
     }},
    {"StandardSoundDialog",
     [](TForm1_SP& AWindow) {
         return WalkDialog<TZeitDlg>(&AWindow, TZeitUndSounds::zsSounds, AWindow.Runner().Plan().GetSounds(),
                                     AWindow.Look(), nullptr);
     }},
    {"TimerDialog",
     [](TForm1_SP& AWindow) {
         return WalkDialog<TKurzzeitweckerDlg>(&AWindow, AWindow.Look(), AWindow.Runner().Plan().GetSounds());
     }},
    {"VolumeDialog",
     [](TForm1_SP& AWindow) {
         return WalkDialog<TVolumeDlg>(&AWindow, AWindow.Runner().Plan().Sound(), AWindow.Look(), nullptr);
     }},
    {"FontDialog",
     [](TForm1_SP& AWindow) {
         return WalkDialog<TBackFontDlg>(&AWindow, AWindow.Look().BackColor, AWindow.Look().MainFont, nullptr);
     }},
    {"QuietHoursDialog", [](TForm1_SP& AWindow) { return WalkDialog<TRuhezeitDlg>(&AWindow, AWindow.Look()); }},
};

std::string Quoted(const QString& AText)
{
    return "\"" + AText.toStdString() + "\"";
}

void ExpectUniqueAccelerators(const char* AWindow, const char* ALanguage, const TWindowTexts& ATexts)
{
    for (const auto& [group, items] : ATexts.AcceleratorGroups) {
        std::map<QChar, const TShownText*> taken;
        for (const TShownText& item : items) {
            const QChar key = Accelerator(item.Text);
            if (key.isNull())
                continue;
            if (auto other = taken.find(key); other != taken.end())
                ADD_FAILURE() << AWindow << " in " << ALanguage << ", " << group.toStdString() << ": "
                              << item.Control.toStdString() << " " << Quoted(item.Text) << " and "
                              << other->second->Control.toStdString() << " " << Quoted(other->second->Text)
                              << " share &" << QString(key).toStdString();
            else
                taken.emplace(key, &item);
        }
    }
}

void ExpectNamed(const char* AWindow, const char* ALanguage, const TWindowTexts& ATexts)
{
    for (const QString& control : ATexts.Unnamed)
        ADD_FAILURE() << AWindow << " in " << ALanguage << ": " << control.toStdString()
                      << " takes the focus but has no accessible name";
}

// Each German text has an English one at the same place that differs from it, but for the words
// that read alike.
void ExpectTranslated(const char* AWindow, const TWindowTexts& AGerman, const TWindowTexts& AEnglish)
{
    std::map<std::pair<QString, QString>, QString> english;
    for (const TShownText& text : AEnglish.Texts)
        english[{text.Control, text.Kind}] = text.Text;
    for (const TShownText& german : AGerman.Texts) {
        const auto found = english.find({german.Control, german.Kind});
        if (found == english.end())
            ADD_FAILURE() << AWindow << ": " << german.Control.toStdString() << " " << german.Kind.toStdString()
                          << " " << Quoted(german.Text) << " has no English text";
        else if (found->second == german.Text && !SameInBothLanguages(german.Text))
            ADD_FAILURE() << AWindow << ": " << german.Control.toStdString() << " " << german.Kind.toStdString()
                          << " left German: " << Quoted(german.Text);
    }
}

// A made-up dialog with each fault the walk is to find, in German and in its "English" form.
struct TFaultyDialog {
    explicit TFaultyDialog(bool AEnglish)
    {
        auto* layout = new QVBoxLayout(&Dialog);
        Dialog.setWindowTitle(AEnglish ? "Settings" : "Einstellungen");
        auto* label = new QLabel(AEnglish ? "&Level:" : "&Lautstärke:", &Dialog);
        label->setBuddy(new QSpinBox(&Dialog));
        layout->addWidget(label);
        layout->addWidget(label->buddy());
        layout->addWidget(new QListWidget(&Dialog)); // no label names it
        auto* keep = new QPushButton("&Behalten", &Dialog); // its text left German
        keep->setObjectName("BtnBehalten");
        keep->setAccessibleName(AEnglish ? "Keep" : "Behalten");
        layout->addWidget(keep);
        layout->addWidget(new QPushButton(AEnglish ? "&Leave" : "&Abbrechen", &Dialog)); // &L twice in English
        layout->addWidget(new QPushButton("OK", &Dialog));
    }
    QDialog Dialog;
};

TWindowTexts WalkFaulty(bool AEnglish)
{
    TFaultyDialog faulty(AEnglish);
    faulty.Dialog.show();
    TTextCollector collector;
    collector.Window(&faulty.Dialog);
    return collector.Result;
}

// The checks find what they are for, and name the window, the control and the text.
TEST(WindowLanguageChecks, FindALeftGermanTextAClashAndAnUnnamedControl)
{
    const TWindowTexts german = WalkFaulty(false);
    const TWindowTexts english = WalkFaulty(true);
    EXPECT_NONFATAL_FAILURE(ExpectTranslated("Faulty", german, english), "Faulty: BtnBehalten text left German: \"&Behalten\"");
    EXPECT_NONFATAL_FAILURE(ExpectUniqueAccelerators("Faulty", "English", english),
                            "Faulty in English, (window): QPushButton#1 \"&Leave\" and QLabel#0 \"&Level:\" share &l");
    EXPECT_NONFATAL_FAILURE(ExpectNamed("Faulty", "German", german),
                            "Faulty in German: QListWidget#0 takes the focus but has no accessible name");
    // German alone is clean.
    ExpectUniqueAccelerators("Faulty", "German", german);
}

// The main window; a test may install the English translation, which is taken out again after it.
class InBothLanguages : public MainWindowTest {
protected:
    void InstallEnglish()
    {
        Translation = std::make_unique<TProgramTranslation>(TUiLocale{QStringLiteral("en"), QStringLiteral("en_US")});
        ASSERT_EQ(UiLocale().Language, "en") << "the translation was not found beside the test program";
    }

    // The window as a user meets it: a schedule, a countdown timer running (its list shows).
    TWindowTexts Walk(const TWindowCase& AWindow)
    {
        WriteSettings("[Zeitplan]\r\nItem1=1 | 07:30 | Kuckucksuhr.wav\r\n"
                      "[Zeitplan-Zusatz]\r\nEintrag1=07:30 | Kuckucksuhr.wav | Mo,Di,Mi,Do,Fr | Tabletten\r\n");
        Start();
        EXPECT_TRUE(Window->Runner().StartTimer(600, QStringLiteral("Tee"), QString()).Done);
        QApplication::processEvents();
        TWindowTexts texts = AWindow.Walk(*Window);
        Destroy();
        return texts;
    }
};

class WindowLanguage : public InBothLanguages, public testing::WithParamInterface<TWindowCase> {
protected:
    TWindowTexts Walk() { return InBothLanguages::Walk(GetParam()); }
};

TEST_P(WindowLanguage, IsEnglishInEnglishWithUniqueAcceleratorsAndNamedControls)
{
    const char* window = GetParam().Name;
    const TWindowTexts german = Walk();
    InstallEnglish();
    Translation->InstallQtTexts();
    const TWindowTexts english = Walk();

    ASSERT_FALSE(german.Texts.empty()) << window << " shows no text";
    ExpectTranslated(window, german, english);
    ExpectUniqueAccelerators(window, "German", german);
    ExpectUniqueAccelerators(window, "English", english);
    ExpectNamed(window, "German", german);
    ExpectNamed(window, "English", english);
}

// A text as read: its lines joined, its runs of blanks one blank.
QString Flowing(const QString& AText)
{
    return AText.simplified();
}

// The help text and the keys list of each language name every item of the main window's menus as
// the window in that language shows it, so that a user finds in them what the menu says.
TEST_F(InBothLanguages, TheHelpTextsNameEveryMenuItemAsTheMenusInTheirLanguageSayIt)
{
    struct Case {
        bool English;
        std::vector<const char*> Files;
    };
    const Case cases[] = {{false, {"Tickora-Hilfe.txt", "Kurztasten.txt"}},
                          {true, {"Tickora-Hilfe.en.txt", "Kurztasten.en.txt"}}};
    for (const Case& c : cases) {
        if (c.English) {
            Translation = std::make_unique<TProgramTranslation>(TUiLocale{QStringLiteral("en"), QStringLiteral("en_US")});
            ASSERT_EQ(UiLocale().Language, "en") << "the translation was not found beside the test program";
        }
        Create();
        TTextCollector collector;
        for (QAction* action : Window->menuBar()->actions()) {
            collector.Add(action->menu()->objectName(), "menu title", action->text());
            collector.Menu(action->menu());
        }
        collector.Menu(Window->PM_LvZeitplan);
        Destroy();
        for (const char* name : c.Files) {
            QFile file(TestEnvironment::ProgramFolder() + "/" + name);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
            const QString text = Flowing(QString::fromUtf8(file.readAll()));
            for (const TShownText& item : collector.Result.Texts) {
                const QString shown = Flowing(RemoveAmpersand(item.Text));
                EXPECT_TRUE(text.contains(shown)) << name << " does not name " << item.Control.toStdString() << " "
                                                  << Quoted(shown);
            }
        }
    }
}

// A keys list's entries: the keys (the first column) and what they do (the rest of the line and
// the indented lines after it), read as flowing text.
std::vector<std::pair<QString, QString>> KeyEntries(const QString& AText)
{
    constexpr qsizetype kKeyColumn = 20;
    std::vector<std::pair<QString, QString>> entries;
    for (const QString& line : AText.split(u'\n')) {
        if (line.trimmed().isEmpty())
            continue;
        if (!line.front().isSpace())
            entries.push_back({line.left(kKeyColumn).trimmed(), Flowing(line.mid(kKeyColumn))});
        else if (!entries.empty())
            entries.back().second = Flowing(entries.back().second + u' ' + line);
    }
    return entries;
}

// Each keys list names the Alt letter of every button, field and check box of the main window
// and the dialogs beside the name the window in its language gives it: "Alt+W  Werktage: ...",
// "Alt+W  Weekdays: ...".
TEST_F(InBothLanguages, EachKeysListNamesTheAltLettersOfTheWindowsAsTheyShowThem)
{
    const std::set<std::string> windows{"MainWindow",  "EntryDialog", "TimerDialog",
                                        "VolumeDialog", "FontDialog",  "QuietHoursDialog"};
    for (const char* name : {"Kurztasten.txt", "Kurztasten.en.txt"}) {
        if (QString::fromLatin1(name).endsWith(".en.txt"))
            InstallEnglish();
        QFile file(TestEnvironment::ProgramFolder() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const auto entries = KeyEntries(QString::fromUtf8(file.readAll()));
        for (const TWindowCase& window : kWindows) {
            if (!windows.contains(window.Name))
                continue;
            const TWindowTexts texts = Walk(window);
            for (const TShownText& control : texts.AcceleratorGroups.at(QStringLiteral("(window)"))) {
                if (control.Kind != "text")
                    continue;
                const QRegularExpression keys(QStringLiteral("\\bAlt\\+%1\\b")
                                                  .arg(QRegularExpression::escape(Accelerator(control.Text).toUpper())));
                QString shown = Flowing(RemoveAmpersand(control.Text));
                if (shown.endsWith(u':'))
                    shown.chop(1);
                const bool named = std::any_of(entries.begin(), entries.end(), [&](const auto& AEntry) {
                    return keys.match(AEntry.first).hasMatch() && AEntry.second.contains(shown);
                });
                EXPECT_TRUE(named) << name << " has no entry " << keys.pattern().toStdString() << " naming "
                                   << Quoted(shown) << " (" << window.Name << ", " << control.Control.toStdString()
                                   << ")";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowLanguage, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<TWindowCase>& AInfo) { return std::string(AInfo.param.Name); });

} // namespace
