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

} // namespace ProgramFolders
