// Times a program's start to its window shown: starts the program and waits, without polling, for
// the X server's notice that a top-level window with the given title was mapped. Prints the
// milliseconds and the program's process number; the program keeps running.
//
// Usage: tickora-window-shown-timer <title> <timeout seconds> <program> [arguments...]
// Exit status: 0 shown, 1 the program ended or the time ran out first, 2 bad use or no X server.
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

xcb_atom_t Atom(xcb_connection_t* AConnection, const char* AName)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        AConnection, xcb_intern_atom(AConnection, 0, static_cast<std::uint16_t>(std::strlen(AName)), AName), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

std::string TextProperty(xcb_connection_t* AConnection, xcb_window_t AWindow, xcb_atom_t AProperty)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        AConnection, xcb_get_property(AConnection, 0, AWindow, AProperty, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr);
    std::string text;
    if (reply && reply->format == 8)
        text.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                    static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    std::free(reply);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <title> <timeout seconds> <program> [arguments...]\n", argv[0]);
        return 2;
    }
    const std::string title = argv[1];
    const double timeoutSeconds = std::atof(argv[2]);

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X server\n");
        return 2;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // Top-level windows are the root's children: their mapping is reported to the root's
    // substructure listeners, whichever window manager (or none) runs.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t netWmName = Atom(connection, "_NET_WM_NAME");
    xcb_flush(connection);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0)
        return 2;
    if (child == 0) {
        // The program's output must not hold the pipe that the caller reads the figure from.
        const int nothing = open("/dev/null", O_WRONLY);
        if (nothing >= 0) {
            dup2(nothing, STDOUT_FILENO);
            dup2(nothing, STDERR_FILENO);
            close(nothing);
        }
        execvp(argv[3], argv + 3);
        std::_Exit(127);
    }

    const auto deadline = start + std::chrono::duration<double>(timeoutSeconds);
    pollfd watch{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
            std::free(event);
            if (!mapped)
                continue;
            const auto shown = std::chrono::steady_clock::now();
            if (TextProperty(connection, window, netWmName) == title
                || TextProperty(connection, window, XCB_ATOM_WM_NAME) == title) {
                const double ms = std::chrono::duration<double, std::milli>(shown - start).count();
                std::printf("%.1f %d\n", ms, static_cast<int>(child));
                return 0;
            }
        }
        if (xcb_connection_has_error(connection))
            return 2;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "the program ended before its window was shown\n");
            return 1;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            std::fprintf(stderr, "no window \"%s\" within %.1f s\n", title.c_str(), timeoutSeconds);
            kill(child, SIGTERM);
            return 1;
        }
        // Wakes for X events, and at least every 50 ms to notice the program's end.
        if (poll(&watch, 1, static_cast<int>(std::min<long long>(left.count(), 50))) < 0 && errno != EINTR)
            return 2;
    }
}
