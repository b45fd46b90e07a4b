#include "mainwindow/AutostartCaption.h"

#include <QCoreApplication>

// A desktop session starts the program from its autostart entry when the user logs in.
QString AutostartCaption()
{
    return QCoreApplication::translate("AutostartCaption", "&Mit der Sitzung starten");
}
