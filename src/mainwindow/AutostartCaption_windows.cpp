#include "mainwindow/AutostartCaption.h"

QString AutostartCaption()
{
    return QStringLiteral("Ausführen bei &Windows-Start");
}
