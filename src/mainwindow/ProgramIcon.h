#pragma once

#include <QIcon>

// The program's icon for the title bar, the taskbar and the notification area.
QIcon ProgramIcon();
