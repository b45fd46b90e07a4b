#include "mainwindow/AutostartCaption.h"

// A desktop session starts the program from its autostart entry when the user logs in.
QString AutostartCaption()
{
    return QStringLiteral("&Mit der Sitzung starten");
}
