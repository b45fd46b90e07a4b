#include "system/OwnProgram.h"

#include <windows.h>

#include <vector>

std::u16string OwnProgramFile()
{
    // The buffer grows until the whole path fits: a long path is cut off silently otherwise.
    for (DWORD size = MAX_PATH; size <= 32768; size *= 2) {
        std::vector<wchar_t> path(size);
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), size);
        if (length == 0)
            return {};
        if (length < size)
            return std::u16string(path.begin(), path.begin() + length);
    }
    return {};
}
