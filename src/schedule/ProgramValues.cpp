/*
 * Holds the program's folder paths in globals that InitProgramValues fills, and builds the
 * settings file name from them.
 */
#include "schedule/ProgramValues.h"

#include "schedule/ProgramFolders.h"

QString AppDataFolder;
QString StartupLinkFilename;
QString SoundsFolder;

void InitProgramValues()
{
    AppDataFolder = ProgramFolders::AppDataFolder();
    StartupLinkFilename = ProgramFolders::StartupLinkFilename();
    SoundsFolder = ProgramFolders::SoundsFolder();
}

QString SettingsFilename()
{
    // Before InitProgramValues runs, or when no folder was found, this is a bare relative name.
    return AppDataFolder + QStringLiteral("Tickora.ini");
}
