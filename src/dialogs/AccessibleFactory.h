#pragma once

#include <QAccessible>

// Hands AFactory to Qt's accessibility the first time it is asked for, and only then: Qt keeps every
// factory it is given and asks each in turn, so a second copy would only cost time.
void InstallAccessibleFactory(QAccessible::InterfaceFactory AFactory);
