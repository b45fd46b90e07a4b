#include "schedule/SafeFileWrite.h"

#include <QFileInfo>
#include <QSaveFile>

bool SafeFileWrite(const QString& AFilename, const QByteArray& ABytes)
{
    if (AFilename.isEmpty())
        return false;
    const QFileInfo info(AFilename);
    // A read-only file stays as it is: the save reports the failure.
    if (info.exists() && (!info.isFile() || !info.isWritable()))
        return false;
    QSaveFile file(AFilename);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(ABytes) != ABytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
