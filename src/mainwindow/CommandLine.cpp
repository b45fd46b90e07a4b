#include "mainwindow/CommandLine.h"

#include "mainwindow/RemoteCommands.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr const char* kUsageStart = QT_TRANSLATE_NOOP("CommandLine",
    "Aufruf: tickora [/systemstartup]\n"
    "       tickora BEFEHL\n"
    "\n"
    "Tickora spielt Sounds zu festgelegten Uhrzeiten und auf Wunsch jede volle,\n"
    "halbe oder viertel Stunde einen Standardsound. Es läuft nur einmal je Benutzer;\n"
    "ein zweiter Start holt das laufende Tickora nach vorne.\n"
    "\n"
    "  /systemstartup  unsichtbar in der Symbolablage starten (so startet der\n"
    "                  Autostart-Eintrag das Programm)\n"
    "  -h, --help      diese Hilfe zeigen und beenden\n"
    "  -V, --version   die Version zeigen und beenden\n"
    "\n"
    "Befehle an das laufende Tickora, etwa für ein Tastenkürzel des Desktops; sie\n"
    "sprechen und zeigen die Antwort hier (Exit-Status 0, 1 wenn Tickora nicht läuft\n"
    "oder nicht antwortet, 2 bei falschen Angaben):\n");

constexpr const char* kUsageEnd = QT_TRANSLATE_NOOP("CommandLine",
    "\n"
    "Einstellungen und Zeitplan: $XDG_CONFIG_HOME/Tickora/Tickora.ini\n"
    "Mehr in der Handbuchseite tickora(1) und in der Hilfe des Programms (F1).\n");

constexpr std::string_view kVersion = "Tickora 1.01\n";

// Qt's switches that take the next word as their value, and those that stand alone.
constexpr std::array<std::string_view, 16> kQtWithValue{
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
    "qwindowicon", "icon", "qwindowtitle", "title", "session", "style", "stylesheet", "display",
    "name", "qmljsdebugger"};
constexpr std::array<std::string_view, 6> kQtAlone{"reverse", "widgetcount", "nograb", "dograb", "sync",
                                                   "visual"};

// A text of this file in the program's language, as the terminal takes it.
std::string Translated(const char* AText)
{
    return QCoreApplication::translate("CommandLine", AText).toStdString();
}

// Where the commands' explanations start, and where their lines end at the latest.
constexpr std::size_t kHelpColumn = 18;
constexpr std::size_t kLineEnd = 79;

// AText broken between words into lines that end by kLineEnd, the lines after the first indented
// to kHelpColumn. Widths are counted in characters, not bytes.
std::string Wrapped(const std::string& AText)
{
    const auto width = [](const std::string& AWords) {
        return static_cast<std::size_t>(std::count_if(AWords.begin(), AWords.end(),
                                                      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    };
    std::string result;
    std::string line;
    std::size_t from = 0;
    while (from < AText.size()) {
        std::size_t to = AText.find(' ', from);
        if (to == std::string::npos)
            to = AText.size();
        const std::string word = AText.substr(from, to - from);
        from = to + 1;
        if (!line.empty() && kHelpColumn + width(line) + 1 + width(word) > kLineEnd) {
            result += line + "\n" + std::string(kHelpColumn, ' ');
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return result + line;
}

// The usage with a line for each command of the table.
std::string Usage()
{
    std::string usage = Translated(kUsageStart);
    for (const TRemoteCommand& command : RemoteCommands()) {
        std::string left = "  " + std::string(command.Option);
        if (!command.Arguments.empty())
            left += " " + RemoteCommandText(command.Arguments);
        // A command too long for the column stands on a line of its own.
        if (left.size() + 2 > kHelpColumn) {
            usage += left + "\n";
            left.clear();
        }
        left.resize(kHelpColumn, ' ');
        usage += left + Wrapped(RemoteCommandText(command.Help)) + "\n";
    }
    return usage + Translated(kUsageEnd);
}

std::string BadInput(const std::string& AMessage)
{
    return "tickora: " + AMessage + "\n" + Translated(QT_TRANSLATE_NOOP("CommandLine", "Mehr mit »tickora --help«.")) + "\n";
}

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& AList, std::string_view AName)
{
    return std::find(AList.begin(), AList.end(), AName) != AList.end();
}

} // namespace

TCommandLine ReadCommandLine(const std::vector<std::string>& AArguments)
{
    for (std::size_t i = 1; i < AArguments.size(); ++i) {
        const std::string_view word = AArguments[i];
        if (word == "-h" || word == "--help")
            return {TCommandLineAction::clHelp, Usage()};
        if (word == "-V" || word == "--version")
            return {TCommandLineAction::clVersion, std::string(kVersion)};
        if (word == "--")
            break;
        if (word.size() < 2 || word.front() != '-')
            continue;
        if (const TRemoteCommand* command = FindRemoteCommand(word)) {
            std::vector<std::string> arguments(AArguments.begin() + static_cast<std::ptrdiff_t>(i) + 1, AArguments.end());
            const std::string problem = RemoteArgumentsProblem(*command, arguments);
            if (!problem.empty())
                return {TCommandLineAction::clError, BadInput(problem)};
            return {TCommandLineAction::clCommand, {}, command, std::move(arguments)};
        }
        // Qt reads its switches with one or two dashes, and a value after '=' or as the next word.
        std::string_view name = word.substr(word.starts_with("--") ? 2 : 1);
        const bool valueAttached = name.find('=') != std::string_view::npos;
        name = name.substr(0, name.find('='));
        if (Contains(kQtWithValue, name)) {
            if (!valueAttached)
                ++i;
            continue;
        }
        if (Contains(kQtAlone, name))
            continue;
        // The word goes in as it was typed, whatever its bytes.
        std::string message = Translated(QT_TRANSLATE_NOOP("CommandLine", "unbekannte Option »%1«"));
        if (const std::size_t at = message.find("%1"); at != std::string::npos)
            message.replace(at, 2, word);
        return {TCommandLineAction::clError, BadInput(message)};
    }
    return {};
}

int CommandLineExitCode(TCommandLineAction AAction)
{
    return AAction == TCommandLineAction::clError ? 2 : 0;
}
