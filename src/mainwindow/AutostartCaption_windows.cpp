/*
 * Gives the caption of the autostart menu items, translated, in the platform's wording.
 */
#include "mainwindow/AutostartCaption.h"

#include <QCoreApplication>

QString AutostartCaption()
{
    return QCoreApplication::translate("AutostartCaption", "Ausführen bei &Windows-Start");
}
