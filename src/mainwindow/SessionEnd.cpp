/*
 * Turns SIGTERM and SIGHUP into EndRequested on the main thread: the handler writes the signal
 * number as one byte into one end of a socket pair, a socket notifier on the other end wakes the
 * event loop, and ReadSignal reads it. The pair is a global because a signal handler can reach no
 * object.
 */
#include "mainwindow/SessionEnd.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int gSignalSockets[2] = {-1, -1};

void HandleSignal(int ASignal)
{
    // Only async-signal-safe calls here.
    const char number = static_cast<char>(ASignal);
    // The interrupted code may read errno right after the handler returns, so the write must not
    // change it.
    const int saved = errno;
    [[maybe_unused]] const ssize_t written = ::write(gSignalSockets[0], &number, 1);
    errno = saved;
}

bool InstallHandler(int ASignal)
{
    struct sigaction action {};
    action.sa_handler = HandleSignal;
    sigemptyset(&action.sa_mask);
    // System calls that the signal interrupts go on instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    return ::sigaction(ASignal, &action, nullptr) == 0;
}

void RestoreDefault(int ASignal)
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(ASignal, &action, nullptr);
}

} // namespace

TSessionEndSignals::TSessionEndSignals(QObject* AParent)
    : QObject(AParent)
{
    // On failure no handler is installed and FNotifier stays null, which Installed reports.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalSockets) != 0)
        return;
    // A full socket must never block the handler.
    ::fcntl(gSignalSockets[0], F_SETFL, ::fcntl(gSignalSockets[0], F_GETFL) | O_NONBLOCK);
    FNotifier = new QSocketNotifier(gSignalSockets[1], QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &TSessionEndSignals::ReadSignal);
    InstallHandler(SIGTERM);
    InstallHandler(SIGHUP);
}

TSessionEndSignals::~TSessionEndSignals()
{
    if (!FNotifier)
        return;
    RestoreDefault(SIGTERM);
    RestoreDefault(SIGHUP);
    delete FNotifier;
    FNotifier = nullptr;
    ::close(gSignalSockets[0]);
    ::close(gSignalSockets[1]);
    gSignalSockets[0] = gSignalSockets[1] = -1;
}

void TSessionEndSignals::ReadSignal()
{
    char number = 0;
    if (::read(gSignalSockets[1], &number, 1) == 1)
        emit EndRequested(number);
}
