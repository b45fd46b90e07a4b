#include "mainwindow/Haupt.h"

#include "dialogs/ProgramLook.h"
#include "schedule/MainSettings.h"
#include "schedule/Plan.h"
#include "schedule/ProgramValues.h"

bool TForm1_SP::LoadIni()
{
    TMainSettings settings;
    // Sizes the file does not give (or gives too small) leave the window's size as it is.
    settings.Width = width();
    settings.Height = height();
    settings.BackColor = BackColor;
    FontToSettings(MainFont, settings.Font);
    if (!LoadSettingsFile(SettingsFilename(), settings, *FPlan))
        return false;

    // The size first: it is the size a maximised window returns to, and a resize ends maximising.
    resize(settings.Width, settings.Height);
    if (settings.WindowState == 2)
        setWindowState(windowState() | Qt::WindowMaximized);
    else
        setWindowState(windowState() & ~Qt::WindowMaximized);
    MainFont = FontFromSettings(settings.Font);
    BackColor = settings.BackColor;
    SchriftartZuweisen();
    return true;
}

bool TForm1_SP::SaveIni()
{
    TMainSettings settings;
    settings.WindowState = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    settings.Width = width();
    settings.Height = height();
    settings.BackColor = BackColor;
    FontToSettings(MainFont, settings.Font);
    return SaveSettingsFile(SettingsFilename(), settings, *FPlan);
}
