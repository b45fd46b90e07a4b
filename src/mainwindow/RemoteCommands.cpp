#include "mainwindow/RemoteCommands.h"

#include "mainwindow/Haupt.h"
#include "schedule/KurzzeitweckerDauer.h"

#include <QString>

#include <algorithm>
#include <array>
#include <limits>

namespace {

// The name after a timer's duration may be several words ("Tee kochen"); its length bounds them.
constexpr std::size_t kAnyCount = std::numeric_limits<std::size_t>::max();

std::string TimerArgumentsProblem(const std::vector<std::string>& AArguments)
{
    const TKurzzeitweckerDauer dauer = KurzzeitweckerDauer(QString::fromStdString(AArguments.front()));
    if (!dauer.Problem.isEmpty())
        return dauer.Problem.toStdString();
    return KurzzeitweckerNameProblem(QString::fromStdString(RemoteTimerName(AArguments))).toStdString();
}

// Later commands take their place in this table; the usage and the running instance follow it.
const std::array<TRemoteCommand, 5> kRemoteCommands{{
    {"--say-time", "", "die Uhrzeit ansagen", 0, 0, false, nullptr, &TForm1_SP::SayTimeByCommand},
    {"--timer", "DAUER [NAME]",
     "einen Kurzzeitwecker stellen, DAUER etwa 90s, 10m oder 1h30m (startet Tickora unsichtbar, wenn es nicht l\u00E4uft)",
     1, kAnyCount, true, &TimerArgumentsProblem, &TForm1_SP::TimerByCommand},
    {"--timers", "", "die laufenden Kurzzeitwecker ansagen", 0, 0, false, nullptr, &TForm1_SP::TimersByCommand},
    {"--done", "", "wartende Erinnerungen als erledigt best\u00E4tigen", 0, 0, false, nullptr,
     &TForm1_SP::DoneByCommand},
    {"--next", "", "den n\u00E4chsten f\u00E4lligen Eintrag ansagen (Uhrzeit, Tage, Text)", 0, 0, false, nullptr,
     &TForm1_SP::NextEntryByCommand},
}};

std::string Quoted(std::string_view AText)
{
    return "\u00BB" + std::string(AText) + "\u00AB";
}

} // namespace

std::span<const TRemoteCommand> RemoteCommands()
{
    return kRemoteCommands;
}

const TRemoteCommand* FindRemoteCommand(std::string_view AOption)
{
    const auto found = std::find_if(kRemoteCommands.begin(), kRemoteCommands.end(),
                                    [AOption](const TRemoteCommand& ACommand) { return ACommand.Option == AOption; });
    return found == kRemoteCommands.end() ? nullptr : &*found;
}

std::string RemoteArgumentsProblem(const TRemoteCommand& ACommand, const std::vector<std::string>& AArguments)
{
    const std::string option = Quoted(ACommand.Option);
    if (AArguments.size() > ACommand.MaxArguments) {
        const std::string extra = Quoted(AArguments[ACommand.MaxArguments]);
        return ACommand.MaxArguments == 0 ? option + " erwartet keine weiteren Angaben, erhielt aber " + extra + "."
                                          : option + " erwartet h\u00F6chstens " + std::to_string(ACommand.MaxArguments)
                                                + " Angaben; zu viel ist " + extra + ".";
    }
    if (AArguments.size() < ACommand.MinArguments)
        return option + " erwartet " + std::string(ACommand.Arguments) + ".";
    for (const std::string& argument : AArguments) {
        if (std::any_of(argument.begin(), argument.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
            return "Die Angaben zu " + option + " d\u00FCrfen keine Zeilenumbr\u00FCche oder Steuerzeichen enthalten.";
    }
    return ACommand.CheckArguments ? ACommand.CheckArguments(AArguments) : std::string();
}

std::string RemoteTimerName(const std::vector<std::string>& AArguments)
{
    std::string name;
    for (std::size_t i = 1; i < AArguments.size(); ++i)
        name += (i > 1 ? " " : "") + AArguments[i];
    return name;
}
