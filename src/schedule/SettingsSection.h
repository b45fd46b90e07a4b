#pragma once

#include <QString>

// The settings file's section of the program's own settings (standard sound and its mode, volume,
// quiet hours, spoken time, font, colour), by the name older versions read and write.
inline const QString kSettings = QStringLiteral("Settings");
