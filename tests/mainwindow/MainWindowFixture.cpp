/*
 * Builds the real main window offscreen for each test, as the program entry does, with a fake JAWS
 * whose output goes to SpeechLog and a manual clock. Message boxes are routed to a handler that
 * records them and answers from a queue, and saves are counted by watching the app data folder
 * with inotify. SetUp prepares all of this, Create or Start builds the objects and the window, and
 * Destroy and TearDown release them; the window is released before the objects it borrows.
 */
#include "MainWindowFixture.h"

#include "TestEnvironment.h"
#include "mainwindow/ScheduleList.h"
#include "schedule/ProgramValues.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

TSaveCounter::TSaveCounter(const QString& AFolder)
{
    // Without IN_NONBLOCK, Take's read would block once no events are left; with it, the read ends
    // the loop. If inotify_init1 fails, FFd stays negative and Take's read fails, so Take returns
    // 0.
    FFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (FFd >= 0)
        inotify_add_watch(FFd, QFile::encodeName(AFolder).constData(), IN_CREATE);
}

TSaveCounter::~TSaveCounter()
{
    if (FFd >= 0)
        ::close(FFd);
}

int TSaveCounter::Take()
{
    int count = 0;
    // The buffer is aligned for inotify_event, so the first event can be read in place.
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = ::read(FFd, buffer, sizeof buffer);
        if (length <= 0)
            break;
        // Each event has a variable length, its fixed header followed by len bytes of name, so
        // offset advances by both to reach the next one.
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            // Only files named ".Tickora.ini." followed by more are counted, which are the files a
            // save creates beside the settings file; other files in the folder are ignored.
            if (event->len > 0 && QString::fromUtf8(event->name).startsWith(QLatin1String(".Tickora.ini.")))
                ++count;
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return count;
}

void MainWindowTest::SetUp()
{
    InitProgramValues();
    SoundsFolder = TestEnvironment::ProgramFolder() + QStringLiteral("/sounds/");
    // The folder must exist before inotify_add_watch can watch it.
    QDir().mkpath(AppDataFolder);
    Saves = std::make_unique<TSaveCounter>(AppDataFolder);
    Clock = std::make_unique<ScheduleTestSupport::TManualClock>(ScheduleTestSupport::At("2026-03-10 07:00:20"));
    // Plain messages get Ok; each question takes the next queued answer, or Yes once the queue is
    // empty.
    SetMessageHandler([this](TMessageKind AKind, const QString& AText) {
        Messages.push_back({AKind, AText});
        if (!IsQuestion(AKind))
            return TMessageAnswer::maOk;
        if (Answers.empty())
            return TMessageAnswer::maYes;
        const TMessageAnswer answer = Answers.front();
        Answers.pop_front();
        return answer;
    });
    Jaws->Log = &SpeechLog;
    Jaws->Active = true;
}

void MainWindowTest::TearDown()
{
    // Pending OnModal timers are deleted first, so none can fire on a dialog after its window has
    // gone; the translation and the locale are reset last, so the next test starts in German.
    ModalWatch.reset();
    Destroy();
    Saves.reset();
    Clock.reset();
    Translation.reset();
    SetUiLocale(TUiLocale{});
}

void MainWindowTest::WriteSettings(const QByteArray& AText)
{
    ASSERT_TRUE(ScheduleTestSupport::WriteFileBytes(SettingsFilename(), AText));
    // Events counted up to now are drained, so the next Take counts only the program's own saves.
    Saves->Take();
}

QString MainWindowTest::SettingsText() const
{
    return QString::fromUtf8(ScheduleTestSupport::ReadFileBytes(SettingsFilename()));
}

bool MainWindowTest::SettingsExist() const
{
    return QFile::exists(SettingsFilename());
}

void MainWindowTest::Create(bool AHiddenStart)
{
    TSprachausgabe::TSystem speech;
    // JAWS becomes the fake driver sharing the Jaws script, NVDA yields no driver, and COM reports
    // failure.
    speech.CreateJAWS = [this](const std::u16string& AName, bool ASpeech, bool ABraille) {
        return std::unique_ptr<TScreenReaderDriver>(std::make_unique<TFakeDriver>(AName, ASpeech, ABraille, Jaws));
    };
    speech.CreateNVDA = [](const std::u16string&, bool, bool) { return std::unique_ptr<TScreenReaderDriver>(); };
    speech.ComInitialize = [] { return TComInitResult::ciFailed; };
    speech.ComUninitialize = [] {};
    Objects = std::make_unique<TProgramObjects>(speech);
    // The program does it once its window shows; here before, so that every test finds the
    // schedule ready to sound from the start.
    Objects->SetUpSoundAndSpeech();
    TMainWindowOptions options;
    options.HiddenStart = AHiddenStart;
    options.UseNotificationArea = false;
    Window = std::make_unique<TForm1_SP>(Objects->Sprachausgabe(), Objects->Runner(), options);
    QObject::connect(Window.get(), &TForm1_SP::Closed, [this] { ++ClosedSignals; });
    // The settings are loaded before the list is filled, so the rows come from the file.
    Window->LoadIni();
    Window->FillLvZeitplan();
}

void MainWindowTest::Start()
{
    Create();
    Window->ShowAtStart();
    Window->activateWindow();
    // Start expects the focus on the schedule list; the speech log is cleared afterwards so that
    // start announcements are not counted.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == Window->LvZeitplan; }));
    SpeechLog.clear();
}

void MainWindowTest::Destroy()
{
    // An open dialog is closed before the window it belongs to is destroyed; Window goes before
    // Objects because it borrows them.
    if (auto* modal = QApplication::activeModalWidget())
        modal->close();
    Window.reset();
    Objects.reset();
}

void MainWindowTest::Key(int AKey, Qt::KeyboardModifiers AModifiers)
{
    // Offscreen no window manager hands the activation back after a dialog: the test does.
    if (Window->isVisible() && !Window->isActiveWindow()) {
        Window->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([this] { return Window->isActiveWindow(); }));
    }
    // The key goes to the focused control, or to the window itself when nothing has the focus.
    QWidget* target = Window->focusWidget() ? Window->focusWidget() : Window.get();
    QTest::keyClick(target, static_cast<Qt::Key>(AKey), AModifiers);
}

QStringList MainWindowTest::RowTexts() const
{
    QStringList rows;
    for (int i = 0; i < Window->LvZeitplan->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = Window->LvZeitplan->topLevelItem(i);
        // Each row reads like "[x] 07:30 | Gong", made from the check mark and the first two
        // columns.
        rows << QStringLiteral("%1 %2 | %3")
                    .arg(TScheduleList::RowChecked(item) ? QStringLiteral("[x]") : QStringLiteral("[ ]"),
                         item->text(0), item->text(1));
    }
    return rows;
}

int MainWindowTest::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = Window->LvZeitplan->selectedItems();
    // Returns -1 when nothing is selected; otherwise the index of the first selected item.
    return selected.isEmpty() ? -1 : Window->LvZeitplan->indexOfTopLevelItem(selected.first());
}
