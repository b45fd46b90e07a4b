#pragma once

#include <QString>

// The caption of the menu items that switch starting with the system on and off, in the words of
// the platform the program runs on. Its accelerator is free in the settings menu and the icon's menu.
QString AutostartCaption();
