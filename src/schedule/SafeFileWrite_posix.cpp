#include "schedule/SafeFileWrite.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Goes on after a partial write or an interrupt.
bool WriteAll(int AFd, std::string_view ABytes)
{
    while (!ABytes.empty()) {
        const ssize_t n = ::write(AFd, ABytes.data(), ABytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        ABytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The rename itself only lasts once the folder's entry is on disk too.
void SyncFolder(const QByteArray& AFolder)
{
    const int fd = ::open(AFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The temporary files of a save are named ".<name>.XXXXXX" (six letters or digits, as mkostemp
// makes them), and a save holds a lock on its own for as long as it runs.
bool IsTemporaryName(std::string_view AEntry, std::string_view APrefix)
{
    constexpr std::size_t kRandom = 6;
    if (AEntry.size() != APrefix.size() + kRandom || AEntry.substr(0, APrefix.size()) != APrefix)
        return false;
    for (const char c : AEntry.substr(APrefix.size())) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Removes what saves of AName left behind when they were killed: temporary files of its pattern,
// regular, ours, and locked by no running save. Nothing else in the folder is touched.
void RemoveStaleTemporaries(const QByteArray& AFolder, const QByteArray& AName)
{
    DIR* dir = ::opendir(AFolder.constData());
    if (!dir)
        return;
    const std::string prefix = "." + AName.toStdString() + ".";
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryName(entry->d_name, prefix))
            continue;
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// A new temporary file for the save, locked as long as it is open. Another save's clean-up may
// have taken it between its making and its locking: then a new one is made.
int CreateLockedTemporary(QByteArray& ATemp, const QByteArray& ATemplate)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        ATemp = ATemplate;
        const int fd = ::mkostemp(ATemp.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        struct stat st {};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0)
            return fd;
        ::close(fd);
    }
    return -1;
}

} // namespace

bool SafeFileWrite(const std::u16string& AFilename, std::string_view ABytes, TLinkHandling ALinks)
{
    if (AFilename.empty())
        return false;
    QFileInfo info(QString::fromStdU16String(AFilename));
    // Through the user's own link the file it points to is replaced, not the link.
    if (ALinks == TLinkHandling::lhWriteThrough && info.isSymLink() && info.exists())
        info = QFileInfo(info.canonicalFilePath());
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray name = QFile::encodeName(info.fileName());
    if (name.isEmpty())
        return false;

    bool exists = false;
    mode_t mode = 0;
    struct stat old {};
    // lstat: a link that is to be replaced counts as no file; the new file takes its place.
    if (::lstat(target.constData(), &old) == 0 && !S_ISLNK(old.st_mode)) {
        exists = true;
        if (!S_ISREG(old.st_mode))
            return false;
        // A file without write permission for its owner is write-protected, also for root.
        if (!(old.st_mode & S_IWUSR) || ::access(target.constData(), W_OK) != 0)
            return false;
        mode = old.st_mode & 07777;
    }

    RemoveStaleTemporaries(folder, name);
    QByteArray temp;
    const int fd = CreateLockedTemporary(temp, folder + "/." + name + ".XXXXXX");
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, ABytes);
    // mkostemp makes the file private (0600), which suits a new file; an existing one keeps the
    // permissions it had.
    if (exists)
        ok = ok && ::fchmod(fd, mode) == 0;
    ok = ok && ::fsync(fd) == 0;
    // Renamed while still open and locked, so no clean-up takes it for a leftover.
    ok = ok && ::rename(temp.constData(), target.constData()) == 0;
    if (!ok)
        ::unlink(temp.constData());
    ::close(fd);
    if (!ok)
        return false;
    SyncFolder(folder);
    return true;
}

bool RenameWithoutReplacing(const std::u16string& AFrom, const std::u16string& ATo)
{
    const QByteArray from = QFile::encodeName(QString::fromStdU16String(AFrom));
    const QByteArray to = QFile::encodeName(QString::fromStdU16String(ATo));
    if (from.isEmpty() || to.isEmpty())
        return false;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the no-replace rename: looked at first, as closely as it can be.
    struct stat existing {};
    if (::lstat(to.constData(), &existing) == 0 || errno != ENOENT)
        return false;
    return ::rename(from.constData(), to.constData()) == 0;
}
