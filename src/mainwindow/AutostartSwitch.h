#pragma once

#include <QString>

// The autostart entry of the running program at ALink (the program-wide StartupLinkFilename).
// Kept apart from the program-wide values, whose variable shares its name with the system's
// function that computes it.
bool AutostartOn(const QString& ALink);
// Writes the entry for this program with "/systemstartup", or removes it.
void SetAutostart(const QString& ALink, bool AOn);
