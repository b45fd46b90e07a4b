/*
 * Starts the program under test as a child process with the test's private folders, waits until it
 * has published its caption and takes relay commands, and talks to it through the relay store.
 * ChildEnvironment underlies both TickoraRun and RunCaller, while FakeClock, TSpeechAndClock and
 * UseWaveOutput only add variables to an environment the test then hands over, so they must be
 * applied before the child starts. The wave functions parse the file OpenAL's wave writer leaves
 * into one magnitude per frame, FindBursts groups loud frames into bursts, and WaitForBeeps polls
 * the file until the two beeps are there.
 */
#include "ProgramTestSupport.h"

#include "TestEnvironment.h"

#include "system/LxRegistry.h"
#include "system/WindowLookup.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <csignal>
#include <cstring>

#include <unistd.h>

namespace ProgramTest {

bool WaitUntil(const std::function<bool()>& ACondition, int ATimeoutMs)
{
    // qWaitFor processes events between checks, so the test process's timers and sockets keep
    // working while it waits; it returns true as soon as the condition holds.
    return QTest::qWaitFor(ACondition, ATimeoutMs);
}

QString ProgramPath()
{
    return TestEnvironment::ProgramFolder() + "/tickora";
}

QString SettingsPath()
{
    return TestEnvironment::TempRoot() + "/config/Tickora/Tickora.ini";
}

bool WriteSettings(const QByteArray& AText)
{
    // mkpath also succeeds when the folder already exists, so a second call only rewrites the
    // file.
    if (!QDir().mkpath(QFileInfo(SettingsPath()).absolutePath()))
        return false;
    QFile file(SettingsPath());
    // Truncate lets a shorter text replace a longer earlier one entirely, and a short write counts
    // as failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(AText) == AText.size();
}

QByteArray ReadFile(const QString& APath)
{
    QFile file(APath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qint64 PublishedInstance()
{
    return static_cast<qint64>(FindWindowByCaption(u"Tickora V1.01"));
}

bool SendClose()
{
    // True means only that the command was written; callers wait for the end with WaitFinished or
    // PublishedInstance.
    return WriteRegistrySettings(kRelayAppName, MakeRegistrySettings(u"", u"", u"1"));
}

bool SendSetFocus()
{
    return WriteRegistrySettings(kRelayAppName, MakeSetFocusSettings(u""));
}

bool RelayCommandWaiting()
{
    // The test's runtime folder, or where a test made that unusable or put something of another
    // user's in the relay folder's place, the program's own fallback in the temporary folder.
    const auto ownFolder = [](const QString& APath) {
        const QFileInfo folder(APath);
        return folder.isDir() && !folder.isSymLink() && folder.ownerId() == ::getuid();
    };
    // This reads the test process's own TMPDIR; when it is unset, the second alternative below is
    // skipped.
    const QString fallback = qEnvironmentVariable("TMPDIR") + "/runtime-" + QString::number(::getuid());
    return ownFolder(TestEnvironment::TempRoot() + "/runtime/Tickora")
        || (qEnvironmentVariableIsSet("TMPDIR") && ownFolder(fallback + "/Tickora"));
}

bool WaitUntilRunning(qint64 APid, int ATimeoutMs)
{
    // Started before the first wait, so the caption wait and both probes share one ATimeoutMs
    // budget.
    QDeadlineTimer deadline(ATimeoutMs);
    // A pid of 0 or less, from a child that never started, fails at once instead of matching
    // PublishedInstance's 0 for "none".
    if (APid <= 0 || !WaitUntil([&] { return PublishedInstance() == APid; }, ATimeoutMs))
        return false;
    for (int probe = 0; probe < 2; ++probe) {
        // Each probe counts only once the relay folder is gone again, that is, once the watcher
        // has taken it.
        if (!WriteRegistrySettings(kRelayAppName, MakeRegistrySettings(u"probe", u"", u""))
            || !WaitUntil([] { return !RelayCommandWaiting(); }, static_cast<int>(deadline.remainingTime())))
            return false;
    }
    return true;
}

QDateTime FullMinuteAhead(int AMinutes)
{
    // Example: at 14:07:30 with AMinutes 3, adding 240 s gives 14:11:30, truncated to 14:11:00,
    // which is 3.5 minutes ahead; the extra minute keeps the result at least AMinutes away after
    // truncation.
    QDateTime moment = QDateTime::currentDateTime().addSecs(60 * (AMinutes + 1));
    // QTime(hour, minute) drops the seconds and milliseconds.
    moment.setTime(QTime(moment.time().hour(), moment.time().minute()));
    return moment;
}

QProcessEnvironment DefaultEnvironment()
{
    QProcessEnvironment environment;
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // OpenAL Soft's null driver and lowest log level keep the child silent and its output free of
    // library logging.
    environment.insert("ALSOFT_DRIVERS", "null");
    environment.insert("ALSOFT_LOGLEVEL", "0");
    return environment;
}

namespace {

// The test's own HOME and XDG folders (in the test process's environment already), a private
// TMPDIR, no way to the desktop the tests run in, the defaults, and AEnvironment over them (an
// empty value there removes the variable).
QProcessEnvironment ChildEnvironment(const QProcessEnvironment& AEnvironment)
{
    const QString tmp = TestEnvironment::TempRoot() + "/tmp";
    QDir().mkpath(tmp);
    // The system environment already holds the test's HOME and XDG folders; the defaults override
    // it.
    QProcessEnvironment environment = Merged(QProcessEnvironment::systemEnvironment(), DefaultEnvironment());
    environment.insert("TMPDIR", tmp);
    // AEnvironment is applied after these removals, so a desktop session's environment can bring
    // DISPLAY back.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("DBUS_SESSION_BUS_ADDRESS");
    // Example: ALSOFT_DRIVERS="" from UseWaveOutput removes the default "null" instead of setting
    // an empty value.
    for (const QString& key : AEnvironment.keys()) {
        if (AEnvironment.value(key).isEmpty())
            environment.remove(key);
        else
            environment.insert(key, AEnvironment.value(key));
    }
    return environment;
}

} // namespace

TCallerResult RunCaller(const QStringList& AArguments, const QProcessEnvironment& AEnvironment)
{
    QProcess caller;
    caller.setProcessEnvironment(ChildEnvironment(AEnvironment));
    caller.start(ProgramPath(), AArguments);
    TCallerResult result;
    // A timeout or crash leaves result at its defaults (ExitCode -1, empty texts); kill and wait
    // reap the child so that it does not outlive the call.
    if (!caller.waitForFinished(30000) || caller.exitStatus() != QProcess::NormalExit) {
        caller.kill();
        caller.waitForFinished();
        return result;
    }
    result.ExitCode = caller.exitCode();
    // Unlike TickoraRun, standard output and standard error stay separate channels here.
    result.Out = QString::fromUtf8(caller.readAllStandardOutput());
    result.Err = QString::fromUtf8(caller.readAllStandardError());
    return result;
}

QProcessEnvironment Merged(QProcessEnvironment ABase, const QProcessEnvironment& AAdded)
{
    // Keys with empty values are inserted as they are, unlike in ChildEnvironment, where they
    // remove the variable.
    for (const QString& key : AAdded.keys())
        ABase.insert(key, AAdded.value(key));
    return ABase;
}

FakeClock::FakeClock()
    : FFile(TestEnvironment::TempRoot() + "/faketime-offset")
{
    // Ready only when the library file exists and the offset file holds "+0s", so the clock starts
    // true.
    FReady = QFileInfo::exists(TICKORA_FAKETIME_LIBRARY) && SetOffset(0);
}

bool FakeClock::Ready() const
{
    return FReady;
}

bool FakeClock::SetOffset(qint64 ASeconds)
{
    // Replaced whole, so that the program never reads half a line.
    QSaveFile file(FFile);
    // Example: 90 gives "+90s\n" and -10 gives "-10s\n"; QByteArray::number supplies the minus
    // sign itself.
    const QByteArray line = (ASeconds < 0 ? "" : "+") + QByteArray::number(ASeconds) + "s\n";
    return file.open(QIODevice::WriteOnly) && file.write(line) == line.size() && file.commit();
}

bool FakeClock::SetBefore(const QDateTime& AMoment, int ASeconds)
{
    // Example: with AMoment 180 s ahead and ASeconds 2, the offset is 178, so the program reaches
    // AMoment 2 s of real time later; a negative ASeconds puts the clock past AMoment.
    return SetOffset(QDateTime::currentDateTime().secsTo(AMoment) - ASeconds);
}

QProcessEnvironment FakeClock::Environment(const QProcessEnvironment& ABase) const
{
    QProcessEnvironment environment = ABase;
    // Any LD_PRELOAD already in ABase is replaced, not extended.
    environment.insert("LD_PRELOAD", TICKORA_FAKETIME_LIBRARY);
    environment.insert("FAKETIME_TIMESTAMP_FILE", FFile);
    environment.insert("FAKETIME_NO_CACHE", "1");
    environment.insert("FAKETIME_DONT_FAKE_MONOTONIC", "1");
    // The sanitizer's runtime wants to be the first library; the preload comes before it.
    const QString asan = ABase.value("ASAN_OPTIONS", qEnvironmentVariable("ASAN_OPTIONS"));
    if (!asan.isEmpty())
        environment.insert("ASAN_OPTIONS", asan + ":verify_asan_link_order=0");
    return environment;
}

TickoraRun::TickoraRun(const QStringList& AArguments, const QProcessEnvironment& AEnvironment)
    : FProcess(std::make_unique<QProcess>())
{
    FProcess->setProcessEnvironment(ChildEnvironment(AEnvironment));
    // Relative paths the program writes land in the test's folder.
    FProcess->setWorkingDirectory(TestEnvironment::TempRoot());
    // Both streams arrive through readAll, which is what Output collects.
    FProcess->setProcessChannelMode(QProcess::MergedChannels);
    FProcess->start(ProgramPath(), AArguments);
    // The result is not checked here; Started and Running report it afterwards.
    FProcess->waitForStarted(30000);
}

TickoraRun::~TickoraRun()
{
    if (FProcess->state() != QProcess::NotRunning) {
        FProcess->kill();
        FProcess->waitForFinished(10000);
    }
}

bool TickoraRun::Started() const
{
    // True while the child runs and after a normal exit; a crash makes it false.
    return FProcess->state() != QProcess::NotRunning || FProcess->exitStatus() == QProcess::NormalExit;
}

qint64 TickoraRun::Pid() const
{
    return FProcess->processId();
}

bool TickoraRun::WaitReady(int ATimeoutMs)
{
    // Checking Running first means a child that has already ended is not waited on for the whole
    // timeout.
    return Running() && WaitUntilRunning(Pid(), ATimeoutMs);
}

bool TickoraRun::WaitFinished(int ATimeoutMs)
{
    return WaitUntil([&] { return FProcess->state() == QProcess::NotRunning; }, ATimeoutMs);
}

bool TickoraRun::Running() const
{
    return FProcess->state() == QProcess::Running;
}

int TickoraRun::ExitCode() const
{
    return FProcess->exitCode();
}

QProcess::ExitStatus TickoraRun::ExitStatus() const
{
    return FProcess->exitStatus();
}

void TickoraRun::Signal(int ASignal)
{
    // processId is 0 when no process runs, so then nothing is signalled.
    if (Pid() > 0)
        ::kill(static_cast<pid_t>(Pid()), ASignal);
}

QString TickoraRun::Output()
{
    // readAll drains QProcess's buffer, so the text is kept in FOutput and each call returns
    // everything read so far.
    FOutput += FProcess->readAll();
    return QString::fromLocal8Bit(FOutput);
}

namespace {

quint16 U16(const char* AData)
{
    return qFromLittleEndian<quint16>(AData);
}

quint32 U32(const char* AData)
{
    return qFromLittleEndian<quint32>(AData);
}

} // namespace

namespace {

// AFrames of AChannels samples from AData.
bool FoldSamples(const char* AData, std::size_t AFrames, int AFormat, int AChannels, int ABits, TWaveSound& ASound)
{
    // Example: stereo float32 gives 2 * 32 / 8 = 8 bytes per frame, with the second channel's
    // sample at offset 4.
    const int frameBytes = AChannels * ABits / 8;
    ASound.Magnitudes.reserve(AFrames);
    for (std::size_t f = 0; f < AFrames; ++f) {
        float loudest = 0;
        for (int c = 0; c < AChannels; ++c) {
            const char* sample = AData + f * frameBytes + c * ABits / 8;
            float value = 0;
            // WAVE format tag 3 is IEEE float and 1 is integer PCM; 8-bit PCM is unsigned around
            // 128, so 0 maps to -1.0 and 255 to about 0.99.
            if (AFormat == 3 && ABits == 32) {
                std::memcpy(&value, sample, 4);
            } else if (AFormat == 1 && ABits == 16) {
                value = static_cast<qint16>(U16(sample)) / 32768.0f;
            } else if (AFormat == 1 && ABits == 32) {
                value = static_cast<qint32>(U32(sample)) / 2147483648.0f;
            } else if (AFormat == 1 && ABits == 8) {
                value = (static_cast<unsigned char>(*sample) - 128) / 128.0f;
            } else {
                // An unsupported combination fails on the first sample; with zero frames the
                // result is true with no magnitudes.
                return false;
            }
            // NaN or infinite samples are skipped, so a frame holding only such samples counts as
            // silence.
            if (std::isfinite(value))
                loudest = std::max(loudest, std::abs(value));
        }
        ASound.Magnitudes.push_back(loudest);
    }
    return true;
}

} // namespace

bool UseWaveOutput(const QString& AWave, QProcessEnvironment& AEnvironment)
{
    const QString conf = AWave + ".alsoft.conf";
    QFile file(conf);
    // The path completes the "file=" line that ends kWaveWriterConfig, in the local file name
    // encoding.
    if (!file.open(QIODevice::WriteOnly) || file.write(kWaveWriterConfig + QFile::encodeName(AWave) + "\n") <= 0)
        return false;
    AEnvironment.insert("ALSOFT_CONF", conf);
    // The empty value makes ChildEnvironment remove ALSOFT_DRIVERS, so the default "null" cannot
    // override the configuration's drivers=wave.
    AEnvironment.insert("ALSOFT_DRIVERS", "");
    return true;
}

bool ReadWave(const QString& APath, TWaveSound& ASound)
{
    // Cleared first so that a failed read leaves no rate or magnitudes from an earlier read.
    ASound = {};
    const QByteArray bytes = ReadFile(APath);
    if (bytes.size() < 12 || !bytes.startsWith("RIFF"))
        return false;
    if (bytes.mid(8, 4) != "WAVE") {
        // Written over by a resumed writer: the configured format, from just behind the RIFF size.
        ASound.SampleRate = 44100;
        // Frames of 8 bytes (stereo float32) counted from byte 8; a trailing partial frame is
        // dropped, so 8 + 8001 bytes give 1000 frames.
        return FoldSamples(bytes.constData() + 8, static_cast<std::size_t>(bytes.size() - 8) / 8, 3, 2, 32, ASound);
    }
    int format = 0, channels = 0, bits = 0;
    qsizetype pos = 12;
    // Each chunk has an 8-byte header of id and little-endian size; a chunk of odd size is
    // followed by one pad byte, so size 5 puts the next chunk at body + 6.
    while (pos + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(pos, 4);
        quint32 size = U32(bytes.constData() + pos + 4);
        const qsizetype body = pos + 8;
        // Format tag at offset 0, channels at 2, sample rate at 4 and bits per sample at 14 of the
        // fmt body.
        if (id == "fmt " && body + 16 <= bytes.size()) {
            format = U16(bytes.constData() + body);
            channels = U16(bytes.constData() + body + 2);
            ASound.SampleRate = static_cast<int>(U32(bytes.constData() + body + 4));
            bits = U16(bytes.constData() + body + 14);
            // 0xFFFE marks the extensible header, whose sub-format carries the real tag.
            if (format == 0xFFFE && body + 26 <= bytes.size())
                format = U16(bytes.constData() + body + 24); // the sub-format's first two bytes
        } else if (id == "data") {
            // A writer still running has not filled in the size yet: take what is there.
            if (size == 0 || static_cast<quint64>(body) + size > static_cast<quint64>(bytes.size()))
                size = static_cast<quint32>(bytes.size() - body);
            // A data chunk met before any fmt chunk leaves channels at 0 and fails here.
            if (channels <= 0 || bits <= 0 || ASound.SampleRate <= 0)
                return false;
            // Example: 8000 bytes of 16-bit stereo are 4 bytes per frame, so 2000 frames.
            return FoldSamples(bytes.constData() + body, size / (channels * bits / 8), format, channels, bits, ASound);
        }
        pos = body + size + (size & 1);
    }
    return false;
}

std::vector<TBurst> FindBursts(const TWaveSound& ASound, float AThreshold, double AGapSeconds)
{
    std::vector<TBurst> bursts;
    if (ASound.SampleRate <= 0)
        return bursts;
    const double rate = ASound.SampleRate;
    for (std::size_t i = 0; i < ASound.Magnitudes.size(); ++i) {
        if (ASound.Magnitudes[i] < AThreshold)
            continue;
        // Example: frame 22050 at 44100 Hz lies at 0.5 s.
        const double at = i / rate;
        // End is the time of the last loud frame, so a single loud frame gives a burst with Start
        // equal to End.
        if (!bursts.empty() && at - bursts.back().End <= AGapSeconds)
            bursts.back().End = at;
        else
            bursts.push_back({at, at});
    }
    return bursts;
}

QString DescribeBursts(const std::vector<TBurst>& ABursts)
{
    QStringList parts;
    for (const TBurst& burst : ABursts)
        parts << QStringLiteral("%1-%2 s").arg(burst.Start, 0, 'f', 2).arg(burst.End, 0, 'f', 2);
    return parts.join(", ");
}

bool WaitForBeeps(const QString& AWave, std::vector<TBurst>& ABursts, int ATimeoutMs)
{
    // The writer buffers its file, and writes only while the engine's output runs (the engine
    // pauses it while nothing sounds): the file may hold the first beep well before the second.
    TWaveSound sound;
    const auto whole = [&] {
        if (!ReadWave(AWave, sound))
            return false;
        ABursts = FindBursts(sound, 0.05f, 0.05);
        // A second burst is required, and the span from the first start to the last end must
        // exceed 0.35 s, so one beep split by a short dip does not pass.
        return ABursts.size() >= 2 && ABursts.back().End - ABursts.front().Start > 0.35;
    };
    return WaitUntil(whole, ATimeoutMs);
}

TSpeechAndClock::TSpeechAndClock(const std::string& AName)
    : Server(TestEnvironment::TempRoot().toStdString() + "/" + AName + "-speechd.sock")
{
}

QProcessEnvironment TSpeechAndClock::Environment(const QProcessEnvironment& ABase) const
{
    QProcessEnvironment environment = ABase;
    // Added before the clock's variables, which Clock.Environment copies through unchanged.
    environment.insert("SPEECHD_ADDRESS", QString::fromStdString(Server.Address()));
    return Clock.Environment(environment);
}

} // namespace ProgramTest
