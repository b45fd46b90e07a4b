#include "system/ShellLink.h"

#include "system/DesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

std::u16string LinkExtension()
{
    return u".desktop";
}

bool CreateShortcut(const std::u16string& ALinkFile, const std::u16string& ATargetFile,
                    const std::u16string& AArguments, const std::u16string& ADescription,
                    const std::u16string& AWorkingFolder, TShortCut, TShowCommand)
{
    if (ALinkFile.empty() || ATargetFile.empty())
        return false;

    const QString linkFile = QString::fromStdU16String(EnsureLnkExtension(ALinkFile));
    // The launcher needs an absolute program path; a bare relative one would be searched in PATH.
    const QString target = QFileInfo(QString::fromStdU16String(ATargetFile)).absoluteFilePath();
    QString workingFolder = QString::fromStdU16String(AWorkingFolder);
    if (workingFolder.isEmpty())
        workingFolder = QFileInfo(target).absolutePath();

    QStringList arguments;
    if (!AArguments.empty())
        arguments << QString::fromStdU16String(AArguments);

    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=Tickora\n");
    if (!ADescription.empty())
        text += QStringLiteral("Comment=") + DesktopEntry::EscapeValue(QString::fromStdU16String(ADescription)) + u'\n';
    text += QStringLiteral("Exec=") + DesktopEntry::EscapeValue(DesktopEntry::ExecCommandLine(target, arguments)) + u'\n';
    text += QStringLiteral("Path=") + DesktopEntry::EscapeValue(workingFolder) + u'\n';
    text += QStringLiteral("Terminal=false\n");

    if (!QDir().mkpath(QFileInfo(linkFile).absolutePath()))
        return false;
    // A symbolic link in its place is replaced, not written through: the file it points to is not ours.
    if (QFileInfo(linkFile).isSymLink() && !QFile::remove(linkFile))
        return false;
    // Written aside and renamed into place: a failed write leaves no half entry behind.
    QSaveFile file(linkFile);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
