/*
 * Helpers shared by the Windows shell and autostart tests. They convert between std::wstring and
 * std::u16string, make a uniquely named empty folder under the temporary folder and delete it with
 * all its contents when the object goes away, write raw bytes to a file, and tell whether a path
 * exists. Tests build their file names with TempFolder::File and hand them to the code under test
 * through U.
 */
#pragma once

// Small helpers of the Windows tests of the autostart and shell helpers.

#include <windows.h>

#include <string>

namespace WinTest {

// Copies each code unit unchanged; this relies on wchar_t being 16 bits, as on Windows.
inline std::u16string U(const std::wstring& AText)
{
    return std::u16string(AText.begin(), AText.end());
}

inline std::wstring Wide(const std::u16string& AText)
{
    return std::wstring(AText.begin(), AText.end());
}

// A fresh empty folder below the temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder()
    {
        wchar_t base[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH + 1, base);
        // The first number comes from the tick count mixed with the process id, so parallel test
        // processes start at different names. Only a successful CreateDirectoryW ends the loop,
        // and a name that already exists moves on to the next number.
        for (unsigned i = GetTickCount() ^ GetCurrentProcessId();; ++i) {
            FPath = std::wstring(base) + L"tickora-test " + std::to_wstring(i);
            if (CreateDirectoryW(FPath.c_str(), nullptr))
                break;
        }
    }
    ~TempFolder() { Remove(FPath); }
    const std::wstring& Path() const { return FPath; }
    std::wstring File(const std::wstring& AName) const { return FPath + L"\\" + AName; }

private:
    // Deletes depth first: files and subfolders go before the folder itself.
    static void Remove(const std::wstring& AFolder)
    {
        WIN32_FIND_DATAW found{};
        const HANDLE search = FindFirstFileW((AFolder + L"\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = found.cFileName;
                if (name == L"." || name == L"..")
                    continue;
                const std::wstring path = AFolder + L"\\" + name;
                // Attributes are reset before deleting, so read-only or hidden files left by a
                // test can be removed too.
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    Remove(path);
                else
                    DeleteFileW(path.c_str());
            } while (FindNextFileW(search, &found));
            FindClose(search);
        }
        // This runs even when the search found nothing, which removes an empty folder.
        RemoveDirectoryW(AFolder.c_str());
    }

    std::wstring FPath;
};

// Writes the bytes exactly as given; CREATE_ALWAYS replaces and truncates any existing file. The
// result is true only if every byte was written.
inline bool WriteTextFile(const std::wstring& APath, const std::string& AContent)
{
    const HANDLE file = CreateFileW(APath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, AContent.data(), DWORD(AContent.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == AContent.size();
}

inline bool Exists(const std::wstring& APath)
{
    // Any path with readable attributes counts, so a folder exists too.
    return GetFileAttributesW(APath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace WinTest
