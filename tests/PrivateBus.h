#pragma once

#include <QProcess>
#include <QString>

#include <memory>

// A dbus-daemon of the test's own, in the test's temporary folder, standing in for the system bus:
// the test takes logind's name on it and sends logind's announcements, which the program (given
// Address() as DBUS_SYSTEM_BUS_ADDRESS) takes for the system's.
class TPrivateBus {
public:
    TPrivateBus();
    ~TPrivateBus();
    TPrivateBus(const TPrivateBus&) = delete;
    TPrivateBus& operator=(const TPrivateBus&) = delete;

    // The daemon runs and the test owns org.freedesktop.login1 on it.
    bool Ready() const { return FReady; }
    QString Problem() const { return FProblem; }
    QString Address() const { return FAddress; }

    // logind's PrepareForSleep or PrepareForShutdown with its one Boolean.
    bool SendLogindSignal(const QString& AName, bool AValue);

private:
    std::unique_ptr<QProcess> FDaemon;
    QString FAddress;
    QString FConnectionName;
    bool FReady = false;
    QString FProblem;
};
