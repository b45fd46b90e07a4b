#include "mainwindow/RemoteCall.h"

#include "mainwindow/CommandLine.h"
#include "mainwindow/RemoteCommands.h"
#include "system/SingleInstance.h"

#include <QLocale>
#include <QString>

namespace {

void Print(std::FILE* AStream, const QString& AText)
{
    const QByteArray bytes = (AText.endsWith(u'\n') ? AText : AText + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), AStream);
    std::fflush(AStream);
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

    const TRelayCall call = CallRunningInstance(u"Tickora", kSingleInstanceName, words, ATimeout);
    switch (call.Result) {
    case TRelayCallResult::rcAnswered:
        Print(call.Answer.ExitCode == 0 ? AOut : AErr, QString::fromStdU16String(call.Answer.Text));
        return call.Answer.ExitCode;
    case TRelayCallResult::rcNoInstance:
        // A command marked StartsProgram starts Tickora hidden here and hands itself over once it
        // runs; the others need the user's own start.
        Print(AErr, QStringLiteral("Tickora l\u00E4uft nicht; \u00BB%1\u00AB braucht das laufende Tickora. "
                                   "Starten Sie es zuerst, etwa mit \u00BBtickora\u00AB.")
                        .arg(option));
        return 1;
    case TRelayCallResult::rcNotSent:
        Print(AErr, QStringLiteral("Tickora l\u00E4uft, ist aber nicht erreichbar. %1")
                        .arg(QString::fromStdU16String(call.Problem)));
        return 1;
    case TRelayCallResult::rcNoAnswer:
        break;
    }
    Print(AErr, QStringLiteral("Tickora l\u00E4uft, hat aber nicht innerhalb von %1 Sekunden geantwortet; "
                               "\u00BB%2\u00AB wurde nicht ausgef\u00FChrt.")
                    .arg(QLocale(QLocale::German).toString(static_cast<double>(ATimeout.count()) / 1000.0), option));
    return 1;
}
