/*
 * Checks that every dialog of the program reads fully in English once the English translation is
 * loaded. Each case in kDialogs opens one dialog through the DialogsInEnglish fixture: first in
 * the default German, then again in English. DialogTexts collects the texts of both runs under
 * matching keys, ExpectUniqueAccelerators checks the Alt keys, and CutText with IsOwnControl finds
 * captions that do not fit. Further tests check the dialogs' messages in both languages and what
 * the font dialog speaks.
 */
#include "Accelerators.h"
#include "TestEnvironment.h"
#include "VolumeFontTestSupport.h"

#include "common/TextHelpers.h"
#include "dialogs/DatePicker.h"
#include "dialogs/FontSizeEdit.h"
#include "dialogs/KurzzeitweckerDlgC.h"
#include "dialogs/LxBackFontDlg.h"
#include "dialogs/LxTimePicker.h"
#include "dialogs/OneLineEdit.h"
#include "dialogs/ProgramLook.h"
#include "dialogs/RuhezeitDlgC.h"
#include "dialogs/VolumeDlgC.h"
#include "dialogs/VolumeEdit.h"
#include "dialogs/ZeitDlgC.h"
#include "schedule/ProgramValues.h"
#include "schedule/Sounds.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>

namespace {

// Every text the dialog shows or gives a screen reader, by where it stands: the title, each
// control's caption, unit, list entries and headings, its accessible name and description, the
// names of the time and date fields' segments, and its menus' entries. Controls in ASkipped are
// left out.
QMap<QString, QString> DialogTexts(QDialog& ADialog, const QList<QWidget*>& ASkipped = {})
{
    // Keyed by position, class and object name, so the German and the English run of the same
    // dialog produce the same keys as long as both build the same controls in the same order.
    QMap<QString, QString> texts;
    texts.insert(QStringLiteral("title"), ADialog.windowTitle());
    int index = 0;
    for (QWidget* control : ADialog.findChildren<QWidget*>()) {
        // The index is taken before the skip test, so a skipped control still uses up its number
        // and the keys of the controls after it stay the same in both languages.
        const QString key = QStringLiteral("%1 %2 %3")
                                .arg(index++)
                                .arg(QLatin1String(control->metaObject()->className()), control->objectName());
        if (ASkipped.contains(control))
            continue;
        const auto add = [&](const QString& AWhat, const QString& AText) {
            // Empty texts are left out, so a text that is empty in one language only shows up as a
            // key missing from one map.
            if (!AText.isEmpty())
                texts.insert(key + QLatin1Char(' ') + AWhat, AText);
        };
        if (auto* label = qobject_cast<QLabel*>(control))
            add(QStringLiteral("caption"), label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            add(QStringLiteral("caption"), button->text());
        if (auto* spin = qobject_cast<QSpinBox*>(control))
            add(QStringLiteral("unit"), spin->suffix());
        if (auto* list = qobject_cast<QComboBox*>(control))
            for (int i = 0; i < list->count(); ++i)
                add(QStringLiteral("entry %1").arg(i), list->itemText(i));
        if (auto* tree = qobject_cast<QTreeWidget*>(control))
            add(QStringLiteral("heading"), tree->headerItem()->text(0));
        add(QStringLiteral("name"), control->accessibleName());
        add(QStringLiteral("description"), control->accessibleDescription());
        // Time and date fields expose their hour, minute or day parts as accessible children, and
        // each child's name is a text of its own.
        if (qobject_cast<TTimePicker*>(control) || qobject_cast<TDatePicker*>(control)) {
            QAccessibleInterface* field = QAccessible::queryAccessibleInterface(control);
            for (int i = 0; field && i < field->childCount(); ++i)
                add(QStringLiteral("segment %1").arg(i), field->child(i)->text(QAccessible::Name));
        }
    }
    // Actions get their own numbering, counted only over actions that have text.
    index = 0;
    for (QAction* action : ADialog.findChildren<QAction*>())
        if (!action->text().isEmpty())
            texts.insert(QStringLiteral("action %1").arg(index++), action->text());
    return texts;
}

// No two controls of the dialog a user sees, nor two entries of one of its menus, share an
// accelerator.
void ExpectUniqueAccelerators(QDialog& ADialog)
{
    // Maps each accelerator letter already seen to the text that claimed it, for the failure
    // message.
    QMap<QChar, QString> taken;
    for (QWidget* control : ADialog.findChildren<QWidget*>()) {
        // Hidden controls and tool buttons are never checked, so their captions may reuse a
        // letter.
        if (!control->isVisibleTo(&ADialog) || qobject_cast<QToolButton*>(control))
            continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(control))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            text = button->text();
        // A null character means the text has no accelerator.
        const QChar key = Accelerator(text);
        if (key.isNull())
            continue;
        EXPECT_FALSE(taken.contains(key)) << ADialog.windowTitle().toStdString() << ": \"" << text.toStdString()
                                          << "\" and \"" << taken.value(key).toStdString() << "\" share &"
                                          << QString(key).toStdString();
        taken.insert(key, text);
    }
    // Each menu is checked on its own: entries of different menus, or a menu entry and a dialog
    // control, may share a letter.
    for (QMenu* menu : ADialog.findChildren<QMenu*>()) {
        QMap<QChar, QString> inMenu;
        for (QAction* action : menu->actions()) {
            const QChar key = Accelerator(action->text());
            // Invisible entries are skipped just like hidden controls above.
            if (key.isNull() || !action->isVisible())
                continue;
            EXPECT_FALSE(inMenu.contains(key)) << action->text().toStdString() << " and "
                                               << inMenu.value(key).toStdString();
            inMenu.insert(key, action->text());
        }
    }
}

// Why a control a user works with does not show its text whole, or empty when it does.
QString CutText(QWidget* AControl, QWidget* AWindow)
{
    // The control's rectangle in the window's coordinates; a control partly outside the window is
    // reported before its text is measured.
    const QRect inWindow(AControl->mapTo(AWindow, QPoint(0, 0)), AControl->size());
    if (!AWindow->rect().contains(inWindow))
        return QStringLiteral("outside the window");
    const QFontMetrics metrics(AControl->font());
    if (auto* label = qobject_cast<QLabel*>(AControl)) {
        // The ampersand marks the accelerator and is not drawn, so it is removed before measuring.
        const QString text = RemoveAmpersand(label->text());
        // A label is measured against its contents rectangle, its area without margins, and fails
        // when the text is strictly wider.
        if (metrics.horizontalAdvance(text) > label->contentsRect().width() || metrics.height() > label->height())
            return QStringLiteral("\"%1\" in %2 x %3").arg(text).arg(label->width()).arg(label->height());
    } else if (auto* button = qobject_cast<QPushButton*>(AControl)) {
        const QString text = RemoveAmpersand(button->text());
        // A push button fails even at equal width (>=), since its frame takes some of its width.
        if (metrics.horizontalAdvance(text) >= button->width() || metrics.height() > button->height())
            return QStringLiteral("\"%1\" in %2 x %3").arg(text).arg(button->width()).arg(button->height());
    } else if (qobject_cast<QCheckBox*>(AControl) || qobject_cast<QComboBox*>(AControl)) {
        // Check boxes and combo boxes draw an indicator or an arrow beside the text, so their size
        // hint is compared instead of the bare text width.
        if (AControl->sizeHint().width() > AControl->width() || metrics.height() > AControl->height())
            return QStringLiteral("needs %1, has %2").arg(AControl->sizeHint().width()).arg(AControl->width());
    } else if (auto* spin = qobject_cast<QSpinBox*>(AControl)) {
        // A spin box's value and suffix are drawn by its inner line edit, so the text is measured
        // against that edit's contents rectangle.
        const QLineEdit* edit = spin->findChild<QLineEdit*>();
        if (edit && metrics.horizontalAdvance(spin->text()) > edit->contentsRect().width())
            return QStringLiteral("\"%1\" in %2").arg(spin->text()).arg(edit->contentsRect().width());
    }
    // An empty string means the text fits.
    return QString();
}

// A control of the dialog's own, not a part of a compound one.
bool IsOwnControl(QWidget* AControl, QDialog& ADialog)
{
    // Only direct, visible children of the dialog count, so parts inside a spin box or a time
    // field are measured with their owner rather than on their own.
    return AControl->parentWidget() == &ADialog && AControl->isVisibleTo(&ADialog);
}

// Where the tests draw what they see.
void WriteScreenshot(QDialog& ADialog, const QString& AName)
{
    // The folder comes from the TICKORA_SCREENSHOT_DIR build macro and is created if it is
    // missing.
    QDir().mkpath(QStringLiteral(TICKORA_SCREENSHOT_DIR));
    // The macro is joined to the file pattern as adjacent string literals; for example the name
    // "en-Timer-12pt" gives the file "en-Timer-12pt.png" in that folder.
    EXPECT_TRUE(ADialog.grab().save(QStringLiteral(TICKORA_SCREENSHOT_DIR "/%1.png").arg(AName)));
}

// Fixture shared by every test here: program values, a 12-point font of an installed family, and
// an 800 by 600 owner window for the dialogs to open over.
class DialogsInEnglish : public testing::Test {
public:
    // The cases open their dialogs with these.
    void SetUp() override
    {
        // Called before any dialog opens, so every dialog starts from the same program values.
        InitProgramValues();
        // The cases read the font through FLook when they open a dialog, so the font-size test
        // changes only this value.
        FLook.MainFont.Font = QFont(VolumeFontTest::InstalledFamily(), 12);
        FOwner.setGeometry(100, 100, 800, 600);
        FOwner.show();
    }

    // Gives each dialog its own TSounds over the shared sound, because every dialog takes its
    // sound list by unique_ptr.
    std::unique_ptr<TSounds> Sounds() { return std::make_unique<TSounds>(FSound.Sound); }

    // Opens the entry dialog in the given mode; the same class serves as new entry, edit and
    // standard sound dialog.
    std::unique_ptr<TZeitDlg> EntryDialog(TZeitUndSounds AMode)
    {
        return std::make_unique<TZeitDlg>(&FOwner, AMode, Sounds(), FLook, nullptr);
    }

    VolumeFontTest::TStandardSoundOnLoopback FSound;
    VolumeFontTest::TMessageRecorder FMessages;
    TProgramLook FLook;
    // The font the font dialog edits; the cases copy the look's font into it before each opening.
    TFont FFont;
    QWidget FOwner;
};

// One dialog: how it is opened, the texts that may read alike in both languages, the controls whose
// texts come from elsewhere, and a few of its texts as they must read in English.
struct TDialogCase {
    // Used in the gtest trace and in screenshot file names.
    const char* Name;
    std::function<std::unique_ptr<QDialog>(DialogsInEnglish&)> Open;
    // Texts that may stay the same in English, such as "O&K" or "Sound".
    QStringList Alike;
    // May be empty; the tests check for that before calling it.
    std::function<QList<QWidget*>(QDialog&)> Skipped;
    // Runs only on the English dialog.
    std::function<void(QDialog&)> ExpectKeyTexts;
};

// The accessible names of a field's parts in order, for example "Hours", "Minutes" for a time
// field with two parts.
QStringList SegmentNames(QWidget* AField)
{
    QStringList names;
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(AField);
    for (int i = 0; field && i < field->childCount(); ++i)
        names << field->child(i)->text(QAccessible::Name);
    return names;
}

void ExpectEntryDialog(QDialog& ADialog, const char* ATitle)
{
    // Valid only for the three cases that open TZeitDlg.
    auto& dlg = static_cast<TZeitDlg&>(ADialog);
    // The title is given as UTF-8 because the callers pass plain string literals.
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(ATitle));
    EXPECT_EQ(dlg.LblZeit->text(), "&Time:");
    EXPECT_EQ(dlg.TpZeit->accessibleName(), "Time");
    EXPECT_EQ(SegmentNames(dlg.TpZeit), (QStringList{"Hours", "Minutes"}));
    EXPECT_EQ(dlg.LblTage->text(), "Days:");
    EXPECT_EQ(dlg.BtnWerktage->text(), "&Weekdays");
    EXPECT_EQ(dlg.BtnTaeglich->text(), "&Daily");
    EXPECT_EQ(dlg.CbEinmalig->text(), "&One-off on");
    EXPECT_EQ(dlg.DpDatum->accessibleName(), "Date");
    EXPECT_EQ(SegmentNames(dlg.DpDatum), (QStringList{"Day", "Month", "Year"}));
    EXPECT_EQ(dlg.CbWiederholen->text(), "&Repeat until done");
    EXPECT_EQ(dlg.SeIntervall->accessibleName(), "every");
    EXPECT_EQ(dlg.SeIntervall->suffix(), " minutes");
    EXPECT_EQ(dlg.SeAnzahl->accessibleName(), "at most");
    EXPECT_EQ(dlg.SeAnzahl->suffix(), " times");
    EXPECT_EQ(dlg.EdAnsage->accessibleName(), "Announcement");
    EXPECT_EQ(dlg.EdAnsage->accessibleDescription(), "text spoken after the sound");
    EXPECT_EQ(dlg.Button2->text(), "&Cancel");
}

// The OK caption reads the same in German and in English, so it is allowed to stay unchanged.
const QStringList kAlikeButtons{"O&K"};

// The day boxes of the entry dialog: their names are the program's date names, translated and
// tested with them.
QList<QWidget*> DayBoxes(QDialog& ADialog)
{
    QList<QWidget*> days;
    // CbTage holds the day check boxes; they are skipped when texts are compared.
    for (QCheckBox* box : static_cast<TZeitDlg&>(ADialog).CbTage)
        days << box;
    return days;
}

// All dialogs the tests go through; each test opens every case in this order.
const TDialogCase kDialogs[] = {
    {"NewEntry", [](DialogsInEnglish& F) -> std::unique_ptr<QDialog> { return F.EntryDialog(TZeitUndSounds::zsNeu); },
     kAlikeButtons + QStringList{"Sound"},
     DayBoxes,
     [](QDialog& D) { ExpectEntryDialog(D, "Create new schedule entry"); }},
    {"EditEntry",
     [](DialogsInEnglish& F) -> std::unique_ptr<QDialog> { return F.EntryDialog(TZeitUndSounds::zsBearbeiten); },
     kAlikeButtons + QStringList{"Sound"},
     DayBoxes,
     [](QDialog& D) { ExpectEntryDialog(D, "Edit time and sound"); }},
    {"StandardSound",
     [](DialogsInEnglish& F) -> std::unique_ptr<QDialog> { return F.EntryDialog(TZeitUndSounds::zsSounds); },
     kAlikeButtons + QStringList{"Sound"},
     DayBoxes,
     [](QDialog& D) {
         auto& dlg = static_cast<TZeitDlg&>(D);
         EXPECT_EQ(dlg.windowTitle(), "Choose standard sound");
         EXPECT_EQ(dlg.LbSounds->accessibleName(), "Sound");
     }},
    {"Timer",
     [](DialogsInEnglish& F) -> std::unique_ptr<QDialog> {
         // Built directly because the timer dialog has its own constructor.
         return std::make_unique<TKurzzeitweckerDlg>(&F.FOwner, F.FLook, F.Sounds());
     },
     kAlikeButtons + QStringList{"&Name:", "Name", "&Sound:", "Sound"}, {},
     [](QDialog& D) {
         auto& dlg = static_cast<TKurzzeitweckerDlg&>(D);
         EXPECT_EQ(dlg.windowTitle(), "Countdown timer");
         EXPECT_EQ(dlg.LblDauer->text(), "&Duration:");
         EXPECT_EQ(dlg.TpDauer->accessibleName(), "Duration");
         EXPECT_EQ(dlg.TpDauer->accessibleDescription(), "hours, minutes and seconds");
         EXPECT_EQ(SegmentNames(dlg.TpDauer), (QStringList{"Hours", "Minutes", "Seconds"}));
     }},
    {"QuietHours",
     [](DialogsInEnglish& F) -> std::unique_ptr<QDialog> { return std::make_unique<TRuhezeitDlg>(&F.FOwner, F.FLook); },
     kAlikeButtons, {},
     [](QDialog& D) {
         auto& dlg = static_cast<TRuhezeitDlg&>(D);
         EXPECT_EQ(dlg.windowTitle(), "Quiet hours");
         EXPECT_EQ(dlg.CbRuhezeit->text(), "Turn on &quiet hours");
         EXPECT_EQ(dlg.TpVon->accessibleName(), "From");
         EXPECT_EQ(dlg.LblBis->text(), "&To:");
     }},
    {"Volume",
     [](DialogsInEnglish& F) -> std::unique_ptr<QDialog> {
         return std::make_unique<TVolumeDlg>(&F.FOwner, F.FSound.Sound, F.FLook, nullptr);
     },
     kAlikeButtons, {},
     [](QDialog& D) {
         auto& dlg = static_cast<TVolumeDlg&>(D);
         EXPECT_EQ(dlg.windowTitle(), "Sound volume");
         EXPECT_EQ(dlg.LeVolume->accessibleName(), "Volume");
     }},
    {"Font",
     [](DialogsInEnglish& F) -> std::unique_ptr<QDialog> {
         F.FFont.Font = F.FLook.MainFont.Font;
         // Opens with a 0xFFFFFF background, which is entry 1 of the colour table, so the
         // background list marks "White" as current.
         return std::make_unique<TBackFontDlg>(&F.FOwner, 0xFFFFFF, F.FFont, nullptr);
     },
     kAlikeButtons, {},
     [](QDialog& D) {
         auto& dlg = static_cast<TBackFontDlg&>(D);
         EXPECT_EQ(dlg.windowTitle(), "Font settings");
         EXPECT_EQ(dlg.LvFonts->accessibleName(), "Font");
         EXPECT_EQ(dlg.LeSizeLabel->text(), "Font &size (5-35):");
         EXPECT_EQ(dlg.CbBold->text(), "&Bold");
         EXPECT_EQ(dlg.EditTest->text(), "This is a preview of how the text will look.");
         EXPECT_EQ(dlg.EditTest->accessibleName(), "Preview");
         EXPECT_EQ(dlg.CoBoColors->accessibleName(), "Font color");
         EXPECT_EQ(dlg.CoBoBackColors->accessibleName(), "Background color");
         // Entry 12 of the font colour list is the colour table's entry 12.
         EXPECT_EQ(dlg.CoBoColors->itemText(12), "Red");
         // The leading asterisk marks the entry that matches the current background.
         EXPECT_EQ(dlg.CoBoBackColors->itemText(1), "*White (background)") << "the current background";
         EXPECT_EQ(dlg.PuVorschauKopieren->text(), "&Copy");
     }},
};

} // namespace

// Each dialog's texts in English: none empty where the German one has a text, none left German but
// for words that read alike, the key ones as they must read, and unique accelerators in both.
TEST_F(DialogsInEnglish, EveryTextAndAccessibleNameIsEnglishWithUniqueAccelerators)
{
    // Each case runs twice: first in German to collect the reference texts, then in English.
    for (const TDialogCase& c : kDialogs) {
        SCOPED_TRACE(c.Name);
        auto german = c.Open(*this);
        german->show();
        // Texts are collected only after the window is exposed, so they reflect what the shown
        // dialog holds.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(german.get()));
        const auto germanTexts = DialogTexts(*german, c.Skipped ? c.Skipped(*german) : QList<QWidget*>{});
        ExpectUniqueAccelerators(*german);
        // The German dialog is destroyed before the English one is opened.
        german.reset();

        // Created only after the German pass of this case, so that pass still sees the default
        // language.
        TestEnvironment::TUiLanguage english("en", "en_US");
        // Without the translation file every later check would compare German with German.
        ASSERT_TRUE(english.Loaded()) << "the translation was not found beside the program";
        auto dialog = c.Open(*this);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        const auto englishTexts = DialogTexts(*dialog, c.Skipped ? c.Skipped(*dialog) : QList<QWidget*>{});
        ExpectUniqueAccelerators(*dialog);
        c.ExpectKeyTexts(*dialog);

        // The same keys in both maps mean no text became empty, and no text appeared, in one
        // language only.
        EXPECT_EQ(englishTexts.keys(), germanTexts.keys()) << "a text is missing in one language";
        for (auto text = germanTexts.begin(); text != germanTexts.end(); ++text) {
            // Allowed pairs are looked up by the German text, so an entry such as "Sound" exempts
            // every control whose German text is "Sound".
            if (c.Alike.contains(text.value()))
                continue;
            EXPECT_NE(englishTexts.value(text.key()), text.value()) << "left German: " << text.key().toStdString();
        }
    }
}

// What the dialogs say when they refuse or ask: the same message in German and in English.
TEST_F(DialogsInEnglish, TheDialogsMessagesAreEnglish)
{
    // Each case holds a step that makes a dialog show exactly one message, and a piece of that
    // message in each language.
    const struct {
        const char* Name;
        std::function<void(DialogsInEnglish&)> Act;
        const char* German;
        const char* English;
    } cases[] = {
        {"no day",
         [](DialogsInEnglish& F) {
             auto dlg = F.EntryDialog(TZeitUndSounds::zsNeu);
             // Accepting with no weekday chosen must be refused.
             dlg->SetWochentage(kKeinWochentag);
             dlg->done(QDialog::Accepted);
         },
         "Es ist kein Wochentag gewählt!\r\n", "No day of the week is chosen!\r\nPlease check at least one day"},
        {"one-off in the past",
         [](DialogsInEnglish& F) {
             auto dlg = F.EntryDialog(TZeitUndSounds::zsNeu);
             // A one-off date two days ago must be rejected.
             dlg->SetEinmaligAm(QDate::currentDate().addDays(-2));
             dlg->done(QDialog::Accepted);
         },
         "Der ", "is in the past!\r\nPlease choose a date and a time still to come."},
        {"same minute",
         [](DialogsInEnglish& F) {
             auto dlg = F.EntryDialog(TZeitUndSounds::zsNeu);
             // The check for an existing entry at that time always answers yes, so the
             // confirmation question is always asked.
             dlg->ZeitVorhanden = [](TDateTime, TWochentage) { return true; };
             dlg->done(QDialog::Accepted);
         },
         "Um ", "!\r\nCreate the entry anyway?"},
        {"no sounds",
         [](DialogsInEnglish& F) {
             const QString folder = SoundsFolder;
             // An empty temporary folder, so the standard sound dialog finds no sounds.
             SoundsFolder = TestEnvironment::TempRoot() + QStringLiteral("/no-sounds/");
             QDir().mkpath(SoundsFolder);
             auto dlg = F.EntryDialog(TZeitUndSounds::zsSounds);
             dlg->show();
             // The message comes after the dialog is shown, so the test waits up to 5000 ms for
             // it.
             EXPECT_TRUE(QTest::qWaitFor([&] { return !F.FMessages.Others.isEmpty(); }, 5000));
             // The original folder is restored for the cases and tests that follow.
             SoundsFolder = folder;
         },
         "Keine Sounds gefunden!", "No sounds found!"},
        {"timer of no time",
         [](DialogsInEnglish& F) {
             TKurzzeitweckerDlg dlg(&F.FOwner, F.FLook, F.Sounds());
             // A duration of zero seconds must be refused when the dialog is accepted.
             dlg.SetSekunden(0);
             dlg.accept();
         },
         "Die Dauer ist null.", "The duration is zero. Please enter a duration of at least one second."},
        {"equal colours",
         [](DialogsInEnglish& F) {
             F.FFont.Font = F.FLook.MainFont.Font;
             TBackFontDlg dlg(&F.FOwner, 0, F.FFont, nullptr);
             // Gives the background the same index as the font colour, so the two colours are
             // equal.
             dlg.CoBoBackColors->setCurrentIndex(dlg.CoBoColors->currentIndex());
             dlg.done(QDialog::Accepted);
         },
         "Schriftfarbe und Hintergrundfarbe sind identisch!",
         "Font color and background color are the same!\r\nContinue anyway?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clears both recorders, runs the step and expects one message in all; if none came,
        // value(0) returns an empty string and the check below fails.
        const auto said = [&] {
            FMessages.Others.clear();
            FMessages.Questions.clear();
            c.Act(*this);
            const QStringList all = FMessages.Others + FMessages.Questions;
            EXPECT_EQ(all.size(), 1);
            return all.value(0);
        };
        // The German pieces are only beginnings or fragments because the full messages contain the
        // chosen date or time.
        EXPECT_TRUE(said().contains(QString::fromUtf8(c.German)));
        // Made after the German call, so the same step runs once in each language.
        TestEnvironment::TUiLanguage english("en", "en_US");
        ASSERT_TRUE(english.Loaded());
        const QString text = said();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.English))) << text.toStdString();
    }
}

// Longer English texts still fit: from the smallest font size to the largest every caption of each
// dialog shows whole and within the dialog. The dialogs at 12 and 28 points are drawn into the
// screenshots folder.
TEST_F(DialogsInEnglish, TheEnglishTextsShowWholeInSmallAndLargeFonts)
{
    TestEnvironment::TUiLanguage english("en", "en_US");
    ASSERT_TRUE(english.Loaded());
    // The smallest and largest font sizes, 5 and 35, match the range the font dialog offers, with
    // 12 and 28 between them.
    for (const int size : {5, 12, 28, 35}) {
        // Every dialog of this iteration opens with this point size.
        FLook.MainFont.Font.setPointSize(size);
        for (const TDialogCase& c : kDialogs) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 pt").arg(QLatin1String(c.Name)).arg(size).toStdString());
            auto dialog = c.Open(*this);
            dialog->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
            // Lets pending layout events run so that sizes are final before they are measured.
            QApplication::processEvents();
            for (QWidget* control : dialog->findChildren<QWidget*>()) {
                // Parts of compound controls are judged with their owner, as CutText does for the
                // spin box's line edit.
                if (!IsOwnControl(control, *dialog))
                    continue;
                const QString cut = CutText(control, dialog.get());
                EXPECT_TRUE(cut.isEmpty()) << control->accessibleName().toStdString() << ": " << cut.toStdString();
            }
            // Only the 12 and 28 point dialogs are saved as screenshots.
            if (size == 12 || size == 28)
                WriteScreenshot(*dialog, QStringLiteral("en-%1-%2pt").arg(QLatin1String(c.Name)).arg(size));
        }
    }
}

// The font dialog says each control's name and value as it is entered, in English.
TEST_F(DialogsInEnglish, TheFontDialogSaysItsControlsInEnglish)
{
    TestEnvironment::TUiLanguage english("en", "en_US");
    ASSERT_TRUE(english.Loaded());
    VolumeFontTest::TSpeechRecorder speech;
    FFont.Font = FLook.MainFont.Font;
    // Font colour 0 and background 0xFFFFFF are table entries 0 and 1, so both lists show named
    // colours.
    FFont.Color = 0;
    TBackFontDlg dlg(&FOwner, 0xFFFFFF, FFont, &speech.Facade());
    ASSERT_TRUE(VolumeFontTest::ShowActive(dlg));
    // Called directly once before the colour changes below.
    dlg.TimerSpracheTimer();
    // Entry 12 is Red in the English list.
    dlg.CoBoColors->setCurrentIndex(12);
    // Drops whatever was spoken before, so only the three focus changes below are recorded.
    speech.Clear();
    // Each control speaks when it gets focus, in this order; the size is the fixture's 12 points.
    for (QWidget* control : std::initializer_list<QWidget*>{dlg.CoBoColors, dlg.LeSize, dlg.CoBoBackColors})
        control->setFocus();
    EXPECT_EQ(speech.Spoken(),
              (QStringList{"Font color: Red", "Font size (5 to 35): 12", "Background color: *White (background)"}));
}
