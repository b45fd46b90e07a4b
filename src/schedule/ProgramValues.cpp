#include "schedule/ProgramValues.h"

#include "schedule/Filenames.h"
#include "schedule/ProgramFolders.h"

QString AppDataFolder;
QString StartupLinkFilename;
QString SoundsFolder;
QString StandardSoundFilename;
int PlayerVolume = 50;
TPlan* Plan = nullptr;
TSoundcards* Soundcards = nullptr;

void InitProgramValues()
{
    AppDataFolder = ProgramFolders::AppDataFolder();
    StartupLinkFilename = ProgramFolders::StartupLinkFilename();
    SoundsFolder = ProgramFolders::SoundsFolder();
    StandardSoundFilename.clear();
    PlayerVolume = 50;
}

QString StandardSoundPath()
{
    return SoundsFolder + ExtractFileName(StandardSoundFilename);
}

QString SettingsFilename()
{
    return AppDataFolder + QStringLiteral("Tickora.ini");
}
