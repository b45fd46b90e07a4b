#include "common/MessageBoxes.h"
#include "common/ProportionalStandIn.h"
#include "dialogs/WidgetMessageBoxes.h"
#include "mainwindow/CommandLine.h"
#include "mainwindow/Haupt.h"
#include "mainwindow/ProgramIcon.h"
#include "mainwindow/ProgramLanguage.h"
#include "mainwindow/ProgramObjects.h"
#include "mainwindow/ProgramStart.h"
#include "mainwindow/ProgramStyle.h"
#include "mainwindow/RemoteCall.h"
#include "mainwindow/StatusTexts.h"
#include "schedule/ProgramValues.h"
#include "schedule/ScheduleRunner.h"
#include "system/DateNames.h"
#include "system/LxRegistryWatcher.h"
#include "system/SessionEnd.h"
#include "system/SingleInstance.h"
#include "system/SleepWatcher.h"
#include "system/WindowLookup.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // --help and --version answer on the terminal, also without a display.
    const std::vector<std::string> arguments(argv, argv + argc);
    if (ReadCommandLine(arguments).Action != TCommandLineAction::clRun) {
        // Read again once the texts can be translated; a core application needs no display.
        int coreArgc = 1;
        QCoreApplication core(coreArgc, argv);
        TProgramTranslation translation(ProgramUiLocale());
        const TCommandLine commandLine = ReadCommandLine(arguments);
        // A command for the running Tickora ("--say-time") is handed over from here; no window is made.
        if (commandLine.Action == TCommandLineAction::clCommand)
            return CallRunningTickora(commandLine, stdout, stderr);
        std::fputs(commandLine.Text.c_str(), commandLine.Action == TCommandLineAction::clError ? stderr : stdout);
        return CommandLineExitCode(commandLine.Action);
    }

    QApplication app(argc, argv);
    // Before any window or text is made.
    TProgramTranslation translation(ProgramUiLocale());
    QApplication::setStyle(new TProgramStyle);
    // Menus, message boxes and dialogs are drawn in the desktop's font.
    PreferProportionalStandIn(QApplication::font().family());
    // First of all, so that even the audio check's message while the window is made is seen.
    InstallWidgetMessageHandler(MainWindowCaption);
    QApplication::setApplicationName(QStringLiteral("Tickora"));
    QApplication::setWindowIcon(ProgramIcon());
    // The window's close ends the program, also when it was hidden in the notification area and a
    // message box was the last window shown.
    QApplication::setQuitOnLastWindowClosed(false);

    InitProgramValues();
    FormatDateNames();

    TSingleInstanceLock lock;
    std::u16string relayProblem;
    if (!SingleInstanceCheck(lock, kSingleInstanceName, u"Tickora", &relayProblem)) {
        if (relayProblem.empty())
            return 0;
        // The running instance cannot be reached: say why rather than end as if it had been.
        std::fputs((QString::fromStdU16String(relayProblem) + u'\n').toLocal8Bit().constData(), stderr);
        return 1;
    }
    // The end of the log-on may come at any moment from now on; it is handled once the loop runs.
    TSessionEnd sessionEnd;

    bool stateLost = false;
    {
        // The screen reader facade and the running schedule outlive the window they are lent to.
        TProgramObjects objects;
        TScheduleRunner& runner = objects.Runner();
        TMainWindowOptions options;
        options.HiddenStart = IsHiddenStart(QApplication::arguments());
        auto window = std::make_unique<TForm1_SP>(objects.Sprachausgabe(), runner, options);
        QObject::connect(window.get(), &TForm1_SP::Closed, &sessionEnd, &TSessionEnd::Quit, Qt::QueuedConnection);

        const bool loaded = window->LoadIni();
        // Shown once the program runs, so that neither the schedule nor the relay waits for the
        // answer.
        QTimer::singleShot(0, window.get(), [loaded, form = window.get()] {
            if (!loaded)
                ShowMessage(TMessageKind::mkError, QCoreApplication::translate("main", "Fehler beim Laden der Einstellungen!"));
            form->TellRescuedState();
        });
        window->FillLvZeitplan();
        // Shown as soon as it holds the schedule: nothing below changes what it shows, and the
        // user hears the window the moment it is there.
        window->ShowAtStart();
        // Then what the schedule needs to sound and speak, before it runs.
        objects.SetUpSoundAndSpeech();
        runner.Start();
        // Found by a second start only once the watcher has thrown away what an earlier run left
        // in the relay, so that its request is not thrown away with it.
        auto watcher = std::make_unique<TWatchRegistrySettings>(
            window.get(), QStringLiteral("Tickora"), nullptr, TWatchRegistrySettings::kLongestWait,
            [] { PublishWindowCaption(MainWindowCaption.toStdU16String()); });

        // The end of the log-on; a shutdown announced ahead saves ahead, in case the end itself
        // comes too late or not at all.
        QObject::connect(&sessionEnd, &TSessionEnd::EndRequested, window.get(), &TForm1_SP::EndSession);
        QObject::connect(&sessionEnd, &TSessionEnd::ShutdownComing, window.get(),
                         [&window] { window->SaveSettings(TSaveOccasion::soClosing); });
        TSleepWatcher sleepWatcher;
        // The window suspends and resumes the schedule with its own clock, and resumes nothing once
        // it is closing.
        QObject::connect(&sleepWatcher, &TSleepWatcher::PrepareForSleep, window.get(), &TForm1_SP::PrepareForSleep);

        // Qt's own texts for standard buttons and context menus; first needed by the first
        // dialog, so not worth holding up the window for.
        translation.InstallQtTexts();
        QApplication::exec();

        WithdrawWindowCaption();
        watcher->RequestStop();
        watcher.reset();
        stateLost = window->StateLost();
        window.reset();
    }
    lock.Release();
    // The changes of this run are nowhere: whoever ended the program learns it failed.
    return stateLost ? 1 : 0;
}
