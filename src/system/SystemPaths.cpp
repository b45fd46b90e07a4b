/*
 * Path text helpers built on the per-platform IsPathDelimiter and PathDelimiter. They split at the
 * last delimiter and never touch the file system.
 */
#include "system/SystemPaths.h"

namespace SystemPaths {

namespace {

// Scans from the end. On Windows a colon counts too, so "C:file" splits after the colon.
std::u16string::size_type LastDelimiter(const std::u16string& APath)
{
    for (auto i = APath.size(); i > 0; --i)
        if (IsPathDelimiter(APath[i - 1]))
            return i - 1;
    return std::u16string::npos;
}

char16_t FoldAscii(char16_t AChar)
{
    return (AChar >= u'a' && AChar <= u'z') ? char16_t(AChar - u'a' + u'A') : AChar;
}

} // namespace

std::u16string ExtractFileName(const std::u16string& APath)
{
    const auto pos = LastDelimiter(APath);
    return pos == std::u16string::npos ? APath : APath.substr(pos + 1);
}

std::u16string ExtractFileDir(const std::u16string& APath)
{
    const auto pos = LastDelimiter(APath);
    if (pos == std::u16string::npos)
        return {};
    // Keep the delimiter of a root ("/", "C:\", "C:") so the result still names that root.
    if (pos == 0 || (pos > 0 && APath[pos - 1] == u':') || APath[pos] == u':')
        return APath.substr(0, pos + 1);
    return APath.substr(0, pos);
}

std::u16string ChangeFileExt(const std::u16string& APath, const std::u16string& AExtension)
{
    // A dot before the name's start belongs to a folder: "/a.b/c" with ".txt" gives "/a.b/c.txt".
    const auto nameStart = LastDelimiter(APath) == std::u16string::npos ? 0 : LastDelimiter(APath) + 1;
    const auto dot = APath.rfind(u'.');
    if (dot == std::u16string::npos || dot < nameStart)
        return APath + AExtension;
    return APath.substr(0, dot) + AExtension;
}

std::u16string IncludeTrailingPathDelimiter(const std::u16string& APath)
{
    // On Windows a trailing colon counts as a delimiter, yet still gets one appended: "C:" becomes
    // "C:\".
    if (!APath.empty() && IsPathDelimiter(APath.back()) && APath.back() != u':')
        return APath;
    return APath + PathDelimiter();
}

bool SameTextAscii(const std::u16string& A, const std::u16string& B)
{
    if (A.size() != B.size())
        return false;
    for (std::u16string::size_type i = 0; i < A.size(); ++i)
        if (FoldAscii(A[i]) != FoldAscii(B[i]))
            return false;
    return true;
}

} // namespace SystemPaths
