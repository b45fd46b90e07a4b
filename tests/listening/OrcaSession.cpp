#include "OrcaSession.h"

#include "OrcaScenario.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QRegularExpression>
#include <QTest>
#include <QUuid>

#include <csignal>

namespace OrcaTest {

namespace {

// A busy machine (two cores shared by several builds) may take this long for a step.
constexpr int kStartTimeoutMs = 60000;

QString SpeechLogScript()
{
    return QStringLiteral(TICKORA_ORCA_SCRIPT);
}

bool WaitUntil(const std::function<bool()>& ACondition, int ATimeoutMs)
{
    return QTest::qWaitFor(ACondition, ATimeoutMs);
}

// "SPEECH OUTPUT: 'text'" with, for some utterances, a note about the voice behind the quote.
QString UtteranceOf(const QString& ALine)
{
    static const QString prefix = QStringLiteral("SPEECH OUTPUT: '");
    if (!ALine.startsWith(prefix))
        return {};
    const qsizetype end = ALine.lastIndexOf(u'\'');
    return end > prefix.size() ? ALine.mid(prefix.size(), end - prefix.size()) : QString();
}

} // namespace

// Counts the accessible-name changes that applications send on the accessibility bus.
class NameChangeCounter : public QObject {
    Q_OBJECT
public:
    explicit NameChangeCounter(OrcaSession* ASession)
        : FSession(ASession)
    {
    }

public slots:
    void PropertyChange(const QDBusMessage& AMessage)
    {
        const QList<QVariant> arguments = AMessage.arguments();
        if (!arguments.isEmpty() && arguments.first().toString() == QLatin1String("accessible-name"))
            ++FSession->FNameChanges;
    }

private:
    OrcaSession* FSession;
};

namespace {

// The speech server's module for AServerLog: Speech Dispatcher's generic module, whose command
// appends each text to a file in ARoot, one line each.
QByteArray ServerLogConfiguration(const QString& ARoot, const QByteArray& ALanguage)
{
    const QByteArray log = QFile::encodeName(ARoot + "/speech-server.log");
    const QByteArray module = QFile::encodeName(ARoot + "/config/speech-dispatcher/heard.conf");
    QFile configuration(QString::fromLocal8Bit(module));
    if (!configuration.open(QIODevice::WriteOnly)
        || configuration.write("GenericExecuteSynth \"printf %s \\'$DATA\\' >> " + log + " && echo >> " + log
                               + "\"\nAddVoice \"" + ALanguage + "\" \"MALE1\" \"" + ALanguage + "\"\nGenericLanguage \"" + ALanguage
                               + "\" \"" + ALanguage + "\" \"utf-8\"\n")
               < 0)
        return QByteArray();
    return "AudioOutputMethod \"alsa\"\nDefaultModule heard\nAddModule \"heard\" \"sd_generic\" \"" + module + "\"\nDefaultLanguage \"" + ALanguage
           + "\"\n";
}

} // namespace

OrcaSession::OrcaSession(bool AServerLog, SessionLanguage ALanguage)
    : FLanguage(ALanguage)
    , FServerLog(AServerLog)
{
    if (!Start())
        Stop();
}

OrcaSession::~OrcaSession()
{
    Stop();
}

bool OrcaSession::StartProcess(QProcess& AProcess, const QString& AProgram, const QStringList& AArguments)
{
    AProcess.setProcessEnvironment(FEnvironment);
    AProcess.start(AProgram, AArguments);
    if (AProcess.waitForStarted(kStartTimeoutMs))
        return true;
    FProblem = AProgram + " does not start: " + AProcess.errorString();
    return false;
}

bool OrcaSession::Start()
{
    FRoot = TestEnvironment::TempRoot();
    FSpeechLog = FRoot + "/orca-speech.log";
    for (const char* folder : {"home", "config", "data", "cache", "runtime"})
        QDir(FRoot).mkpath(folder);
    // Speech Dispatcher speaks into ALSA's null device: no sound card is needed, and nothing waits
    // for one. The program plays through OpenAL's own null output instead: OpenAL's ALSA output
    // would spin on the clockless null device at a full core and starve Orca.
    QFile alsa(FRoot + "/home/.asoundrc");
    QDir(FRoot).mkpath("config/speech-dispatcher");
    QFile speechd(FRoot + "/config/speech-dispatcher/speechd.conf");
    const QByteArray language = FLanguage == SessionLanguage::English ? "en" : "de";
    if (!alsa.open(QIODevice::WriteOnly) || alsa.write("pcm.!default { type null }\n") < 0
        || !speechd.open(QIODevice::WriteOnly)
        || speechd.write(FServerLog ? ServerLogConfiguration(FRoot, language)
                                    : QByteArray("AudioOutputMethod \"alsa\"\nDefaultModule espeak-ng\n"
                                                 "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n"
                                                 "DefaultLanguage \""
                                                 + language + "\"\n"))
            < 0) {
        FProblem = "cannot write the sound settings in " + FRoot;
        return false;
    }
    alsa.close();
    speechd.close();

    FEnvironment = QProcessEnvironment();
    FEnvironment.insert("PATH", qEnvironmentVariable("PATH", "/usr/bin:/bin"));
    FEnvironment.insert("HOME", FRoot + "/home");
    FEnvironment.insert("XDG_CONFIG_HOME", FRoot + "/config");
    FEnvironment.insert("XDG_DATA_HOME", FRoot + "/data");
    FEnvironment.insert("XDG_CACHE_HOME", FRoot + "/cache");
    FEnvironment.insert("XDG_RUNTIME_DIR", FRoot + "/runtime");
    FEnvironment.insert("TMPDIR", FRoot);
    FEnvironment.insert("GSETTINGS_BACKEND", "memory");
    // Orca in the session's language, as the program's users hear it. Orca keeps the C locale (no
    // other need be generated on the machine) and takes its language from LANGUAGE; the program
    // takes English only from an English locale, which Qt reads without a generated one.
    if (FLanguage == SessionLanguage::English) {
        FEnvironment.insert("LANGUAGE", "en");
        FProgramEnvironment.insert("LANG", "en_US.UTF-8");
    } else {
        FEnvironment.insert("LANGUAGE", "de");
    }
    FEnvironment.insert("LANG", "C.UTF-8");

    // -displayfd: the server picks a free display and writes its number once it accepts clients.
    FServer = std::make_unique<QProcess>();
    if (!StartProcess(*FServer, "Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"}))
        return false;
    if (!WaitUntil([&] { return FServer->canReadLine() || FServer->state() != QProcess::Running; }, kStartTimeoutMs)
        || !FServer->canReadLine()) {
        FProblem = "Xvfb names no display";
        return false;
    }
    FEnvironment.insert("DISPLAY", ":" + QString::fromLatin1(FServer->readLine()).trimmed());

    FSessionBus = std::make_unique<QProcess>();
    if (!StartProcess(*FSessionBus, "dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"}))
        return false;
    if (!WaitUntil([&] { return FSessionBus->canReadLine() || FSessionBus->state() != QProcess::Running; },
                   kStartTimeoutMs)
        || !FSessionBus->canReadLine()) {
        FProblem = "the session bus names no address";
        return false;
    }
    const QString address = QString::fromLatin1(FSessionBus->readLine()).trimmed();
    FEnvironment.insert("DBUS_SESSION_BUS_ADDRESS", address);

    FBusLauncher = std::make_unique<QProcess>();
    if (!StartProcess(*FBusLauncher, "/usr/libexec/at-spi-bus-launcher", {"--launch-immediately"}))
        return false;
    if (!WatchAccessibilityBus())
        return false;

    FOrca = std::make_unique<QProcess>();
    FOrca->setProcessChannelMode(QProcess::MergedChannels);
    if (!StartProcess(*FOrca, "/usr/bin/python3", {SpeechLogScript(), FSpeechLog}))
        return false;
    // Orca says so once it runs.
    if (!WaitForSpeech(kStartTimeoutMs)) {
        FProblem = "Orca does not speak: " + QString::fromLocal8Bit(FOrca->readAll());
        return false;
    }
    return true;
}

bool OrcaSession::WatchAccessibilityBus()
{
    const QString name = "orca-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDBusConnection session = QDBusConnection::connectToBus(FEnvironment.value("DBUS_SESSION_BUS_ADDRESS"), name);
    QString address;
    // The launcher answers once it owns its name on the bus.
    WaitUntil(
        [&] {
            const QDBusMessage call = QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                                                     "GetAddress");
            const QDBusReply<QString> reply = session.call(call, QDBus::Block, 5000);
            address = reply.isValid() ? reply.value() : QString();
            return !address.isEmpty();
        },
        kStartTimeoutMs);
    QDBusConnection::disconnectFromBus(name);
    if (address.isEmpty()) {
        FProblem = "no accessibility bus";
        return false;
    }
    FBusConnectionName = name + "-a11y";
    QDBusConnection a11y = QDBusConnection::connectToBus(address, FBusConnectionName);
    auto* counter = new NameChangeCounter(this);
    if (!a11y.isConnected()
        || !a11y.connect(QString(), QString(), "org.a11y.atspi.Event.Object", "PropertyChange", counter,
                         SLOT(PropertyChange(QDBusMessage)))) {
        delete counter;
        FProblem = "cannot listen on the accessibility bus " + address;
        return false;
    }
    FCounter = counter;
    return true;
}

bool OrcaSession::WaitForSpeech(int ATimeoutMs)
{
    const qsizetype before = Utterances().size();
    return WaitUntil([&] { return Utterances().size() > before; }, ATimeoutMs);
}

QStringList OrcaSession::Utterances()
{
    QFile log(FSpeechLog);
    if (log.open(QIODevice::ReadOnly) && log.size() > FSpeechRead && log.seek(FSpeechRead)) {
        FSpeechText += log.readAll();
        FSpeechRead = log.pos();
    }
    // Only whole lines: Orca may be writing the next one.
    qsizetype end;
    while ((end = FSpeechText.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(FSpeechText.left(end));
        FSpeechText.remove(0, end + 1);
        const QString utterance = UtteranceOf(line);
        if (!utterance.isNull())
            FUtterances << utterance;
        else if (!FUtterances.isEmpty())
            FUtterances.last() += u' ' + line; // an utterance with a line break in it
    }
    return FUtterances;
}

QString OrcaSession::WaitForStart(qsizetype AFrom, const QString& APrefix)
{
    QString found;
    WaitUntil(
        [&] {
            for (const QString& utterance : Utterances().mid(AFrom))
                if (Plain(utterance).startsWith(APrefix)) {
                    found = Plain(utterance);
                    return true;
                }
            return false;
        },
        kStartTimeoutMs);
    return found;
}

QString OrcaSession::RunSecondStart(const QStringList& AArguments, int& AExitCode)
{
    QProcess caller;
    QProcessEnvironment environment = FEnvironment;
    for (const QString& name : FProgramEnvironment.keys())
        environment.insert(name, FProgramEnvironment.value(name));
    caller.setProcessEnvironment(environment);
    caller.start(QCoreApplication::applicationDirPath() + "/tickora", AArguments);
    AExitCode = -1;
    if (!caller.waitForStarted(kStartTimeoutMs) || !caller.waitForFinished(kStartTimeoutMs))
        return QString();
    if (caller.exitStatus() == QProcess::NormalExit)
        AExitCode = caller.exitCode();
    return QString::fromUtf8(caller.readAllStandardOutput());
}

QStringList OrcaSession::ServerHeard() const
{
    QFile log(FRoot + "/speech-server.log");
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QString OrcaSession::ServerHeardText(qsizetype AFrom) const
{
    return ServerHeard().mid(AFrom).join(u' ').simplified();
}

QString OrcaSession::WaitForServer(qsizetype AFrom, const QRegularExpression& APattern)
{
    QString found;
    WaitUntil(
        [&] {
            found = APattern.match(ServerHeardText(AFrom)).captured();
            return !found.isEmpty();
        },
        kStartTimeoutMs);
    return found;
}

QString OrcaSession::RunTool(const QString& AProgram, const QStringList& AArguments, int ATimeoutMs)
{
    QProcess tool;
    tool.setProcessEnvironment(FEnvironment);
    tool.start(AProgram, AArguments);
    if (!tool.waitForStarted(ATimeoutMs) || !tool.waitForFinished(ATimeoutMs))
        return QString();
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

bool OrcaSession::StartProgram(const QByteArray& ASettings, const QStringList& AFirstWords,
                               const QProcessEnvironment& AEnvironment)
{
    if (!FProblem.isEmpty())
        return false;
    QDir(FRoot).mkpath("config/Tickora");
    QFile settings(FRoot + "/config/Tickora/Tickora.ini");
    if (!settings.open(QIODevice::WriteOnly) || settings.write(ASettings) != ASettings.size()) {
        FProblem = "cannot write the settings file";
        return false;
    }
    settings.close();

    QProcessEnvironment environment = FEnvironment;
    environment.insert("QT_QPA_PLATFORM", "xcb");
    // Orca starts the accessibility of applications through the desktop's settings, which this
    // session has not: the program is told directly.
    environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    environment.insert("ALSOFT_DRIVERS", "null");
    environment.insert("ALSOFT_LOGLEVEL", "0");
    for (const QString& name : FProgramEnvironment.keys())
        environment.insert(name, FProgramEnvironment.value(name));
    for (const QString& name : AEnvironment.keys())
        environment.insert(name, AEnvironment.value(name));
    FProgram = std::make_unique<QProcess>();
    FProgram->setProcessEnvironment(environment);
    FProgram->setProcessChannelMode(QProcess::SeparateChannels);
    FProgram->start(QCoreApplication::applicationDirPath() + "/tickora", {});
    if (!FProgram->waitForStarted(kStartTimeoutMs)) {
        FProblem = "tickora does not start: " + FProgram->errorString();
        return false;
    }
    const qsizetype before = Utterances().size();
    if (!FocusWindow("Tickora V1.01"))
        return false;
    // The first key after the start can get lost while the window is not yet Orca's: wait for
    // Orca to have announced it.
    const bool announced = WaitUntil(
        [&] {
            const QString all = Utterances().mid(before).join(u' ');
            for (const QString& words : AFirstWords)
                if (!all.contains(words))
                    return false;
            return true;
        },
        kStartTimeoutMs);
    if (!announced) {
        FProblem = "Orca did not announce the main window with " + AFirstWords.join(", ") + "; it said: "
            + Utterances().mid(before).join(" | ");
        return false;
    }
    return true;
}

bool OrcaSession::FocusWindow(const QString& ATitle)
{
    QString id;
    WaitUntil(
        [&] {
            id = RunTool("xdotool", {"search", "--onlyvisible", "--name", "^" + QRegularExpression::escape(ATitle) + "$"})
                     .split(u'\n', Qt::SkipEmptyParts)
                     .value(0);
            return !id.isEmpty();
        },
        kStartTimeoutMs);
    if (id.isEmpty()) {
        FProblem = "no viewable window titled " + ATitle;
        return false;
    }
    // No window manager runs: the window is given the keyboard directly.
    RunTool("xdotool", {"windowfocus", "--sync", id});
    return true;
}

bool OrcaSession::PressKeys(const QString& AKeys)
{
    const auto xdotool = [&](const QStringList& AArguments) {
        QProcess tool;
        tool.setProcessEnvironment(FEnvironment);
        tool.start("xdotool", AArguments);
        return tool.waitForStarted(kStartTimeoutMs) && tool.waitForFinished(kStartTimeoutMs) && tool.exitCode() == 0;
    };
    for (const QString& chord : AKeys.split(u' ', Qt::SkipEmptyParts)) {
        // A chord pressed at once loses its Alt now and then (an Alt+letter that should open a
        // menu types the letter): the modifiers go down first and up last, each a step of its own,
        // as a hand presses them.
        QStringList keys = chord.split(u'+');
        const QString key = keys.takeLast();
        for (const QString& modifier : keys)
            if (!xdotool({"keydown", modifier}))
                return false;
        const bool pressed = xdotool({"key", key});
        for (auto modifier = keys.crbegin(); modifier != keys.crend(); ++modifier)
            xdotool({"keyup", *modifier});
        if (!pressed)
            return false;
    }
    return true;
}

QString OrcaSession::ProgramOutput()
{
    return FProgram ? QString::fromLocal8Bit(FProgram->readAllStandardError()) : QString();
}

void OrcaSession::Stop()
{
    if (!FBusConnectionName.isEmpty()) {
        QDBusConnection::disconnectFromBus(FBusConnectionName);
        FBusConnectionName.clear();
    }
    delete FCounter.data();
    // Speech Dispatcher was started by Orca and runs on by itself: it is ended by the process id it
    // left in the session's runtime folder.
    QFile speechd(FRoot + "/runtime/speech-dispatcher/pid/speech-dispatcher.pid");
    const qint64 speechdPid = speechd.open(QIODevice::ReadOnly) ? speechd.readAll().trimmed().toLongLong() : 0;
    for (QProcess* process : {FProgram.get(), FOrca.get(), FBusLauncher.get(), FSessionBus.get(), FServer.get()}) {
        if (process && process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(10000)) {
                process->kill();
                process->waitForFinished(10000);
            }
        }
    }
    if (speechdPid > 0)
        ::kill(static_cast<pid_t>(speechdPid), SIGTERM);
    FProgram.reset();
    FOrca.reset();
    FBusLauncher.reset();
    FSessionBus.reset();
    FServer.reset();
}

} // namespace OrcaTest

#include "OrcaSession.moc"
