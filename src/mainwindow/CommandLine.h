#pragma once

#include <string>
#include <vector>

// What the command line asks for, read before the window system is reached, so that --help and
// --version answer on a terminal without a display.
enum class TCommandLineAction {
    clRun,     // start the program (the first parameter may be "/systemstartup")
    clHelp,    // print the usage and end successfully
    clVersion, // print the version and end successfully
    clError    // an unknown switch: print the message and end with exit code 2
};

struct TCommandLine {
    TCommandLineAction Action = TCommandLineAction::clRun;
    // What to print: the usage, the version, or the message about the unknown switch.
    std::string Text;
};

// AArguments: the whole command line, the program's name first. Qt's own switches (-platform,
// -style, -display ...) are left to Qt; any other word starting with '-' is an unknown switch.
TCommandLine ReadCommandLine(const std::vector<std::string>& AArguments);

// The exit code for a command line that was not run: 0 for help and version, 2 for an error.
int CommandLineExitCode(TCommandLineAction AAction);
