#pragma once

#include <QStringList>

// The first command-line parameter (after the program) is "/systemstartup" in any letter case:
// the autostart entry's hidden start.
bool IsHiddenStart(const QStringList& AArguments);

