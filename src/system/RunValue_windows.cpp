#include "system/RunValue.h"

#include <windows.h>

void DeleteRunValue(const std::u16string& AValueName)
{
    HKEY key = nullptr;
    // Without administrator rights the key does not open: the usual case, and nothing to report.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0, KEY_ALL_ACCESS,
                      &key) != ERROR_SUCCESS)
        return;
    const auto* name = reinterpret_cast<const wchar_t*>(AValueName.c_str());
    if (RegQueryValueExW(key, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS)
        RegDeleteValueW(key, name);
    RegCloseKey(key);
}
