#include "system/OpenTextFile.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

bool OpenTextFile(const std::u16string& AFileName)
{
    const QFileInfo info(QString::fromStdU16String(AFileName));
    if (AFileName.empty() || !info.isFile())
        return false;
    // The desktop's default application; the desktop itself decides whether to reuse a window.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}
