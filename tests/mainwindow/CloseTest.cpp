/*
 * Tests how the main window ends and how it comes to the front. The user's close, from BtnBeenden
 * or from the window system's close event, asks the quit question and, if the save then fails, a
 * warning that asks whether to close anyway. Closes from the relay, the autostart cleanup, the end
 * of the log-on and the hidden icon's quit never ask. Each test drives the fixture's Window,
 * answers the recorded questions from Answers in order, and checks Messages, ClosedSignals and
 * Saves->Take(). A settings file made read-only by WriteProtect is how a failed save is produced.
 */
#include "MainWindowFixture.h"

#include "dialogs/WidgetMessageBoxes.h"

#include "schedule/Plan.h"
#include "schedule/ProgramValues.h"

#include <QDialog>
#include <QMessageBox>
#include <QFile>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <QWindow>

#include <qpa/qwindowsysteminterface.h>

namespace {

// Compared against the recorded message text character for character, so the texts, including the
// \r line break, must match what the window passes to the message handler.
const QString kReallyQuit = QStringLiteral("Soll das Programm wirklich beendet werden?");
const QString kSaveFailed = QStringLiteral(
    "Die Einstellungen konnten nicht gespeichert werden!\rSoll das Programm trotzdem geschlossen werden?");

// Leaves only read bits, so the window's next settings write fails; a failing ASSERT_TRUE here
// ends only this helper, and the calling test goes on.
void WriteProtect(const QString& AFile)
{
    ASSERT_TRUE(QFile::setPermissions(AFile, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
}

// Keeps the order in which the questions were asked, so comparing the lists also checks the order.
QStringList Texts(const std::vector<TRecordedMessage>& AMessages)
{
    QStringList texts;
    for (const TRecordedMessage& message : AMessages)
        texts << message.Text;
    return texts;
}

// The user's close from the visible window, through the questions, for every answer.
TEST_F(MainWindowTest, TheCloseCheckAsksTheUserAndSavesOnlyWhenClosing)
{
    // Answers are handed out in the order the questions come; SavesWritten counts only writes that
    // succeeded.
    struct TCase {
        const char* Name;
        bool WriteProtected;
        std::vector<TMessageAnswer> Answers;
        QStringList Questions;
        bool Closes;
        int SavesWritten;
    };
    // Trace of the last case: the first maYes starts the save, the read-only file makes it fail,
    // kSaveFailed is asked, and maNo keeps the window open with 0 saves written.
    const std::vector<TCase> cases{
        {"yes", false, {TMessageAnswer::maYes}, {kReallyQuit}, true, 1},
        {"no", false, {TMessageAnswer::maNo}, {kReallyQuit}, false, 0},
        {"yes, save fails, close anyway", true, {TMessageAnswer::maYes, TMessageAnswer::maYes},
         {kReallyQuit, kSaveFailed}, true, 0},
        {"yes, save fails, stay", true, {TMessageAnswer::maYes, TMessageAnswer::maNo}, {kReallyQuit, kSaveFailed},
         false, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from a fresh file with one entry; a write-protected file must exist
        // before Start so the window loads it and then fails on its own write.
        WriteSettings("[Zeitplan]\r\nItem1=1 | 07:30 | Gong.wav\r\n");
        if (c.WriteProtected)
            WriteProtect(SettingsFilename());
        Start();
        // Cleared after Start so that only the messages from the close are compared.
        Messages.clear();
        Answers.assign(c.Answers.begin(), c.Answers.end());
        // ClosedSignals is reset after Start, so it counts only the close under test.
        ClosedSignals = 0;

        Window->BtnBeenden->click();
        EXPECT_EQ(Texts(Messages), c.Questions);
        // The failed save is a warning that asks, the close itself a plain question.
        for (const TRecordedMessage& message : Messages)
            EXPECT_EQ(message.Kind, message.Text == kSaveFailed ? TMessageKind::mkWarningQuestion : TMessageKind::mkQuestion)
                << message.Text.toStdString();
        EXPECT_EQ(Window->isVisible(), !c.Closes);
        EXPECT_EQ(Window->IsClosing, c.Closes);
        EXPECT_EQ(ClosedSignals, c.Closes ? 1 : 0);
        // Take returns the writes since the last Take and resets the count, so each case sees only
        // its own.
        EXPECT_EQ(Saves->Take(), c.SavesWritten);
        // A refused close leaves the window as it was: a following log-off is not held up.
        if (!c.Closes) {
            EXPECT_TRUE(Window->AutoClose);
        }
        Destroy();
        // Write permission comes back before the removal, so the next case's WriteSettings can
        // create the file again.
        QFile::setPermissions(SettingsFilename(), QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(SettingsFilename());
    }
}

TEST_F(MainWindowTest, TheWindowSystemsCloseIsTheUsersClose)
{
    Start();
    Answers = {TMessageAnswer::maNo};
    // SynchronousDelivery handles the close event before the call returns, so the checks that
    // follow see its result without waiting.
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(Window->windowHandle());
    EXPECT_EQ(Texts(Messages), QStringList{kReallyQuit});
    EXPECT_TRUE(Window->isVisible());
    // The refused window-system close still leaves AutoClose set, as the refused button close
    // does.
    EXPECT_TRUE(Window->AutoClose);
}

TEST_F(MainWindowTest, QuittingWhileHiddenSavesWithoutAskingAlsoWhenTheSaveFails)
{
    // Both runs are expected to close without a question; only the file's content tells whether
    // the save worked.
    for (const bool writeProtected : {false, true}) {
        SCOPED_TRACE(writeProtected);
        WriteSettings("[Settings]\r\nPlayerVolume=40\r\n");
        if (writeProtected)
            WriteProtect(SettingsFilename());
        // Create(true) builds the window without showing it, which is the hidden state the icon's
        // quit command is meant for.
        Create(true);
        ClosedSignals = 0;
        Messages.clear();
        // A volume different from the file's 40 makes a successful save visible as
        // PlayerVolume=70.
        Window->Runner().SetVolume(70);
        Window->PM_Cti_Beenden->trigger();
        EXPECT_TRUE(Messages.empty());
        EXPECT_EQ(ClosedSignals, 1);
        EXPECT_EQ(SettingsText().contains("PlayerVolume=70"), !writeProtected);
        Destroy();
        // The file is not removed; the next run rewrites it through WriteSettings.
        QFile::setPermissions(SettingsFilename(), QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST_F(MainWindowTest, ClosesForOthersSaveAndNeverAsk)
{
    struct TCase {
        const char* Name;
        // Each close is called on the window itself, and each one is expected to close without
        // asking.
        std::function<void(TForm1_SP&)> Close;
        bool Saves;
    };
    const std::vector<TCase> cases{
        {"relay", [](TForm1_SP& AWindow) { AWindow.RelayClose(); }, true},
        {"clean autostart", [](TForm1_SP& AWindow) { AWindow.CloseAndCleanAutostart(); }, true},
        {"end of the log-on", [](TForm1_SP& AWindow) { AWindow.EndSession(); }, true},
        // The program's own close (AutoClose true) neither asks nor saves.
        {"plain close", [](TForm1_SP& AWindow) { AWindow.close(); }, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Start();
        // Drops the writes made while starting, so the later Take counts only the close.
        Saves->Take();
        Messages.clear();
        ClosedSignals = 0;
        // A changed volume shows in the file only if that close saved.
        Window->Runner().SetVolume(33);
        c.Close(*Window);
        EXPECT_TRUE(Messages.empty());
        EXPECT_EQ(ClosedSignals, 1);
        EXPECT_FALSE(Window->isVisible());
        EXPECT_FALSE(Window->Runner().Waiting());
        // The close also stops the runner's waiting and the status bar timer.
        EXPECT_FALSE(Window->TimerStatusBarNurZeit->isActive());
        EXPECT_EQ(Saves->Take(), c.Saves ? 1 : 0);
        EXPECT_EQ(SettingsText().contains("PlayerVolume=33"), c.Saves);
        Destroy();
        QFile::remove(SettingsFilename());
    }
}

// Another program or the system closes while the user's close waits on a question: the question
// goes away unanswered and the program closes, saved, without asking anything more. The real
// message boxes are shown here, as the program shows them.
TEST_F(MainWindowTest, ACloseWithoutAskingTakesOverTheUsersOpenCloseQuestion)
{
    struct TCase {
        const char* Name;
        std::function<void(TForm1_SP&)> Close;
        // Which question is open: the first, or the one after a failed save.
        bool SaveFails;
    };
    const std::vector<TCase> cases{
        {"relay", [](TForm1_SP& AWindow) { AWindow.RelayClose(); }, false},
        {"clean autostart", [](TForm1_SP& AWindow) { AWindow.CloseAndCleanAutostart(); }, false},
        {"end of the log-on", [](TForm1_SP& AWindow) { AWindow.EndSession(); }, false},
        {"relay, after a failed save", [](TForm1_SP& AWindow) { AWindow.RelayClose(); }, true},
    };
    // The real message boxes are installed first; SetMessageHandler({}) hands back that handler,
    // kept as realBoxes so each case can wrap it.
    InstallWidgetMessageHandler(QStringLiteral("Tickora V1.01"));
    const TMessageHandler realBoxes = SetMessageHandler({});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteSettings("[Settings]\r\nPlayerVolume=40\r\n");
        Start();
        QStringList questions;
        // Each question is recorded, then shown as a real modal box by realBoxes unless the
        // failed-save case answers it here.
        SetMessageHandler([&](TMessageKind AKind, const QString& AText) {
            questions << AText;
            // The first question answered yes by the user when the second one is the one to stay open.
            if (c.SaveFails && AText == kReallyQuit) {
                // Making the file read-only only after the first yes lets the save that follows
                // fail, so the kSaveFailed box is the one left open.
                WriteProtect(SettingsFilename());
                return TMessageAnswer::maYes;
            }
            return realBoxes(AKind, AText);
        });
        bool closedWhileAsked = false;
        // Runs once a QMessageBox is modal, that is while the user's close is still inside its
        // question.
        OnModal<QMessageBox>([&](QMessageBox* AQuestion) {
            // Should it stay, the test goes on after a while, and fails.
            QTimer::singleShot(3000, AQuestion, [AQuestion] { AQuestion->reject(); });
            // Write permission comes back before the takeover, so the close that takes over can
            // save.
            QFile::setPermissions(SettingsFilename(), QFile::ReadOwner | QFile::WriteOwner);
            Window->Runner().SetVolume(33);
            // Discards any count from the earlier failed attempt, so the later expectation of one
            // save counts only the takeover's.
            Saves->Take();
            c.Close(*Window);
            closedWhileAsked = true;
        });
        ClosedSignals = 0;

        Window->BtnBeenden->click();
        EXPECT_TRUE(closedWhileAsked);
        EXPECT_EQ(questions, c.SaveFails ? QStringList({kReallyQuit, kSaveFailed}) : QStringList{kReallyQuit});
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the question is gone";
        EXPECT_FALSE(Window->isVisible());
        EXPECT_TRUE(Window->IsClosing);
        EXPECT_EQ(ClosedSignals, 1);
        EXPECT_EQ(Saves->Take(), 1) << "saved once, by the one who closed";
        EXPECT_TRUE(SettingsText().contains("PlayerVolume=33"));
        Destroy();
        QFile::remove(SettingsFilename());
    }
}

TEST_F(MainWindowTest, TheEndOfTheLogOnStopsEverything)
{
    Start();
    // A running runner gives EndSession something to stop.
    Window->Runner().Start();
    Window->EndSession();
    EXPECT_TRUE(Window->IsClosing);
    EXPECT_TRUE(Window->StandBy);
    EXPECT_TRUE(Window->Runner().Stopped());
    EXPECT_TRUE(Window->AutoClose);
    // A resume after that switches nothing on again.
    Window->PrepareForSleep(false);
    Window->Runner().Resume();
    EXPECT_FALSE(Window->Runner().Waiting());
}

TEST_F(MainWindowTest, ARelayedCloseWaitsUntilBringingToTheFrontHasEnded)
{
    Start();
    Window->showMinimized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Window->isMinimized(); }));
    // The close is queued behind the bring-to-front, as the relay queues its commands.
    QMetaObject::invokeMethod(Window.get(), [this] { Window->RelayClose(); }, Qt::QueuedConnection);
    Window->RelaySetFocus();
    EXPECT_FALSE(Window->isMinimized());
    // RelaySetFocus has restored the window, but the queued close has not run yet.
    EXPECT_EQ(ClosedSignals, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ClosedSignals == 1; }));
}

TEST_F(MainWindowTest, BringingToTheFrontRaisesTheWindowAndThenItsOpenDialog)
{
    Start();
    // A shown child dialog of the window is where the focus is expected to end up.
    QDialog dialog(Window.get());
    dialog.show();
    QWidget other;
    other.show();
    // Another window takes the focus first, so bringing to the front has to move it back.
    other.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }));

    Window->BringProgramToFront();
    // The focus ends on the open dialog, not on the main window beneath it.
    EXPECT_EQ(QGuiApplication::focusWindow(), dialog.windowHandle());
}

TEST_F(MainWindowTest, BringingToTheFrontShowsAWindowThatWasNotShown)
{
    // The window is built but not shown, as after a hidden start.
    Create(true);
    ASSERT_FALSE(Window->isVisible());
    Window->RelaySetFocus();
    EXPECT_TRUE(Window->isVisible());
    EXPECT_FALSE(Window->isMinimized());
    // The restore's second pass raises it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == Window->windowHandle(); }));
}

} // namespace
