#pragma once

#include <QString>

class TPlan;
class TSoundcards;

// The program-wide values the whole program reads. Folders end with "/".

// Folder of the settings file: $XDG_CONFIG_HOME/Tickora/ (~/.config when unset).
extern QString AppDataFolder;
// The autostart entry: $XDG_CONFIG_HOME/autostart/<program>.desktop.
extern QString StartupLinkFilename;
// The only place sound files are looked for: the program folder + "sounds/".
extern QString SoundsFolder;
// Bare file name of the standard sound; the settings file supplies it.
extern QString StandardSoundFilename;
// Volume of every sound in percent, 1 to 100.
extern int PlayerVolume;
// The one schedule and the one device list; the main window creates and owns both.
extern TPlan* Plan;
extern TSoundcards* Soundcards;

// Computes the three folders anew from the environment and the program's location (the
// application object must exist), and sets the standard sound name and volume to their start
// values. The program calls it once at start; tests call it after changing the environment.
void InitProgramValues();

// The standard sound's full path. Only its file-name part counts, so that whatever the
// settings file says, the sound comes from SoundsFolder.
QString StandardSoundPath();

// The settings file: AppDataFolder + "Tickora.ini".
QString SettingsFilename();
