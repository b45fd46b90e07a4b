#pragma once

#include <string>
#include <sys/types.h>

// A live process of the user AUser runs the program "orca": its command name is "orca", or it is
// a Python interpreter whose script is named "orca". Reads the process folder AProcFolder
// (normally "/proc"); never waits for anything.
bool OrcaProcessRuns(uid_t AUser, const std::string& AProcFolder = "/proc");
