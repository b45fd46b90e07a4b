/*
 * Derives the sounds and translations folders from the running program's file, each as its folder
 * plus a subfolder with a closing slash; each gives an empty text while no application object
 * exists.
 */
#include "schedule/ProgramFolders.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace ProgramFolders {

QString ProgramFile()
{
    // applicationFilePath depends on the application object, so it is asked only once one exists.
    if (!QCoreApplication::instance())
        return QString();
    return QCoreApplication::applicationFilePath();
}

QString SoundsFolder()
{
    const QString program = ProgramFile();
    if (program.isEmpty())
        return QString();
    return QFileInfo(program).absolutePath() + QStringLiteral("/sounds/");
}

QString TranslationsFolder()
{
    const QString program = ProgramFile();
    if (program.isEmpty())
        return QString();
    return QFileInfo(program).absolutePath() + QStringLiteral("/translations/");
}

} // namespace ProgramFolders
