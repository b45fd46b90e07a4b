/*
 * Reads or switches the autostart entry at a link, passing it and the program file's path to the
 * system layer as UTF-16.
 */
#include "mainwindow/AutostartSwitch.h"

#include "schedule/ProgramFolders.h"
#include "system/Autostart.h"

bool AutostartOn(const QString& ALink)
{
    return AutostartS(ALink.toStdU16String());
}

void SetAutostart(const QString& ALink, bool AOn)
{
    ProgInStartup(ALink.toStdU16String(), ProgramFolders::ProgramFile().toStdU16String(), AOn);
}
