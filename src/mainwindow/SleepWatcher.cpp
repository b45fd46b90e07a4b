/*
 * Relays logind's PrepareForSleep from the system bus unchanged as this object's PrepareForSleep.
 */
#include "mainwindow/SleepWatcher.h"

#include <QDBusConnection>

TSleepWatcher::TSleepWatcher(QObject* AParent)
    : QObject(AParent)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return;
    // The string-based SLOT needs LogindPrepareForSleep declared as a slot; FConnected stays false
    // if subscribing fails.
    FConnected = bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                             QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                             SLOT(LogindPrepareForSleep(bool)));
}

void TSleepWatcher::LogindPrepareForSleep(bool ASuspend)
{
    emit PrepareForSleep(ASuspend);
}
