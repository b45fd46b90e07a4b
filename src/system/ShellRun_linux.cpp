/*
 * Linux ShellRun. A URL goes to the desktop's default handler. A file is first resolved against
 * AFolder, or along PATH when it is a bare name. An executable is started detached with at most
 * one argument; anything else opens in its default application. The window handle and the show
 * command are not used here.
 */
#include "system/ShellRun.h"

#include "system/SystemPaths.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// "mailto:...", "https://...": a scheme of at least two letters before the colon.
bool IsUrl(const QString& AText)
{
    const QUrl url(AText, QUrl::TolerantMode);
    // The slash check keeps absolute paths from counting as URLs, and a one-letter scheme such as
    // the "c" of "C:\x" is rejected.
    return url.isValid() && url.scheme().size() > 1 && !AText.startsWith(u'/');
}

} // namespace

bool ShellRun(std::uintptr_t, const std::u16string& AFile, const std::u16string& AParameters,
              const std::u16string& AFolder, const std::u16string& AVerb, TShowCommand)
{
    // Only an empty verb or "open" in any ASCII case is served; "print" gives false.
    if (AFile.empty() || !(AVerb.empty() || SystemPaths::SameTextAscii(AVerb, u"open")))
        return false;

    const QString file = QString::fromStdU16String(AFile);
    if (IsUrl(file))
        return QDesktopServices::openUrl(QUrl(file, QUrl::TolerantMode));

    const QString folder = QString::fromStdU16String(AFolder);
    QString path = file;
    // A relative file joins the folder: "bin/tool" with "/opt/app" gives "/opt/app/bin/tool".
    if (QFileInfo(path).isRelative() && !folder.isEmpty())
        path = QDir(folder).filePath(path);
    QFileInfo info(path);
    // A name with a slash is a path and is never searched along PATH.
    if (!info.exists() && !file.contains(u'/')) {
        // A bare program name is looked up along PATH, as the shell would.
        const QString found = QStandardPaths::findExecutable(file);
        if (found.isEmpty())
            return false;
        info = QFileInfo(found);
    }
    if (!info.exists())
        return false;

    if (info.isFile() && info.isExecutable()) {
        QStringList arguments;
        if (!AParameters.empty())
            arguments << QString::fromStdU16String(AParameters);
        // An empty folder makes the started program inherit this process's working directory.
        return QProcess::startDetached(info.absoluteFilePath(), arguments, folder);
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}
