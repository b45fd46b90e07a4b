#pragma once

#include "common/MessageBoxes.h"
#include "mainwindow/Haupt.h"
#include "mainwindow/ProgramLanguage.h"
#include "mainwindow/ProgramObjects.h"
#include "schedule/ScheduleRunner.h"
#include "schedule/ScheduleTestSupport.h"
#include "screenreader/FakeScreenReaderDriver.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

// Counts the writes of the settings file: every save writes a new file of its own beside it (and
// then renames it into its place). Renames alone would not do: the kernel merges equal events.
class TSaveCounter {
public:
    explicit TSaveCounter(const QString& AFolder);
    ~TSaveCounter();
    TSaveCounter(const TSaveCounter&) = delete;
    TSaveCounter& operator=(const TSaveCounter&) = delete;
    // Saves since the last call.
    int Take();

private:
    int FFd = -1;
};

struct TRecordedMessage {
    TMessageKind Kind;
    QString Text;
};

// The real main window offscreen, with the program's folders in the test's temporary folder, the
// real sounds beside the test program, a clock the test sets, message boxes answered and recorded,
// and a screen reader (a fake JAWS) that records what it is given.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The settings file as the program finds it at start.
    void WriteSettings(const QByteArray& AText);
    QString SettingsText() const;
    bool SettingsExist() const;
    // Makes the screen reader facade, the running schedule and the window, loads the settings and
    // fills the list, as the program entry does.
    void Create(bool AHiddenStart = false);
    // Create, then shows the window and gives it the focus.
    void Start();
    void Destroy();

    // Runs AAction on the next modal dialog of type T as soon as it is open (at most a few
    // seconds of polling, so a dialog that never opens does not hang the test).
    template <typename T>
    void OnModal(std::function<void(T*)> AAction)
    {
        auto* poll = new QTimer(ModalWatch.get());
        auto tries = std::make_shared<int>(0);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, tries, AAction] {
            if (auto* dialog = dynamic_cast<T*>(QApplication::activeModalWidget())) {
                poll->stop();
                poll->deleteLater();
                AAction(dialog);
            } else if (++*tries > 500) {
                poll->stop();
                poll->deleteLater();
            }
        });
        poll->start(5);
    }

    // Sends a key to the window's focused control, as the user would.
    void Key(int AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier);

    QStringList RowTexts() const;       // "07:30 Gong" per row, "[x]" or "[ ]" in front
    int SelectedRow() const;

    // What the window borrows, made as the program entry makes it; outlives the window.
    std::unique_ptr<TProgramObjects> Objects;
    std::unique_ptr<TForm1_SP> Window;
    std::unique_ptr<ScheduleTestSupport::TManualClock> Clock;
    std::vector<TRecordedMessage> Messages;
    std::deque<TMessageAnswer> Answers; // questions answered in turn; maYes when none is left
    std::vector<std::string> SpeechLog;
    std::shared_ptr<TFakeDriverScript> Jaws = std::make_shared<TFakeDriverScript>();
    std::unique_ptr<TSaveCounter> Saves;
    // Owns the watches of OnModal, so none outlives its test.
    std::unique_ptr<QObject> ModalWatch = std::make_unique<QObject>();
    int ClosedSignals = 0;
    // A translation a test installs (English, say); taken out after the window, German again.
    std::unique_ptr<TProgramTranslation> Translation;
};
