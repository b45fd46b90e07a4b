#include "RelayTestSupport.h"

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <ctime>
#include <fcntl.h>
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
    QDir().mkpath(RelayFolder());
    QFile file(RelayFolder() + "/" + AName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(ABytes);
    file.close();
    MakeOld(file.fileName());
}

bool MakeOld(const QString& APath)
{
    const timespec minuteAgo{::time(nullptr) - 60, 0};
    const timespec times[2] = {minuteAgo, minuteAgo};
    return ::utimensat(AT_FDCWD, QFile::encodeName(APath).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

QStringList RelayEntries()
{
    return QDir(RelayFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                         QDir::Name);
}

void StartHelper(QProcess& AProcess, const QStringList& AArguments)
{
    AProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    AProcess.start(QCoreApplication::applicationDirPath() + "/tickora-relay-helper", AArguments);
}

QString ReadLine(QProcess& AProcess, int ATimeoutMs)
{
    while (!AProcess.canReadLine()) {
        if (!AProcess.waitForReadyRead(ATimeoutMs))
            return AProcess.canReadLine() ? QString::fromUtf8(AProcess.readLine()).trimmed() : QString();
    }
    return QString::fromUtf8(AProcess.readLine()).trimmed();
}

} // namespace RelayTest
