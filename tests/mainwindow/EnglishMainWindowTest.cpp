// The main window, its notification area icon and its messages in English, beside the German ones.
#include "MainWindowFixture.h"
#include "MenuAccelerators.h"

#include "mainwindow/ProgramLanguage.h"
#include "mainwindow/ScheduleList.h"
#include "mainwindow/StatusTexts.h"
#include "mainwindow/TimerList.h"
#include "schedule/ProgramValues.h"
#include "system/RelayStore.h"

#include <QAccessible>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTreeWidget>

#include <memory>

namespace {

// Starting settings; with them the English panels are expected to read "Signal: 60 min" and
// "Volume: 50%", and the schedule holds one row at 07:30 with Gong.wav.
const char* const kSettings = "[Settings]\r\nStandardSoundModus=1\r\nPlayerVolume=50\r\n"
                              "[Zeitplan]\r\nItem1=1 | 07:30 | Gong.wav\r\n";

// Adds two steps to the fixture: switching the program to English, and collecting every shown text
// and every mnemonic by a key of the test's, so that the German and English runs can be compared
// key by key.
class EnglishMainWindowTest : public MainWindowTest {
protected:
    void InEnglish()
    {
        // This must run before Create or Start, because the window takes its texts when it is
        // built; the first test destroys the German window before calling this.
        Translation = std::make_unique<TProgramTranslation>(TUiLocale{QStringLiteral("en"), QStringLiteral("en_US")});
        ASSERT_EQ(UiLocale().Language, "en") << "the translation was not found beside the program";
    }

    // What the window shows and tells a screen reader, by a name of the test's, at 14:05:09; the
    // icon's hint as the hidden window shows it.
    QMap<QString, QString> ShownTexts()
    {
        // The clock is fixed so that the clock panel and the tray hint read exactly 14:05:09.
        Clock->Set("2026-03-10 14:05:09");
        // The status bar timer's handler is called directly, so the panels are filled now instead
        // of at the timer's next tick.
        Window->TimerStatusBarNurZeitTimer();
        QMap<QString, QString> texts{
            {"LblZeitplan", Window->LblZeitplan->text()},
            {"LblKurzzeitwecker", Window->LblKurzzeitwecker->text()},
            {"BtnNeu", Window->BtnNeu->text()},
            {"BtnMinimieren", Window->BtnMinimieren->text()},
            {"BtnBeenden", Window->BtnBeenden->text()},
            {"LvZeitplan name", Window->LvZeitplan->accessibleName()},
            {"LvKurzzeitwecker name", Window->LvKurzzeitwecker->accessibleName()},
            {"LvKurzzeitwecker description", Window->LvKurzzeitwecker->accessibleDescription()},
            {"StatusPanel0 name", Window->StatusPanels[0]->accessibleName()},
        };
        // There is one key per header column, "column 0" to "column 3", so a column present in
        // only one language makes the key sets differ.
        for (int i = 0; i < Window->LvZeitplan->columnCount(); ++i)
            texts.insert(QStringLiteral("column %1").arg(i), Window->LvZeitplan->headerItem()->text(i));
        for (int i = 0; i < Window->StatusPanels.size(); ++i)
            texts.insert(QStringLiteral("StatusPanel%1").arg(i), Window->StatusPanels[i]->text());
        // The tray menu and its submenus are flattened into keys of the form "menu/item", for
        // example "PM_Cti/PM_Cti_Beenden".
        const auto tray = MenuTextsFrom({Window->PM_Cti});
        for (auto menu = tray.begin(); menu != tray.end(); ++menu)
            for (auto item = menu->begin(); item != menu->end(); ++item)
                texts.insert(menu.key() + u'/' + item.key(), item.value());
        // The hint is read only after hiding the window, so it is the only text taken in the
        // hidden state.
        Window->hide();
        Window->TimerStatusBarNurZeitTimer();
        texts.insert("tray hint", Window->Cti->toolTip());
        return texts;
    }

    // The window's own mnemonics and the menu bar's, which Alt reaches alike; the icon's menus.
    QMap<QString, QMap<QString, QString>> Accelerators()
    {
        auto menus = MenuTextsFrom({Window->PM_Cti});
        // The volumes are percents only, in either language.
        menus.remove("PM_Cti_Volume");
        // The labels, the buttons and the menu bar titles all go into one set named "window", so
        // that ExpectUniqueAccelerators checks their Alt keys against each other.
        QMap<QString, QString>& window = menus["window"];
        // Each menu bar title is keyed by the object name of the menu it opens.
        for (QAction* action : Window->menuBar()->actions())
            window.insert(action->menu()->objectName(), action->text());
        // Reading property("text") through a QWidget pointer serves the QLabel and the QPushButton
        // entries alike.
        for (QWidget* widget : std::initializer_list<QWidget*>{Window->LblZeitplan, Window->LblKurzzeitwecker,
                                                                Window->BtnNeu, Window->BtnMinimieren, Window->BtnBeenden})
            window.insert(widget->objectName(), widget->property("text").toString());
        return menus;
    }
};

TEST_F(EnglishMainWindowTest, TheWindowTheIconAndTheirMenusAreEnglishWithUniqueAccelerators)
{
    WriteSettings(kSettings);
    Start();
    // The German texts are captured first, while no translation is installed.
    const QMap<QString, QString> german = ShownTexts();
    const auto germanKeys = Accelerators();
    // The German window is destroyed before the translation goes in, so the second Start builds a
    // new window with English texts.
    Destroy();
    InEnglish();
    Start();
    const QMap<QString, QString> english = ShownTexts();
    const auto englishKeys = Accelerators();

    const QMap<QString, QString> expected{
        {"LblZeitplan", "S&CHEDULE"},
        {"LblKurzzeitwecker", "Countdown &timers"},
        {"BtnNeu", "&New"},
        {"BtnMinimieren", "&Minimize"},
        {"BtnBeenden", "E&xit"},
        {"LvZeitplan name", "Schedule"},
        {"LvKurzzeitwecker name", "Countdown timers"},
        {"LvKurzzeitwecker description", "Space pauses or resumes, Delete ends"},
        {"StatusPanel0 name", "Time"},
        {"column 0", "Time"},
        {"column 1", "Sound"},
        {"column 2", "Days"},
        {"column 3", "Announcement"},
        {"StatusPanel0", "Time: 14:05:09"},
        {"StatusPanel1", "Signal: 60 min"},
        {"StatusPanel3", "Volume: 50%"},
        {"PM_Cti/PM_Cti_Signalmodus", "&Signal mode"},
        {"PM_Cti/PM_Cti_Volume", "&Volume"},
        {"PM_Cti/PM_Cti_Zeitansage", "Spoken &time"},
        {"PM_Cti/PM_Cti_ZeitAnsagen", "Sa&y the time"},
        {"PM_Cti/PM_Cti_Kurzzeitwecker", "&Countdown timer..."},
        {"PM_Cti/PM_Cti_KurzzeitweckerAnsagen", "Say countdown time&rs"},
        {"PM_Cti/PM_Cti_ErinnerungErledigt", "Reminder &done"},
        {"PM_Cti/PM_Cti_FensterWiederherstellen", "R&estore window"},
        {"PM_Cti/PM_Cti_Beenden", "E&xit"},
        {"PM_Cti_Signalmodus/PM_Cti_Signalmodus_0", "&0 Use the schedule only"},
        {"PM_Cti_Zeitansage/PM_Cti_Zeitansage_0", "&Off"},
        {"tray hint", "Tickora V1.01 - (Time: 14:05:09)"},
    };
    // QMap::value gives an empty string for a missing key, so a text that was never collected
    // fails this comparison instead of being skipped.
    for (auto text = expected.begin(); text != expected.end(); ++text)
        EXPECT_EQ(english.value(text.key()), text.value()) << text.key().toStdString();
    // Only the prefix is checked here, because the name of the standard sound follows it.
    EXPECT_TRUE(english.value("StatusPanel2").startsWith("Standard sound: ")) << english.value("StatusPanel2").toStdString();

    // The German texts stay as they were.
    EXPECT_EQ(german.value("LblZeitplan"), "&ZEITPLAN");
    EXPECT_EQ(german.value("StatusPanel1"), "Signal: 60 Min.");
    EXPECT_EQ(german.value("PM_Cti/PM_Cti_FensterWiederherstellen"), "&Fenster wiederherstellen");
    EXPECT_EQ(german.value("tray hint"), "Tickora V1.01 - (Zeit: 14:05:09)");

    // Everything else is translated too, but for what reads alike.
    ASSERT_EQ(english.keys(), german.keys());
    for (auto text = german.begin(); text != german.end(); ++text) {
        if (text.key() == "column 1" || text.key().startsWith("PM_Cti_Volume/"))
            continue;
        // The empty check catches a missing English text, which the inequality check alone would
        // let through.
        EXPECT_FALSE(english.value(text.key()).isEmpty()) << text.key().toStdString();
        EXPECT_NE(english.value(text.key()), text.value()) << "left German: " << text.key().toStdString();
    }

    // The German mnemonics are checked as well, so the translation work cannot leave them
    // clashing.
    ExpectUniqueAccelerators(germanKeys);
    ExpectUniqueAccelerators(englishKeys);
}

// The messages of the window and of the system glue, in English; the failed save's text among
// them, which was made before the translation was there.
TEST_F(EnglishMainWindowTest, TheWindowsMessagesAndAnswersAreEnglish)
{
    // The translation is installed before Start, so the save failure message is produced in
    // English.
    InEnglish();
    WriteSettings(kSettings);
    // The settings file becomes read-only; the expectations below rely on the next save failing.
    ASSERT_TRUE(QFile::setPermissions(SettingsFilename(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    Start();
    // Messages from starting up are dropped, so that only the triggered action's message is
    // counted.
    Messages.clear();

    // Picking this signal mode changes a setting and so triggers a save, which fails.
    Window->MM_E_15Minuten->trigger();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, "The settings could not be saved!\n"
                                "The changes still apply and will be saved with the next save that succeeds.");
    EXPECT_TRUE(Window->StatusPanels[0]->text().startsWith("Not saved! Time: ")) << Window->StatusPanels[0]->text().toStdString();

    Messages.clear();
    // The answers are taken in order: Yes to the exit question, No to closing without saving, so
    // the window must stay visible.
    Answers.assign({TMessageAnswer::maYes, TMessageAnswer::maNo});
    Window->BtnBeenden->click();
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[0].Text, "Do you really want to exit the program?");
    EXPECT_EQ(Messages[1].Text, "The settings could not be saved!\rClose the program anyway?");
    EXPECT_TRUE(Window->isVisible());

    struct TCase {
        TRelayAnswer Answer;
        TRelayAnswer Expected;
    };
    // An empty command and an unknown option both answer with exit code 2; the store problem text
    // is wrapped with code 0, so only its wording matters.
    const std::vector<TCase> cases{
        {Window->RelayCommand({}), {2, u"No command given."}},
        {Window->RelayCommand({u"--reboot"}), {2, u"The running Tickora does not know \u201C--reboot\u201D."}},
        {TRelayAnswer{0, RelayStoreProblem(u"a/b")}, {0, u"\u201Ca/b\u201D cannot be a folder name."}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(c.Answer.ExitCode, c.Expected.ExitCode);
        EXPECT_EQ(QString::fromStdU16String(c.Answer.Text), QString::fromStdU16String(c.Expected.Text));
    }
}

// The status bar's and the hint's texts: every state of them, the placeholders filled in.
TEST_F(EnglishMainWindowTest, TheStatusTextsAreEnglishInEveryState)
{
    InEnglish();
    // An hour below ten checks the zero padding: 9:05:07 must show as "09:05:07".
    const TDateTime now = EncodeDateTime(2026, 3, 10, 9, 5, 7);
    // The text functions are called without a window, so every state can be checked directly;
    // passing true to SignalPanelText adds the quiet hours prefix, and the sound panel drops the
    // folder and ".wav" from the path.
    const std::vector<std::pair<QString, QString>> cases{
        {ClockPanelText(now), "Time: 09:05:07"},
        {UnsavedClockPanelText(now), "Not saved! Time: 09:05:07"},
        {SignalPanelText(TSoundModus::smNurPlan), "Signal: Schedule only"},
        {SignalPanelText(TSoundModus::sm30Min), "Signal: 30 min"},
        {SignalPanelText(TSoundModus::sm15Min, true), "Quiet hours, signal: 15 min"},
        {StandardSoundPanelText("/sounds/Kuckucksuhr.wav"), "Standard sound: Kuckucksuhr"},
        {VolumePanelText(100), "Volume: 100%"},
        {TrayHintText(MainWindowCaption, now), "Tickora V1.01 - (Time: 09:05:07)"},
    };
    for (const auto& [shown, expected] : cases)
        EXPECT_EQ(shown, expected);
}

} // namespace
