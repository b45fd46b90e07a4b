#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

namespace ProgramTest {

// A private X server (Xvfb), with or without a notification area (wmdocker), for tests that look
// at the program's windows the way a desktop sees them.
class DesktopSession {
public:
    explicit DesktopSession(bool ANotificationArea);
    ~DesktopSession();

    bool Ready() const { return FReady; }
    // Why the session is not ready.
    QString Problem() const { return FProblem; }
    QString Display() const { return FDisplay; }
    // The program's environment on this desktop.
    QProcessEnvironment Environment() const;

    // Top-level windows titled ATitle that are mapped and viewable.
    int ViewableWindows(const QString& ATitle) const;
    // A top-level window titled ATitle asks to start as an icon (minimised) only.
    bool IconicWindow(const QString& ATitle) const;
    // Icons embedded in the notification area.
    int TrayIcons() const;
    // Dialog windows (message boxes among them) that are mapped and viewable.
    int ViewableDialogs() const;
    // Asks the top-level windows titled ATitle to close, as a window manager's close box does
    // (WM_DELETE_WINDOW); answers whether one was asked.
    bool RequestClose(const QString& ATitle) const;
    // Gives the viewable top-level window titled ATitle the keyboard focus and presses AChord
    // ("ctrl+e") through the X server's test extension, as a keyboard would; whether it was pressed.
    bool PressKeys(const QString& ATitle, const QString& AChord) const;

private:
    bool Start(bool ANotificationArea);
    void Stop();
    QString Run(const QString& AProgram, const QStringList& AArguments) const;
    // The top-level windows titled ATitle; all of them for an empty title.
    QStringList WindowIds(const QString& ATitle) const;

    std::unique_ptr<QProcess> FServer;
    std::unique_ptr<QProcess> FTray;
    QString FDisplay;
    bool FReady = false;
    QString FProblem;
};

} // namespace ProgramTest
