#include "system/SessionEnd.h"

#include <QDBusConnection>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

// SIGTERM and SIGHUP end the session (the session's processes get them at log-off and shutdown), and
// SIGINT (Ctrl+C in a terminal) ends the program the same way, saved. The
// signal handler only writes a byte into a socket pair; the main thread reads it and reports the end.
// logind announces a shutdown on the system bus (PrepareForShutdown: true before the machine goes
// down, false when that was called off).

namespace {

int gSignalSockets[2] = {-1, -1};

void HandleSignal(int ASignal)
{
    // Only async-signal-safe calls here.
    const char number = static_cast<char>(ASignal);
    const int saved = errno;
    [[maybe_unused]] const ssize_t written = ::write(gSignalSockets[0], &number, 1);
    errno = saved;
}

void SetHandler(int ASignal, void (*AHandler)(int))
{
    struct sigaction action {};
    action.sa_handler = AHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(ASignal, &action, nullptr);
}

} // namespace

void TSessionEnd::StartPlatformNotices()
{
    if (gSignalSockets[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalSockets) == 0) {
        // A full socket must never block the handler.
        ::fcntl(gSignalSockets[0], F_SETFL, ::fcntl(gSignalSockets[0], F_GETFL) | O_NONBLOCK);
        auto* notifier = new QSocketNotifier(gSignalSockets[1], QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] {
            char number = 0;
            if (::read(gSignalSockets[1], &number, 1) == 1)
                emit EndRequested();
        });
        SetHandler(SIGTERM, HandleSignal);
        SetHandler(SIGHUP, HandleSignal);
        SetHandler(SIGINT, HandleSignal);
        FSignalsInstalled = true;
    }

    QDBusConnection bus = QDBusConnection::systemBus();
    if (bus.isConnected())
        FShutdownNoticeSubscribed = bus.connect(
            QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForShutdown"), this,
            SLOT(ShutdownNotice(bool)));
}

void TSessionEnd::StopPlatformNotices()
{
    if (FShutdownNoticeSubscribed)
        QDBusConnection::systemBus().disconnect(
            QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForShutdown"), this,
            SLOT(ShutdownNotice(bool)));
    FShutdownNoticeSubscribed = false;
    if (!FSignalsInstalled)
        return;
    SetHandler(SIGTERM, SIG_DFL);
    SetHandler(SIGHUP, SIG_DFL);
    SetHandler(SIGINT, SIG_DFL);
    // The notifier goes with this object; it must not watch a closed socket meanwhile.
    qDeleteAll(findChildren<QSocketNotifier*>(Qt::FindDirectChildrenOnly));
    ::close(gSignalSockets[0]);
    ::close(gSignalSockets[1]);
    gSignalSockets[0] = gSignalSockets[1] = -1;
    FSignalsInstalled = false;
}
