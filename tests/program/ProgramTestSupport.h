#pragma once

#include "screenreader/SsipStandIn.h"

#include <QByteArray>
#include <QDateTime>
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
// The relay store folder exists (a command waits there, not yet taken), in the runtime folder the
// program uses.
bool RelayCommandWaiting();

// The instance APid runs: its caption is published and its relay watcher takes commands. The
// watcher discards what it finds when it starts, so a command sent before would be lost; a probe
// (a handed-over command line, which the program ignores) taken twice, a poll apart, shows it runs,
// and with it everything the start sets up before it (the session-end signals among them).
bool WaitUntilRunning(qint64 APid, int ATimeoutMs = 30000);

// A full minute of the real clock at least AMinutes ahead, for an entry that must not sound before
// the test moves the program's clock to it.
QDateTime FullMinuteAhead(int AMinutes);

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
    // Started, published its caption and takes relay commands (WaitUntilRunning).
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

// What a second start of the program, one that hands a command to the running instance, left.
struct TCallerResult {
    int ExitCode = -1; // -1: it did not end within 30 s, or crashed
    QString Out;
    QString Err;
};
// A second start with AArguments as a key of the desktop runs it, in the test's folders, with
// TickoraRun's environment and AEnvironment over it. A Tickora it starts inherits that environment.
TCallerResult RunCaller(const QStringList& AArguments, const QProcessEnvironment& AEnvironment = {});

// The default environment additions of TickoraRun, for tests that change them.
QProcessEnvironment DefaultEnvironment();

// Two environments for one run: the keys of AAdded replace those of ABase.
QProcessEnvironment Merged(QProcessEnvironment ABase, const QProcessEnvironment& AAdded);

// The program's wall clock put ahead by libfaketime, preloaded into the program. Only the wall clock
// moves: the monotonic clock, which the program's timers and timed waits run on, stays real (this
// libfaketime does not catch every timed wait, and waits it misses would never end on a faked
// monotonic clock). The offset lives in a file of the test's folder that the program reads again at
// every reading of the clock, so the test can move the clock while the program runs.
class FakeClock {
public:
    // The clock runs true until SetOffset.
    FakeClock();

    // Whether libfaketime is there, and the offset file written.
    bool Ready() const;
    // Puts the program's clock ASeconds ahead of the real one.
    bool SetOffset(qint64 ASeconds);
    // Puts the program's clock ASeconds before AMoment (a moment of the real clock's future).
    bool SetBefore(const QDateTime& AMoment, int ASeconds);
    // ABase with what the program needs in its environment for the clock.
    QProcessEnvironment Environment(const QProcessEnvironment& ABase = {}) const;

private:
    QString FFile;
    bool FReady = false;
};

// What the tests that listen to the program need: a speech server of the test's own on a private
// socket (named after AName, so that tests of one process do not meet) and the program's clock in
// the test's hands.
struct TSpeechAndClock {
    explicit TSpeechAndClock(const std::string& AName);

    TSsipStandIn Server;
    FakeClock Clock;
    // ABase with the clock's variables and the server's SPEECHD_ADDRESS.
    QProcessEnvironment Environment(const QProcessEnvironment& ABase = {}) const;
};

// Sound as OpenAL's wave writer leaves it: the mixed samples, channels folded to their largest
// magnitude, as floats in -1..1. The writer fills in its header when the output pauses and goes on
// writing from just behind the RIFF size when it resumes, over its own header: a file without an
// intact header is read as 32-bit float stereo at 44100 Hz from there, the format the test's
// configuration asks for (kWaveWriterConfig). A file still being written may lack its buffered tail.
struct TWaveSound {
    int SampleRate = 0;
    std::vector<float> Magnitudes;
};
inline constexpr char kWaveWriterConfig[] =
    "[general]\ndrivers=wave\nfrequency=44100\nchannels=stereo\nsample-type=float32\n[wave]\nfile=";
bool ReadWave(const QString& APath, TWaveSound& ASound);
// Has the program's OpenAL write what it plays into AWave: a configuration file beside it
// (kWaveWriterConfig), named in AEnvironment, whose drivers list is cleared so that the file chooses
// the output. False when the configuration cannot be written.
bool UseWaveOutput(const QString& AWave, QProcessEnvironment& AEnvironment);

// The stretches of sound louder than AThreshold, stretches closer than AGapSeconds joined.
struct TBurst {
    double Start = 0, End = 0; // seconds
};
std::vector<TBurst> FindBursts(const TWaveSound& ASound, float AThreshold, double AGapSeconds);
// The bursts as "0.12-0.27 s, ...", for failure messages.
QString DescribeBursts(const std::vector<TBurst>& ABursts);
// Waits at most ATimeoutMs until the wave file AWave holds the sound Piepton whole: its two beeps,
// each a 0.15 s burst, 0.25 s apart. ABursts gets what the file held at the last look.
bool WaitForBeeps(const QString& AWave, std::vector<TBurst>& ABursts, int ATimeoutMs = 60000);

} // namespace ProgramTest
