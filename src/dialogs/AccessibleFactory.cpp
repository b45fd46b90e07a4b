#include "dialogs/AccessibleFactory.h"

#include <QList>

void InstallAccessibleFactory(QAccessible::InterfaceFactory AFactory)
{
    // Widgets and their accessibles live on the main thread only.
    static QList<QAccessible::InterfaceFactory> installed;
    if (installed.contains(AFactory))
        return;
    installed.append(AFactory);
    QAccessible::installFactory(AFactory);
}
