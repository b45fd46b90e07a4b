#pragma once

#include "common/ProgramFont.h"
#include "schedule/MainSettings.h"

TFont FontFromSettings(const TMainFontSettings& ASettings);
void FontToSettings(const TFont& AFont, TMainFontSettings& ASettings);

// The look every window of the program takes: the program font and the background colour of the
// content controls. The main window holds it for the whole run and hands it to each dialog it opens.
struct TProgramLook {
    // Until the settings are read: the default face and size, on white.
    TFont MainFont = FontFromSettings(TMainFontSettings());
    int BackColor = 0xFFFFFF;
};
