/*
 * POSIX versions of the file helpers. Each path is turned into the locale's file-name bytes
 * through QFile::encodeName before stat, lstat, chmod or unlink is called.
 */
#include "system/SystemPaths.h"

#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace SystemPaths {

namespace {

QByteArray Native(const std::u16string& APath)
{
    return QFile::encodeName(QString::fromStdU16String(APath));
}

} // namespace

bool IsPathDelimiter(char16_t AChar)
{
    return AChar == u'/';
}

char16_t PathDelimiter()
{
    return u'/';
}

bool FileExists(const std::u16string& APath)
{
    struct stat info {};
    // stat follows symbolic links, so a link to a file or folder counts as existing.
    return !APath.empty() && ::stat(Native(APath).constData(), &info) == 0
        && (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode));
}

bool ClearFileAttributes(const std::u16string& APath)
{
    const QByteArray path = Native(APath);
    struct stat info {};
    // lstat: a symbolic link is not followed, so nothing outside the entry's own folder is changed.
    if (APath.empty() || ::lstat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return true;
    // Only the owner's read and write bits are added; other bits such as the group's stay, and
    // 07777 drops the file-type bits. chmod runs only when a bit is missing.
    const mode_t wanted = info.st_mode | S_IRUSR | S_IWUSR;
    return (info.st_mode & 07777) == (wanted & 07777) || ::chmod(path.constData(), wanted & 07777) == 0;
}

bool DeleteFileAt(const std::u16string& APath)
{
    if (APath.empty())
        return false;
    const QByteArray path = Native(APath);
    if (::unlink(path.constData()) == 0)
        return true;
    struct stat info {};
    // unlink failed: true only when nothing is at the path now; a folder, for one, gives false.
    return ::lstat(path.constData(), &info) != 0;
}

std::u16string GetEnvironmentText(const std::u16string& AName)
{
    // Both the name and the value pass through the local 8-bit encoding.
    const char* value = std::getenv(QString::fromStdU16String(AName).toLocal8Bit().constData());
    return value ? QString::fromLocal8Bit(value).toStdU16String() : std::u16string();
}

} // namespace SystemPaths
