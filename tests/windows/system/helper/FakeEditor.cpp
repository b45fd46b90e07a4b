// Stands in for WordPad or Notepad: records its own path and its command line in the file named by
// TICKORA_FAKE_EDITOR_LOG, written aside and renamed so that a reader sees it whole or not at all.
#include <windows.h>

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    wchar_t log[MAX_PATH] = {};
    if (GetEnvironmentVariableW(L"TICKORA_FAKE_EDITOR_LOG", log, MAX_PATH) == 0)
        return 1;
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring text = std::wstring(self) + L"\n" + GetCommandLineW();

    const std::wstring aside = std::wstring(log) + L".part";
    const HANDLE file = CreateFileW(aside.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 2;
    DWORD written = 0;
    WriteFile(file, text.data(), DWORD(text.size() * sizeof(wchar_t)), &written, nullptr);
    CloseHandle(file);
    return MoveFileExW(aside.c_str(), log, MOVEFILE_REPLACE_EXISTING) ? 0 : 3;
}
