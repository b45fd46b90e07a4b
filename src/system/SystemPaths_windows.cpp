/*
 * Win32 versions of the file helpers, passing the UTF-16 text straight on as wchar_t strings.
 */
#include "system/SystemPaths.h"

#include <windows.h>

#include <vector>

namespace SystemPaths {

namespace {

const wchar_t* W(const std::u16string& AText)
{
    return reinterpret_cast<const wchar_t*>(AText.c_str());
}

} // namespace

bool IsPathDelimiter(char16_t AChar)
{
    return AChar == u'\\' || AChar == u'/' || AChar == u':';
}

char16_t PathDelimiter()
{
    return u'\\';
}

bool FileExists(const std::u16string& APath)
{
    // Any readable attributes count, so a folder exists as well.
    return !APath.empty() && GetFileAttributesW(W(APath)) != INVALID_FILE_ATTRIBUTES;
}

bool ClearFileAttributes(const std::u16string& APath)
{
    const DWORD attributes = APath.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(W(APath));
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return true;
    // FILE_ATTRIBUTE_NORMAL alone means there is nothing to clear. Folders and missing files are
    // left untouched and count as success.
    return attributes == FILE_ATTRIBUTE_NORMAL || SetFileAttributesW(W(APath), FILE_ATTRIBUTE_NORMAL) != 0;
}

bool DeleteFileAt(const std::u16string& APath)
{
    if (APath.empty())
        return false;
    // A failed delete still answers true when nothing is at the path any more.
    return DeleteFileW(W(APath)) != 0 || GetFileAttributesW(W(APath)) == INVALID_FILE_ATTRIBUTES;
}

std::u16string GetEnvironmentText(const std::u16string& AName)
{
    // With no buffer the call returns the size needed, terminating null included; 0 here means the
    // variable is not set.
    const DWORD size = GetEnvironmentVariableW(W(AName), nullptr, 0);
    if (size == 0)
        return {};
    std::vector<wchar_t> buffer(size + 1);
    const DWORD length = GetEnvironmentVariableW(W(AName), buffer.data(), DWORD(buffer.size()));
    // The second call returns the length without the null. A value that grew between the two calls
    // gives a length at least the buffer size and is dropped.
    if (length == 0 || length >= buffer.size())
        return {};
    return std::u16string(reinterpret_cast<const char16_t*>(buffer.data()), length);
}

} // namespace SystemPaths
