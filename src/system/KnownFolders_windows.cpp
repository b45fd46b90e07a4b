/*
 * Answers the folder queries from the shell, the registry and GetTempPathW. GetProgramFilesDir
 * uses IsWindows64Bit so that even a 32-bit build reads the 64-bit registry view.
 */
#include "system/KnownFolders.h"

#include "system/SystemPaths.h"

#include <windows.h>
#include <shlobj.h>

namespace {

std::u16string FromWide(const wchar_t* AText)
{
    return std::u16string(reinterpret_cast<const char16_t*>(AText));
}

int Csidl(TSpecialFolder AFolder)
{
    switch (AFolder) {
    case TSpecialFolder::sfAppData:
        return CSIDL_APPDATA;
    case TSpecialFolder::sfStartup:
        return CSIDL_STARTUP;
    }
    return -1;
}

} // namespace

std::u16string GetSpecialFolderPath(TSpecialFolder AFolder)
{
    const int csidl = Csidl(AFolder);
    wchar_t path[MAX_PATH + 1] = {};
    // A folder unknown to Csidl, a failing shell call or an empty path each give an empty result.
    if (csidl < 0 || !SHGetSpecialFolderPathW(nullptr, path, csidl, FALSE) || path[0] == 0)
        return {};
    return SystemPaths::IncludeTrailingPathDelimiter(FromWide(path));
}

bool IsWindows64Bit()
{
    // A 64-bit program runs on 64-bit Windows only.
    if constexpr (sizeof(void*) == 8)
        return true;
    using IsWow64ProcessFunction = BOOL(WINAPI*)(HANDLE, PBOOL);
    // IsWow64Process is looked up at run time, so a kernel32 without it leaves the pointer null
    // and the answer is false.
    const auto isWow64Process = reinterpret_cast<IsWow64ProcessFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "IsWow64Process")));
    BOOL wow64 = FALSE;
    // No way to ask, or asking failed: taken as 32-bit Windows.
    return isWow64Process && isWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

std::u16string GetProgramFilesDir()
{
    // KEY_WOW64_64KEY stops WOW64 from redirecting a 32-bit build to the 32-bit key, which holds a
    // different ProgramFilesDir.
    REGSAM access = KEY_READ;
    if (IsWindows64Bit())
        access |= KEY_WOW64_64KEY;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion", 0, access, &key) != ERROR_SUCCESS)
        return {};
    wchar_t value[MAX_PATH + 1] = {};
    // One wchar_t is held back from the size given to the registry, so a terminating zero always
    // fits after the data.
    DWORD size = sizeof(value) - sizeof(wchar_t);
    DWORD type = 0;
    const LSTATUS status =
        RegQueryValueExW(key, L"ProgramFilesDir", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    // Any other value type, such as binary data or a number, is refused rather than read as text.
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return {};
    value[size / sizeof(wchar_t)] = 0; // a stored value need not end in a zero
    const std::u16string result = FromWide(value);
    return result.empty() ? result : SystemPaths::IncludeTrailingPathDelimiter(result);
}

std::u16string GetTempDirectory()
{
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, path);
    // When the path does not fit, GetTempPathW answers with the size it would need instead of the
    // path, so any length above MAX_PATH means no path was written.
    if (length == 0 || length > MAX_PATH)
        return {};
    // The length excludes the zero, and GetTempPathW's path already ends in a backslash, so no
    // delimiter is added.
    return std::u16string(reinterpret_cast<const char16_t*>(path), length);
}
