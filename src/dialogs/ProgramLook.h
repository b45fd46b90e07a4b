#pragma once

#include "common/ProgramFont.h"

class QWidget;
class TSprachausgabe;
struct TMainFontSettings;

// The program-wide look and voice that every window uses. The main window owns them: it sets the
// font and colour from the settings file and creates the screen reader facade.
extern TFont MainFont;
extern int BackColor;
// Null until the main window created it.
extern TSprachausgabe* Sprachausgabe;
// The window dialogs centre over when they have no owner; null when there is none.
extern QWidget* ApplicationMainWindow;

TFont FontFromSettings(const TMainFontSettings& ASettings);
void FontToSettings(const TFont& AFont, TMainFontSettings& ASettings);
