#pragma once

#include <QProcess>
#include <QPointer>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// A private desktop with the screen reader Orca, as a blind user's session has it: an X server
// (Xvfb), a session bus with the accessibility bus, Orca speaking through Speech Dispatcher into
// ALSA's null device, and the real Tickora. Everything is the test's own (display, buses, HOME),
// so sessions run side by side. What Orca says is read from its speech log as it speaks.
namespace OrcaTest {

// The language of the whole session: Orca's own words, the speech server's voice and the program's.
enum class SessionLanguage { German, English };

class OrcaSession {
public:
    // AServerLog: the speech server speaks through a module that writes each text it is given into a
    // file instead of through espeak-ng, so that texts the program hands it itself can be heard too.
    explicit OrcaSession(bool AServerLog = false, SessionLanguage ALanguage = SessionLanguage::German);
    ~OrcaSession();

    OrcaSession(const OrcaSession&) = delete;
    OrcaSession& operator=(const OrcaSession&) = delete;

    // Why the session is not ready; empty when it is.
    QString Problem() const { return FProblem; }

    // Starts Tickora with this settings file, gives its main window the keyboard and waits until
    // Orca has announced the window and the control in it with the focus (AFirstWords). False with
    // Problem() set when that does not happen. AEnvironment adds to the program's environment (the
    // test's clock, for one).
    bool StartProgram(const QByteArray& ASettings, const QStringList& AFirstWords,
                      const QProcessEnvironment& AEnvironment = {});
    // Gives the keyboard to the viewable window titled ATitle, as a window manager does when a
    // window closes and another becomes the active one.
    bool FocusWindow(const QString& ATitle);

    // Presses the keys, in xdotool's names, one after another ("alt+n", "Up", "0 7").
    bool PressKeys(const QString& AKeys);

    // Starts Tickora a second time with AArguments, as a key of the desktop does, and answers what it
    // printed on standard output; AExitCode gets its exit code (-1 when it did not end).
    QString RunSecondStart(const QStringList& AArguments, int& AExitCode);
    // With AServerLog: every text the speech server was given so far, Orca's and the program's, one
    // entry each.
    QStringList ServerHeard() const;
    // With AServerLog: the texts the speech server was given from AFrom on, in one line. The server
    // hands a text on sentence by sentence, so a text of several sentences is found here whole.
    QString ServerHeardText(qsizetype AFrom = 0) const;
    // The first match of APattern in ServerHeardText(AFrom), waited for; empty if none comes.
    QString WaitForServer(qsizetype AFrom, const QRegularExpression& APattern);

    // Everything Orca said so far, one entry per utterance, in order.
    QStringList Utterances();
    // The first utterance from AFrom on that starts with APrefix, waited for; empty if none comes.
    QString WaitForStart(qsizetype AFrom, const QString& APrefix);

    // Accessible-name changes the program announced on the accessibility bus so far.
    int NameChangeEvents() const { return FNameChanges; }

    // The program's standard error so far, for failure messages.
    QString ProgramOutput();

private:
    bool Start();
    bool StartProcess(QProcess& AProcess, const QString& AProgram, const QStringList& AArguments);
    bool WaitForSpeech(int ATimeoutMs);
    bool WatchAccessibilityBus();
    QString RunTool(const QString& AProgram, const QStringList& AArguments, int ATimeoutMs = 20000);
    void Stop();

    QProcessEnvironment FEnvironment;
    // Added to FEnvironment for the program alone (its first and second starts).
    QProcessEnvironment FProgramEnvironment;
    SessionLanguage FLanguage = SessionLanguage::German;
    QString FRoot;
    QString FSpeechLog;
    bool FServerLog = false;
    std::unique_ptr<QProcess> FServer;
    std::unique_ptr<QProcess> FSessionBus;
    std::unique_ptr<QProcess> FBusLauncher;
    std::unique_ptr<QProcess> FOrca;
    std::unique_ptr<QProcess> FProgram;
    QString FBusConnectionName;
    QPointer<QObject> FCounter;
    QByteArray FSpeechText;
    qint64 FSpeechRead = 0;
    QStringList FUtterances;
    int FNameChanges = 0;
    QString FProblem;

    friend class NameChangeCounter;
};

} // namespace OrcaTest
