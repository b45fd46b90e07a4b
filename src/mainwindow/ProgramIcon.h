#pragma once

#include <QIcon>

// The program's icon, a clock face, drawn in the sizes the title bar, the taskbar and the
// notification area ask for.
QIcon ProgramIcon();
