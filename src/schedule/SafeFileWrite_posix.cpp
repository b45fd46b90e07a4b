#include "schedule/SafeFileWrite.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAll(int AFd, const QByteArray& ABytes)
{
    const char* data = ABytes.constData();
    qsizetype left = ABytes.size();
    while (left > 0) {
        const ssize_t n = ::write(AFd, data, static_cast<std::size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        left -= n;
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

} // namespace

bool SafeFileWrite(const QString& AFilename, const QByteArray& ABytes)
{
    if (AFilename.isEmpty())
        return false;
    // Through a symbolic link the file it points to is replaced, not the link.
    QFileInfo info(AFilename);
    if (info.isSymLink() && info.exists())
        info = QFileInfo(info.canonicalFilePath());
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(info.absolutePath());

    bool exists = false;
    mode_t mode = 0;
    struct stat old {};
    if (::stat(target.constData(), &old) == 0) {
        exists = true;
        if (!S_ISREG(old.st_mode))
            return false;
        // A file without write permission for its owner is write-protected, also for root.
        if (!(old.st_mode & S_IWUSR) || ::access(target.constData(), W_OK) != 0)
            return false;
        mode = old.st_mode & 07777;
    }

    QByteArray temp = folder + "/." + QFile::encodeName(info.fileName()) + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, ABytes);
    // mkostemp makes the file private (0600), which suits a new settings file; an existing
    // one keeps the permissions it had.
    if (exists)
        ok = ok && ::fchmod(fd, mode) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.constData(), target.constData()) == 0;
    if (!ok) {
        ::unlink(temp.constData());
        return false;
    }
    SyncFolder(folder);
    return true;
}
