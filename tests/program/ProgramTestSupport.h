#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// Running the real program as a child process with the test's private folders.
namespace ProgramTest {

// Polls ACondition (processing events meanwhile) until it holds or ATimeoutMs has passed.
bool WaitUntil(const std::function<bool()>& ACondition, int ATimeoutMs);

// The installed-beside-the-tests program.
QString ProgramPath();
// $XDG_CONFIG_HOME/Tickora/Tickora.ini of the running test.
QString SettingsPath();
// Writes the settings file (its folder made first).
bool WriteSettings(const QByteArray& AText);
QByteArray ReadFile(const QString& APath);

// The process id under which a running instance published the caption "Tickora V1.01"; 0 if none.
qint64 PublishedInstance();

// Relay commands, as other programs send them.
bool SendClose();
bool SendSetFocus();
// The relay store folder exists (a command waits there, not yet taken).
bool RelayCommandWaiting();

class TickoraRun {
public:
    // The child's environment: the test's private HOME and XDG folders, a private TMPDIR, the
    // offscreen platform and OpenAL's silent output unless AEnvironment says otherwise (an empty
    // value there removes the variable).
    explicit TickoraRun(const QStringList& AArguments = {}, const QProcessEnvironment& AEnvironment = {});
    ~TickoraRun(); // kills a child still running

    TickoraRun(const TickoraRun&) = delete;
    TickoraRun& operator=(const TickoraRun&) = delete;

    bool Started() const;
    qint64 Pid() const;
    // Started and published its caption: the window exists and the lock is held.
    bool WaitReady(int ATimeoutMs = 30000);
    bool WaitFinished(int ATimeoutMs = 30000);
    bool Running() const;
    int ExitCode() const;
    QProcess::ExitStatus ExitStatus() const;
    void Signal(int ASignal);
    // Standard error so far, for failure messages.
    QString Output();

private:
    std::unique_ptr<QProcess> FProcess;
    QByteArray FOutput;
};

// The default environment additions of TickoraRun, for tests that change them.
QProcessEnvironment DefaultEnvironment();

// Sound in a WAV file as the OpenAL wave writer leaves it: the mixed samples, channels folded
// to their largest magnitude, as floats in -1..1.
struct TWaveSound {
    int SampleRate = 0;
    std::vector<float> Magnitudes;
};
bool ReadWave(const QString& APath, TWaveSound& ASound);
// The writer has closed the file: its RIFF size is filled in (a running writer leaves it all ones).
bool WaveClosed(const QString& APath);

// The stretches of sound louder than AThreshold, stretches closer than AGapSeconds joined.
struct TBurst {
    double Start = 0, End = 0; // seconds
};
std::vector<TBurst> FindBursts(const TWaveSound& ASound, float AThreshold, double AGapSeconds);

} // namespace ProgramTest
