#pragma once

#include <cstdint>

// Process ids, to tell whether the process that left something behind still runs. Qt-free.

std::uint32_t CurrentProcessId();
// Whether a process of that id runs now (also one of another user's that cannot be asked more).
bool ProcessRuns(std::uint32_t AProcessId);
