/*
 * Probes a process by opening it with the least query right and reading its exit code.
 */
#include "system/ProcessIds.h"

#include <windows.h>

std::uint32_t CurrentProcessId()
{
    return ::GetCurrentProcessId();
}

bool ProcessRuns(std::uint32_t AProcessId)
{
    if (AProcessId == 0)
        return false;
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, AProcessId);
    // Access denied means a process of that id exists but may not be queried.
    if (!process)
        return ::GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool runs = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    ::CloseHandle(process);
    return runs;
}
