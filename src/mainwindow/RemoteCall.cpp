#include "mainwindow/RemoteCall.h"

#include "common/UiLanguage.h"
#include "mainwindow/CommandLine.h"
#include "mainwindow/RemoteCommands.h"
#include "system/Autostart.h"
#include "system/OwnProgram.h"
#include "system/ProcessIds.h"
#include "system/SingleInstance.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <QString>

#include <thread>

namespace {

// How long a Tickora started for a command may take until it takes commands, and how often it is
// looked for meanwhile.
constexpr std::chrono::seconds kStartWait{30};
constexpr std::chrono::milliseconds kStartLook{100};

void Print(std::FILE* AStream, const QString& AText)
{
    const QByteArray bytes = (AText.endsWith(u'\n') ? AText : AText + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), AStream);
    std::fflush(AStream);
}

QString Seconds(std::chrono::milliseconds ADuration)
{
    return QLocale(UiLocale().Language).toString(static_cast<double>(ADuration.count()) / 1000.0);
}

// Starts this program's own file hidden in the notification area, as the session's autostart
// does, cut off from the caller's terminal: a desktop shortcut's command ends at once and leaves
// Tickora running. The started process's id, or 0 when it could not be started.
qint64 StartHiddenTickora()
{
    const QString program = QString::fromStdU16String(OwnProgramFile());
    if (program.isEmpty())
        return 0;
    QProcess process;
    process.setProgram(program);
    process.setArguments({QString::fromStdU16String(SystemStartupParameter)});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    return process.startDetached(&pid) ? pid : 0;
}

// Prints what came of ACall and answers the exit code; a call that found no Tickora is left to
// the caller.
int Report(const TRelayCall& ACall, const QString& AOption, std::FILE* AOut, std::FILE* AErr,
           std::chrono::milliseconds ATimeout)
{
    switch (ACall.Result) {
    case TRelayCallResult::rcAnswered:
        Print(ACall.Answer.ExitCode == 0 ? AOut : AErr, QString::fromStdU16String(ACall.Answer.Text));
        return ACall.Answer.ExitCode;
    case TRelayCallResult::rcNotSent:
        Print(AErr, QCoreApplication::translate("RemoteCall", "Tickora läuft, ist aber nicht erreichbar. %1")
                        .arg(QString::fromStdU16String(ACall.Problem)));
        return 1;
    case TRelayCallResult::rcNoAnswer:
    case TRelayCallResult::rcNoInstance:
        break;
    }
    Print(AErr, QCoreApplication::translate("RemoteCall", "Tickora läuft, hat aber nicht innerhalb von %1 Sekunden geantwortet; "
                                                          "»%2« wurde nicht ausgeführt.")
                    .arg(Seconds(ATimeout), AOption));
    return 1;
}

} // namespace

int CallRunningTickora(const TCommandLine& ACommandLine, std::FILE* AOut, std::FILE* AErr,
                       std::chrono::milliseconds ATimeout)
{
    const TRemoteCommand& command = *ACommandLine.Command;
    const QString option = QString::fromUtf8(command.Option.data(), static_cast<qsizetype>(command.Option.size()));
    std::vector<std::u16string> words{option.toStdU16String()};
    for (const std::string& argument : ACommandLine.Arguments)
        words.push_back(QString::fromUtf8(argument).toStdU16String());

    TRelayCall call = CallRunningInstance(u"Tickora", kSingleInstanceName, words, ATimeout);
    if (call.Result != TRelayCallResult::rcNoInstance)
        return Report(call, option, AOut, AErr, ATimeout);
    if (!command.StartsProgram) {
        Print(AErr, QCoreApplication::translate("RemoteCall", "Tickora läuft nicht; »%1« braucht das laufende Tickora. "
                                                              "Starten Sie es zuerst, etwa mit »tickora«.")
                        .arg(option));
        return 1;
    }

    const qint64 started = StartHiddenTickora();
    if (started == 0) {
        Print(AErr, QCoreApplication::translate("RemoteCall", "Tickora läuft nicht und ließ sich nicht starten; "
                                                              "»%1« wurde nicht ausgeführt.")
                        .arg(option));
        return 1;
    }
    // Handed over as soon as the new Tickora takes commands; one that ended at once may have found
    // another that was started at the same moment, so the call is tried once more after its end.
    const auto deadline = std::chrono::steady_clock::now() + kStartWait;
    bool ended = false;
    for (;;) {
        call = CallRunningInstance(u"Tickora", kSingleInstanceName, words, ATimeout);
        if (call.Result != TRelayCallResult::rcNoInstance) {
            if (call.Result == TRelayCallResult::rcAnswered && call.Answer.ExitCode == 0)
                Print(AOut, QCoreApplication::translate("RemoteCall", "Tickora wurde unsichtbar gestartet."));
            return Report(call, option, AOut, AErr, ATimeout);
        }
        if (ended || std::chrono::steady_clock::now() >= deadline)
            break;
        ended = !ProcessRuns(static_cast<std::uint32_t>(started));
        if (!ended)
            std::this_thread::sleep_for(kStartLook);
    }
    Print(AErr, ended ? QCoreApplication::translate("RemoteCall", "Tickora wurde gestartet, hat sich aber gleich wieder beendet; "
                                                                  "»%1« wurde nicht ausgeführt.")
                            .arg(option)
                      : QCoreApplication::translate("RemoteCall", "Tickora wurde gestartet, nahm aber nicht innerhalb von %1 Sekunden "
                                                                  "Befehle an; »%2« wurde nicht ausgeführt.")
                            .arg(Seconds(kStartWait), option));
    return 1;
}
