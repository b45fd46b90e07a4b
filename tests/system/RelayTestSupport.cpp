/*
 * Helpers shared by the relay tests: paths under the test's temporary root, direct writes into the
 * relay folder as an outside program would make them, back-dating of files, the things that can
 * stand in the relay folder's place, and a line reader for the helper program. Paths are rebuilt
 * from TestEnvironment::TempRoot on each call, so they follow whatever root the running test has.
 * ThingsInTheWay pairs each Make with an Unchanged check, so a test can set something up and later
 * prove the relay left it as made.
 */
#include "RelayTestSupport.h"

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <ctime>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

namespace RelayTest {

QString RuntimeFolder()
{
    return TestEnvironment::TempRoot() + "/runtime";
}

QString RelayFolder()
{
    return RuntimeFolder() + "/Tickora";
}

void WriteValueFile(const QString& AName, const QByteArray& ABytes)
{
    // The mkpath result is not checked; if the open fails, nothing is written but the path is
    // still back-dated.
    QDir().mkpath(RelayFolder());
    QFile file(RelayFolder() + "/" + AName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(ABytes);
    file.close();
    // Back-dated only after close, so no later write can set the time again.
    MakeOld(file.fileName());
}

bool MakeOld(const QString& APath)
{
    // Access and modification times both go one minute before now; AT_SYMLINK_NOFOLLOW dates a
    // link itself, not what it points to.
    const timespec minuteAgo{::time(nullptr) - 60, 0};
    const timespec times[2] = {minuteAgo, minuteAgo};
    return ::utimensat(AT_FDCWD, QFile::encodeName(APath).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

QStringList RelayEntries()
{
    // Hidden and System make dot files, links and pipes show up too; sorting by name lets tests
    // compare against fixed lists.
    return QDir(RelayFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                         QDir::Name);
}

QString FallbackRelayFolder(const QString& ATemporary)
{
    // For uid 1000 and ATemporary "/t/tmp" this gives "/t/tmp/runtime-1000/Tickora".
    return ATemporary + "/runtime-" + QString::number(::getuid()) + "/Tickora";
}

namespace {

struct stat PathInfo(const QString& APath)
{
    // lstat does not follow a link; on failure the mode is set to 0, so every S_IS check on it is
    // false.
    struct stat info {};
    if (::lstat(QFile::encodeName(APath).constData(), &info) != 0)
        info.st_mode = 0;
    return info;
}

bool EmptyFolder(const QString& APath)
{
    return QDir(APath).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

QString LinkTarget(const QString& APath)
{
    // The link's target lies beside the path, its name with ".ziel" appended.
    return APath + ".ziel";
}

} // namespace

const std::vector<TInTheWay>& ThingsInTheWay()
{
    static const std::vector<TInTheWay> things = {
        {"AnotherUsersFolder", true,
         [](const QString& APath) {
             const QByteArray path = QFile::encodeName(APath);
             // chmod after mkdir because mkdir's mode is cut by the umask; chown to 65534 only
             // succeeds as root, hence NeedsRoot.
             return QDir().mkdir(APath) && ::chmod(path.constData(), 0777) == 0
                 && ::chown(path.constData(), 65534, 65534) == 0;
         },
         [](const QString& APath) {
             const struct stat info = PathInfo(APath);
             // Owner, the full 0777 mode and emptiness are all checked, so any write into it or
             // change of it shows.
             return S_ISDIR(info.st_mode) && info.st_uid == 65534 && (info.st_mode & 07777) == 0777 && EmptyFolder(APath);
         }},
        {"AFile", false,
         [](const QString& APath) {
             QFile file(APath);
             return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
         },
         [](const QString& APath) {
             QFile file(APath);
             return S_ISREG(PathInfo(APath).st_mode) && file.open(QIODevice::ReadOnly) && file.readAll() == "x";
         }},
        {"ALinkToAFolderOfOurs", false,
         [](const QString& APath) { return QDir().mkdir(LinkTarget(APath)) && QFile::link(LinkTarget(APath), APath); },
         [](const QString& APath) { return S_ISLNK(PathInfo(APath).st_mode) && EmptyFolder(LinkTarget(APath)); }},
    };
    return things;
}

void StartHelper(QProcess& AProcess, const QStringList& AArguments)
{
    AProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The helper is expected next to the test executable; its stderr goes straight to the test's
    // own.
    AProcess.start(QCoreApplication::applicationDirPath() + "/tickora-relay-helper", AArguments);
}

QString ReadLine(QProcess& AProcess, int ATimeoutMs)
{
    // Loops until a whole line is buffered; on timeout or end it still returns a last whole line
    // if one is there, else an empty string.
    while (!AProcess.canReadLine()) {
        if (!AProcess.waitForReadyRead(ATimeoutMs))
            return AProcess.canReadLine() ? QString::fromUtf8(AProcess.readLine()).trimmed() : QString();
    }
    return QString::fromUtf8(AProcess.readLine()).trimmed();
}

} // namespace RelayTest
