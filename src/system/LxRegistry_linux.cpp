/*
 * Returns the program's command-line arguments without the program name, or none while no Qt
 * application object exists.
 */
#include "system/LxRegistry.h"

#include <QCoreApplication>
#include <QStringList>

std::vector<std::u16string> ProgramParameters()
{
    std::vector<std::u16string> result;
    if (!QCoreApplication::instance())
        return result;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        result.push_back(arguments[i].toStdU16String());
    return result;
}
