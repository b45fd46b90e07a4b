#pragma once

#include "system/RelayCommand.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

class TForm1_SP;

// The commands a later start hands to the running Tickora ("tickora --say-time"), so that a key of
// the desktop can be bound to them. One row each: adding a command is a row here and the window's
// method that carries it out.
struct TRemoteCommand {
    std::string_view Option;    // "--say-time"
    // What follows it, for the usage ("DAUER [NAME]"); empty for nothing. German, translated by
    // RemoteCommandText, as Help is.
    std::string_view Arguments;
    std::string_view Help;      // its line in the usage
    std::size_t MinArguments = 0;
    std::size_t MaxArguments = 0;
    // With no Tickora running, the command starts it hidden and then hands itself over; the others
    // say that none runs.
    bool StartsProgram = false;
    // The command's own check of its arguments (their count is checked before): a German message
    // when they are wrong, empty when they fit. Null when any words do.
    std::string (*CheckArguments)(const std::vector<std::string>& AArguments) = nullptr;
    // Carries the command out in the running instance; the answer goes to the caller's terminal.
    TRelayAnswer (TForm1_SP::*Run)(const std::vector<std::u16string>& AArguments) = nullptr;
};

std::span<const TRemoteCommand> RemoteCommands();
// A text of the table (Arguments, Help) in the program's language.
std::string RemoteCommandText(std::string_view AText);
// The row of AOption; null for none.
const TRemoteCommand* FindRemoteCommand(std::string_view AOption);
// Why AArguments do not fit ACommand, in the program's language (their count, a line break or other control
// character, its own check); empty when they fit.
std::string RemoteArgumentsProblem(const TRemoteCommand& ACommand, const std::vector<std::string>& AArguments);
// The name of a timer that "--timer DAUER NAME..." starts: the words after the duration, joined
// by blanks; empty for none.
std::string RemoteTimerName(const std::vector<std::string>& AArguments);
