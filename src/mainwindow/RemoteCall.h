#pragma once

#include "system/RelayCommand.h"

#include <chrono>
#include <cstdio>

struct TCommandLine;

// The caller's side of a command for the running Tickora (a TCommandLine of action clCommand):
// hands it over through the relay, prints the answer on AOut, or what went wrong on AErr, in
// German, and answers the exit code: the answer's (0 done, 1 not done, 2 bad input), or 1 when no
// Tickora runs, the request cannot be written, or no answer comes within ATimeout. With no Tickora
// running, a command marked StartsProgram starts it hidden and hands itself over once it runs; the
// others start none.
int CallRunningTickora(const TCommandLine& ACommandLine, std::FILE* AOut, std::FILE* AErr,
                       std::chrono::milliseconds ATimeout = kRelayAnswerTimeout);
