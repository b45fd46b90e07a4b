#include "schedule/SafeFileWrite.h"

#include <windows.h>
#include <bcrypt.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kRandomLetters = 6;

std::wstring Wide(const std::u16string& AText)
{
    return std::wstring(AText.begin(), AText.end());
}

std::wstring FullPath(const std::wstring& APath)
{
    const DWORD size = ::GetFullPathNameW(APath.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return {};
    std::vector<wchar_t> buffer(size + 1);
    const DWORD length = ::GetFullPathNameW(APath.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    return length == 0 || length >= buffer.size() ? std::wstring() : std::wstring(buffer.data(), length);
}

// The file a link points to; empty when the link leads nowhere.
std::wstring LinkTarget(const std::wstring& APath)
{
    const HANDLE file = ::CreateFileW(APath.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    DWORD length = ::GetFinalPathNameByHandleW(file, buffer.data(), static_cast<DWORD>(buffer.size()), VOLUME_NAME_DOS);
    if (length >= buffer.size()) {
        buffer.resize(length + 1);
        length = ::GetFinalPathNameByHandleW(file, buffer.data(), static_cast<DWORD>(buffer.size()), VOLUME_NAME_DOS);
    }
    ::CloseHandle(file);
    return length == 0 || length >= buffer.size() ? std::wstring() : std::wstring(buffer.data(), length);
}

bool IsLetterOrDigit(wchar_t AChar)
{
    return (AChar >= L'a' && AChar <= L'z') || (AChar >= L'A' && AChar <= L'Z') || (AChar >= L'0' && AChar <= L'9');
}

// The temporary files of a save are named ".<name>.XXXXXX" (six letters or digits). File names
// ignore case here, so the name's prefix does too.
bool IsTemporaryName(const std::wstring& AEntry, const std::wstring& APrefix)
{
    if (AEntry.size() != APrefix.size() + kRandomLetters
        || ::CompareStringOrdinal(AEntry.c_str(), static_cast<int>(APrefix.size()), APrefix.c_str(),
                                  static_cast<int>(APrefix.size()), TRUE)
            != CSTR_EQUAL)
        return false;
    for (std::size_t i = APrefix.size(); i < AEntry.size(); ++i) {
        if (!IsLetterOrDigit(AEntry[i]))
            return false;
    }
    return true;
}

bool MarkForDeletion(HANDLE AFile)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return ::SetFileInformationByHandle(AFile, FileDispositionInfo, &disposition, sizeof(disposition)) != 0;
}

// Removes what saves of the file left behind when they were killed: temporary files of its
// pattern that are plain files and that no running save holds open. A running save keeps its
// temporary file open for writing, so it cannot be opened here without sharing; links and folders
// are never opened at all.
void RemoveStaleTemporaries(const std::wstring& AFolder, const std::wstring& AName)
{
    const std::wstring prefix = L"." + AName + L".";
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW((AFolder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    constexpr DWORD kNotPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_READONLY;
    do {
        if ((found.dwFileAttributes & kNotPlain) || !IsTemporaryName(found.cFileName, prefix))
            continue;
        const HANDLE file = ::CreateFileW((AFolder + L"\\" + found.cFileName).c_str(), DELETE | FILE_READ_ATTRIBUTES, 0,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            continue;
        // Looked at again through the handle: the entry may have changed since the listing.
        BY_HANDLE_FILE_INFORMATION info{};
        if (::GetFileInformationByHandle(file, &info) && !(info.dwFileAttributes & kNotPlain))
            MarkForDeletion(file);
        ::CloseHandle(file);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

std::wstring RandomLetters()
{
    static constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr std::size_t kCount = sizeof(kLetters) / sizeof(kLetters[0]) - 1;
    unsigned char bytes[kRandomLetters] = {};
    if (!BCRYPT_SUCCESS(::BCryptGenRandom(nullptr, bytes, sizeof(bytes), BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
        // Names only need to differ; an existing one is skipped by the caller.
        const auto mix = static_cast<unsigned long long>(::GetTickCount64()) * 0x9E3779B97F4A7C15ull
            ^ (static_cast<unsigned long long>(::GetCurrentThreadId()) << 20);
        std::memcpy(bytes, &mix, sizeof(bytes));
    }
    std::wstring result;
    for (const unsigned char byte : bytes)
        result += kLetters[byte % kCount];
    return result;
}

// A new temporary file beside the file, open for writing until the save ends: no clean-up can
// open it for itself meanwhile, and so none takes it for a leftover. Others may read it, and
// delete it by name, once it has become the file.
HANDLE CreateTemporary(const std::wstring& AFolder, const std::wstring& AName, std::wstring& ATemp)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        ATemp = AFolder + L"\\." + AName + L"." + RandomLetters();
        const HANDLE file = ::CreateFileW(ATemp.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE AFile, std::string_view ABytes)
{
    while (!ABytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(ABytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(AFile, ABytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        ABytes.remove_prefix(written);
    }
    return true;
}

// An existing file's attributes (hidden, system, ...) go over to its replacement.
bool TakeAttributes(HANDLE AFile, DWORD AAttributes)
{
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE
        | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = (AAttributes & kKept) ? (AAttributes & kKept) : FILE_ATTRIBUTE_NORMAL;
    return ::SetFileInformationByHandle(AFile, FileBasicInfo, &basic, sizeof(basic)) != 0;
}

// Renames the open file over ATarget in one step; the file stays open, so nothing else can take
// it between the last write and the rename.
bool RenameOver(HANDLE AFile, const std::wstring& ATarget)
{
    const std::size_t nameBytes = ATarget.size() * sizeof(wchar_t);
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes, 0);
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(nameBytes);
    std::memcpy(rename->FileName, ATarget.data(), nameBytes);
    return ::SetFileInformationByHandle(AFile, FileRenameInfo, rename, static_cast<DWORD>(buffer.size())) != 0;
}

} // namespace

bool SafeFileWrite(const std::u16string& AFilename, std::string_view ABytes, TLinkHandling ALinks)
{
    if (AFilename.empty())
        return false;
    std::wstring target = FullPath(Wide(AFilename));
    if (target.empty() || target.back() == L'\\')
        return false;
    DWORD attributes = ::GetFileAttributesW(target.c_str());
    // A link in the file's place: its target is replaced (the user's own link), or the link
    // itself as if no file were there.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        const std::wstring linked = ALinks == TLinkHandling::lhWriteThrough ? LinkTarget(target) : std::wstring();
        if (linked.empty()) {
            attributes = INVALID_FILE_ATTRIBUTES;
        } else {
            target = linked;
            attributes = ::GetFileAttributesW(target.c_str());
        }
    }
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
        return false;

    const std::size_t slash = target.find_last_of(L'\\');
    if (slash == std::wstring::npos)
        return false;
    const std::wstring folder = target.substr(0, slash);
    const std::wstring name = target.substr(slash + 1);

    RemoveStaleTemporaries(folder, name);
    std::wstring temp;
    const HANDLE file = CreateTemporary(folder, name, temp);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = WriteAll(file, ABytes);
    if (exists)
        ok = ok && TakeAttributes(file, attributes);
    ok = ok && ::FlushFileBuffers(file) && RenameOver(file, target);
    if (!ok)
        MarkForDeletion(file);
    ::CloseHandle(file);
    return ok;
}

bool RenameWithoutReplacing(const std::u16string& AFrom, const std::u16string& ATo)
{
    if (AFrom.empty() || ATo.empty())
        return false;
    // Without MOVEFILE_REPLACE_EXISTING an existing target makes it fail; a link is moved itself.
    return ::MoveFileExW(Wide(AFrom).c_str(), Wide(ATo).c_str(), MOVEFILE_WRITE_THROUGH) != 0;
}
