#include "system/ShellRun.h"

#include <windows.h>
#include <shellapi.h>

namespace {

// The shell takes no text as "nothing": an empty text is handed on as a null pointer.
const wchar_t* WOrNull(const std::u16string& AText)
{
    return AText.empty() ? nullptr : reinterpret_cast<const wchar_t*>(AText.c_str());
}

} // namespace

bool ShellRun(std::uintptr_t AWindow, const std::u16string& AFile, const std::u16string& AParameters,
              const std::u16string& AFolder, const std::u16string& AVerb, TShowCommand AShowCommand)
{
    if (AFile.empty())
        return false;
    const HINSTANCE result = ShellExecuteW(reinterpret_cast<HWND>(AWindow), WOrNull(AVerb), WOrNull(AFile),
                                           WOrNull(AParameters), WOrNull(AFolder), int(AShowCommand));
    return reinterpret_cast<INT_PTR>(result) > 32;
}
