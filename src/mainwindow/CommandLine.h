#pragma once

#include <string>
#include <vector>

// What the command line asks for, read before the window system is reached, so that --help and
// --version answer on a terminal without a display.
enum class TCommandLineAction {
    clRun,     // start the program (the first parameter may be "/systemstartup")
    clHelp,    // print the usage and end successfully
    clVersion, // print the version and end successfully
    clError,   // an unknown switch or bad input: print the message and end with exit code 2
    clCommand  // a command for the running instance (RemoteCommands.h): hand it over, print the answer
};

struct TRemoteCommand;

struct TCommandLine {
    TCommandLineAction Action = TCommandLineAction::clRun;
    // What to print: the usage, the version, or the message about the unknown switch.
    std::string Text;
    // clCommand: the command and the words that follow it.
    const TRemoteCommand* Command = nullptr;
    std::vector<std::string> Arguments{};
};

// AArguments: the whole command line, the program's name first. Qt's own switches (-platform,
// -style, -display ...) are left to Qt; a command for the running instance takes the words after it
// as its arguments; any other word starting with '-' is an unknown switch.
TCommandLine ReadCommandLine(const std::vector<std::string>& AArguments);

// The exit code for a command line that was not run: 0 for help and version, 2 for an error.
int CommandLineExitCode(TCommandLineAction AAction);
