/*
 * Returns the program's command-line arguments, split by the system's own quoting rules, without
 * the program name; empty when splitting fails.
 */
#include "system/LxRegistry.h"

#include <windows.h>
#include <shellapi.h>

std::vector<std::u16string> ProgramParameters()
{
    std::vector<std::u16string> result;
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!arguments)
        return result;
    for (int i = 1; i < count; ++i) {
        const std::wstring argument(arguments[i]);
        result.emplace_back(argument.begin(), argument.end());
    }
    ::LocalFree(arguments);
    return result;
}
