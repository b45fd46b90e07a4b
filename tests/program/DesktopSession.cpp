/*
 * Runs a private Xvfb display, optionally with wmdocker as the notification area, and inspects it
 * through X command-line tools. The constructor tries Start up to three times, recording FReady
 * and FProblem; Stop ends the tray before the server and also runs from the destructor. Each
 * window query begins with WindowIds, which parses "xwininfo -root -tree", then asks xwininfo or
 * xprop about each id through Run, always against FDisplay. RequestClose talks to the server
 * directly over xcb, and PressKeys drives xdotool.
 */
#include "DesktopSession.h"

#include "ProgramTestSupport.h"

#include <QRegularExpression>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace ProgramTest {

namespace {

// Keeps the rest of the test's own environment and only points DISPLAY at this session's server.
QProcessEnvironment WithDisplay(const QString& ADisplay)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", ADisplay);
    return environment;
}

} // namespace

DesktopSession::DesktopSession(bool ANotificationArea)
{
    // A busy machine may lose a start: a few tries.
    for (int attempt = 0; attempt < 3 && !FReady; ++attempt) {
        // After three failed tries FReady stays false and FProblem holds the reason from the last
        // try.
        FReady = Start(ANotificationArea);
        if (!FReady)
            Stop();
    }
}

DesktopSession::~DesktopSession()
{
    Stop();
}

bool DesktopSession::Start(bool ANotificationArea)
{
    // -displayfd: the server picks a free display and writes its number once it accepts clients.
    FServer = std::make_unique<QProcess>();
    // TCP is off and there is one 1280x1024 screen at depth 24; the "1" makes the display number
    // arrive on standard output, which is read below.
    FServer->start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"});
    if (!FServer->waitForStarted(10000)) {
        FProblem = "Xvfb does not start: " + FServer->errorString();
        return false;
    }
    // The wait also ends when Xvfb exits. The second canReadLine tells a printed number from an
    // early exit, whose standard error then becomes the problem.
    if (!WaitUntil([&] { return FServer->canReadLine() || FServer->state() != QProcess::Running; }, 30000)
        || !FServer->canReadLine()) {
        FProblem = "Xvfb names no display: " + QString::fromLocal8Bit(FServer->readAllStandardError());
        return false;
    }
    // A line "3\n" gives ":3".
    FDisplay = ":" + QString::fromLatin1(FServer->readLine()).trimmed();
    if (!ANotificationArea)
        return true;
    FTray = std::make_unique<QProcess>();
    FTray->setProcessEnvironment(WithDisplay(FDisplay));
    // Merged channels let readAll below report wmdocker's errors along with its output.
    FTray->setProcessChannelMode(QProcess::MergedChannels);
    FTray->start("wmdocker", {});
    if (!FTray->waitForStarted(10000)) {
        FProblem = "wmdocker does not start: " + FTray->errorString();
        return false;
    }
    // wmdocker counts as ready once its top-level window titled "Docker" is listed.
    if (!WaitUntil([&] { return !WindowIds("Docker").isEmpty(); }, 15000)) {
        FProblem = "no notification area on " + FDisplay + ": " + QString::fromLocal8Bit(FTray->readAll());
        return false;
    }
    return true;
}

void DesktopSession::Stop()
{
    // The tray goes first, then the server; a process that has not ended 5 s after terminate is
    // killed.
    for (QProcess* process : {FTray.get(), FServer.get()}) {
        if (process && process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }
    // Resetting lets a later Start create new processes, and makes a second Stop do nothing.
    FTray.reset();
    FServer.reset();
}

QProcessEnvironment DesktopSession::Environment() const
{
    // Starts empty rather than from the system environment, so the program sees only these
    // variables.
    QProcessEnvironment environment;
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("DISPLAY", FDisplay);
    // libxkbcommon-x11 hands strndup a counted, unterminated name while Qt connects to the X
    // server, which strict string checks take for an overflow: not ours, and not one.
    const QString asan = qEnvironmentVariable("ASAN_OPTIONS");
    if (!asan.isEmpty())
        environment.insert("ASAN_OPTIONS", asan + ":strict_string_checks=0");
    return environment;
}

QString DesktopSession::Run(const QString& AProgram, const QStringList& AArguments) const
{
    QProcess process;
    process.setProcessEnvironment(WithDisplay(FDisplay));
    process.start(AProgram, AArguments);
    // On a timeout the result is empty, which every caller reads as no windows, not viewable or no
    // hints.
    if (!process.waitForFinished(10000))
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QStringList DesktopSession::WindowIds(const QString& ATitle) const
{
    // xwininfo -tree lines:      0x200008 "Tickora V1.01": ("tickora" "tickora")  1200x900+0+0  +0+0
    // The root's own children stand five blanks in; deeper ones (an icon inside the notification
    // area, which may carry the same title) further.
    QStringList ids;
    const QString tree = Run("xwininfo", {"-root", "-tree"});
    // Exactly five blanks and then "0x" are required, so deeper lines, which have more blanks,
    // fail. Group 2 is the quoted title and stays empty for "(has no name)"; the sample line above
    // yields id 0x200008 with title "Tickora V1.01".
    static const QRegularExpression line(QStringLiteral("^ {5}(0x[0-9a-f]+) (?:\"(.*?)\"|\\(has no name\\)):"));
    for (const QString& text : tree.split(u'\n')) {
        const QRegularExpressionMatch m = line.match(text);
        // An empty ATitle takes every line, nameless windows included; a non-empty title must
        // match the whole name.
        if (m.hasMatch() && (ATitle.isEmpty() || m.captured(2) == ATitle))
            ids << m.captured(1);
    }
    return ids;
}

int DesktopSession::ViewableWindows(const QString& ATitle) const
{
    int viewable = 0;
    for (const QString& id : WindowIds(ATitle))
        if (Run("xwininfo", {"-id", id}).contains("Map State: IsViewable"))
            ++viewable;
    return viewable;
}

bool DesktopSession::IconicWindow(const QString& ATitle) const
{
    for (const QString& id : WindowIds(ATitle)) {
        const QString properties = Run("xprop", {"-id", id, "WM_HINTS", "_NET_WM_STATE"});
        // Answers true for the first window that either asks to start iconic or is marked hidden.
        if (properties.contains("Initial state is Iconic") || properties.contains("_NET_WM_STATE_HIDDEN"))
            return true;
    }
    return false;
}

int DesktopSession::TrayIcons() const
{
    // wmdocker's window "Docker" holds one child per embedded icon.
    int icons = 0;
    for (const QString& id : WindowIds("Docker")) {
        // Uses the first "N child:" or "N children:" in the output; "2 children:" adds 2.
        static const QRegularExpression children(QStringLiteral("(\\d+) child(ren)?:"));
        const QRegularExpressionMatch m = children.match(Run("xwininfo", {"-tree", "-id", id}));
        if (m.hasMatch())
            icons += m.captured(1).toInt();
    }
    return icons;
}

} // namespace ProgramTest

namespace ProgramTest {

int DesktopSession::ViewableDialogs() const
{
    int dialogs = 0;
    // The empty title lists every top-level window, named or not.
    for (const QString& id : WindowIds({})) {
        if (Run("xprop", {"-id", id, "_NET_WM_WINDOW_TYPE"}).contains("_NET_WM_WINDOW_TYPE_DIALOG")
            && Run("xwininfo", {"-id", id}).contains("Map State: IsViewable"))
            ++dialogs;
    }
    return dialogs;
}

bool DesktopSession::RequestClose(const QString& ATitle) const
{
    // xcb_connect hands back a connection even when it fails, and that connection still has to be
    // disconnected.
    xcb_connection_t* connection = xcb_connect(FDisplay.toLocal8Bit().constData(), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    // Looks up an atom by name and gives XCB_ATOM_NONE when no reply comes; the reply is freed
    // either way.
    const auto atom = [&](const char* AName) {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(AName), AName), nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return result;
    };
    const xcb_atom_t protocols = atom("WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = atom("WM_DELETE_WINDOW");
    bool asked = false;
    for (const QString& id : WindowIds(ATitle)) {
        // A window manager offers its close box on the windows it shows.
        if (!Run("xwininfo", {"-id", id}).contains("Map State: IsViewable"))
            continue;
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        bool ok = false;
        // Base 0 reads xwininfo's "0x…" ids as hexadecimal; an id that does not parse is skipped.
        event.window = id.toUInt(&ok, 0);
        if (!ok)
            continue;
        event.type = protocols;
        // A WM_PROTOCOLS client message whose first word is WM_DELETE_WINDOW and whose second is
        // the time, sent to the window's owner with no event mask.
        event.data.data32[0] = deleteWindow;
        event.data.data32[1] = XCB_CURRENT_TIME;
        // Checked: the answer comes after the server has taken the request. Sent unchecked, it may be
        // lost when the connection closes right after.
        xcb_generic_error_t* error = xcb_request_check(
            connection, xcb_send_event_checked(connection, 0, event.window, XCB_EVENT_MASK_NO_EVENT,
                                               reinterpret_cast<const char*>(&event)));
        // True once any send went through without an error.
        asked = asked || !error;
        std::free(error);
    }
    xcb_disconnect(connection);
    return asked;
}

bool DesktopSession::PressKeys(const QString& ATitle, const QString& AChord) const
{
    // Only the first viewable window gets the keys: the function returns as soon as it has handled
    // one.
    for (const QString& id : WindowIds(ATitle)) {
        if (!Run("xwininfo", {"-id", id}).contains("Map State: IsViewable"))
            continue;
        QProcess focus;
        focus.setProcessEnvironment(WithDisplay(FDisplay));
        // --sync waits until the focus has really moved, so the chord cannot land in another
        // window.
        focus.start("xdotool", {"windowfocus", "--sync", id});
        if (!focus.waitForFinished(10000) || focus.exitCode() != 0)
            return false;
        QProcess key;
        key.setProcessEnvironment(WithDisplay(FDisplay));
        // --clearmodifiers lifts any modifiers held at the time, so only AChord's own modifiers
        // apply.
        key.start("xdotool", {"key", "--clearmodifiers", AChord});
        return key.waitForFinished(10000) && key.exitCode() == 0;
    }
    // No viewable window with that title was found.
    return false;
}

} // namespace ProgramTest
