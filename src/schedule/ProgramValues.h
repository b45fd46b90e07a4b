#pragma once

#include <QString>

// The program's folders, fixed at start and read everywhere. Folders end with "/".

// Folder of the settings file: $XDG_CONFIG_HOME/Tickora/ (~/.config when unset).
extern QString AppDataFolder;
// The autostart entry: $XDG_CONFIG_HOME/autostart/<program>.desktop.
extern QString StartupLinkFilename;
// The only place sound files are looked for: the program folder + "sounds/".
extern QString SoundsFolder;

// Computes the three folders anew from the environment and the program's location (the
// application object must exist). The program calls it once at start; tests call it after
// changing the environment.
void InitProgramValues();

// The settings file: AppDataFolder + "Tickora.ini".
QString SettingsFilename();
