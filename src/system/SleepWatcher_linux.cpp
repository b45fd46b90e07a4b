/*
 * Subscribes to logind's PrepareForSleep on the system bus and re-emits each notice as the Qt
 * signal. FConnected stays false without a bus or when the subscription fails.
 */
#include "system/SleepWatcher.h"

#include <QDBusConnection>

TSleepWatcher::TSleepWatcher(QObject* AParent)
    : QObject(AParent)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return;
    // The SLOT signature must take the signal's one Boolean; a mismatch makes connect answer
    // false.
    FConnected = bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                             QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                             SLOT(SleepNotice(bool)));
}

void TSleepWatcher::SleepNotice(bool ASuspend)
{
    emit PrepareForSleep(ASuspend);
}
