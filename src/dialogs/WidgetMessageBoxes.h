#pragma once

class QString;

// Installs the message box handler that shows real message boxes over the active window, with the
// German captions of Qt's translation, titled ATitle (the program's title).
void InstallWidgetMessageHandler(const QString& ATitle);
