/*
 * Detects the hidden autostart launch from the first argument, ignoring case.
 */
#include "mainwindow/ProgramStart.h"

#include "system/Autostart.h"

bool IsHiddenStart(const QStringList& AArguments)
{
    return AArguments.size() > 1
        && AArguments.at(1).compare(QString::fromStdU16String(SystemStartupParameter), Qt::CaseInsensitive) == 0;
}
