#pragma once

// Installs the message box handler that shows real message boxes over the active window, with the
// German captions of Qt's translation.
void InstallWidgetMessageHandler();
