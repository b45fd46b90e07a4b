/*
 * Process ids through POSIX calls; kill with signal 0 sends nothing and only probes whether the
 * process exists.
 */
#include "system/ProcessIds.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

std::uint32_t CurrentProcessId()
{
    return static_cast<std::uint32_t>(::getpid());
}

bool ProcessRuns(std::uint32_t AProcessId)
{
    // Zero, or an id that turns negative as pid_t, would address a process group in kill.
    if (AProcessId == 0 || AProcessId > 0x7FFFFFFF)
        return false;
    // EPERM still means the process exists, merely owned by another user.
    return ::kill(static_cast<pid_t>(AProcessId), 0) == 0 || errno == EPERM;
}
