#pragma once

#include <QString>

// Where the platform keeps the program's folders; one implementation file per platform.
// Every folder ends with "/"; a folder the platform cannot name gives an empty text.
namespace ProgramFolders {

// The running program's file; empty before the application object exists.
QString ProgramFile();

// The file name of the program ABaseName on this platform ("Nachschub.exe" on Windows).
QString ExecutableName(const QString& ABaseName);

QString AppDataFolder();
QString StartupLinkFilename();
QString SoundsFolder();
// The compiled translations (tickora_en.qm ...): the program folder + "translations/".
QString TranslationsFolder();
// Where the program keeps what it must not lose but cannot put into its settings file (the state
// it could not save at a close): the XDG state folder's "tickora/" (Windows: the local AppData's
// "Tickora/").
QString StateFolder();

} // namespace ProgramFolders
