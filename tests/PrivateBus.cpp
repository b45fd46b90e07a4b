/*
 * Runs a private dbus-daemon on a socket in the test's temporary folder and reads the bus address
 * it prints. It connects to that bus under a connection name of its own and claims logind's
 * service name. Each failure stops the constructor with FProblem set and FReady false. The
 * destructor drops the connection, then kills the daemon if it still runs.
 */
#include "PrivateBus.h"

#include "TestEnvironment.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QTest>

namespace {
// Qt shares bus connections by name, so each instance gets its own numbered name.
int gConnections = 0;
} // namespace

TPrivateBus::TPrivateBus()
    : FDaemon(std::make_unique<QProcess>())
    , FConnectionName(QStringLiteral("tickora-test-bus-%1").arg(++gConnections))
{
    const QString folder = TestEnvironment::TempRoot() + "/private-bus";
    QDir().mkpath(folder);
    // The session bus's rules let the test own any name, logind's among them.
    FDaemon->start("dbus-daemon", {"--session", "--nofork", "--nosyslog", "--print-address=1",
                                   "--address=unix:path=" + folder + "/socket"});
    if (!FDaemon->waitForStarted(10000)) {
        FProblem = "dbus-daemon does not start: " + FDaemon->errorString();
        return;
    }
    // Waits up to 10 seconds for a line or for the daemon to end; an ended daemon without a line
    // is a failure.
    if (!QTest::qWaitFor([&] { return FDaemon->canReadLine() || FDaemon->state() != QProcess::Running; }, 10000)
        || !FDaemon->canReadLine()) {
        FProblem = "dbus-daemon names no address: " + QString::fromLocal8Bit(FDaemon->readAllStandardError());
        return;
    }
    // --print-address=1 writes the address to standard output as the first line.
    FAddress = QString::fromLocal8Bit(FDaemon->readLine()).trimmed();
    QDBusConnection connection = QDBusConnection::connectToBus(FAddress, FConnectionName);
    if (!connection.isConnected()) {
        FProblem = "cannot connect to the private bus: " + connection.lastError().message();
        return;
    }
    if (!connection.registerService(QStringLiteral("org.freedesktop.login1"))) {
        FProblem = "cannot own org.freedesktop.login1: " + connection.lastError().message();
        return;
    }
    FReady = true;
}

TPrivateBus::~TPrivateBus()
{
    // Disconnects before the daemon is killed, while the connection still has a peer.
    QDBusConnection::disconnectFromBus(FConnectionName);
    if (FDaemon->state() != QProcess::NotRunning) {
        FDaemon->kill();
        FDaemon->waitForFinished(5000);
    }
}

bool TPrivateBus::SendLogindSignal(const QString& AName, bool AValue)
{
    QDBusMessage message = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                      QStringLiteral("org.freedesktop.login1.Manager"), AName);
    message << AValue;
    // The named constructor refers to the connection opened in the constructor under that name.
    return QDBusConnection(FConnectionName).send(message);
}
