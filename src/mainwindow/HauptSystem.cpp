#include "mainwindow/Haupt.h"

#include "schedule/ProgramFolders.h"
#include "schedule/ScheduleRunner.h"
#include "system/RunValue.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QTimer>

void TForm1_SP::EndSession()
{
    IsClosing = true;
    StandBy = true;
    AutoClose = true;
    StopTimers();
    SaveSettings(TSaveOccasion::soClosing);
    CloseWithoutAsking();
}

void TForm1_SP::CloseWithoutAsking()
{
    AutoClose = true;
    if (!FAskingToClose) {
        close();
        return;
    }
    // The user's close is waiting on a question: it goes away, and that close goes ahead instead of
    // this one (a window cannot start a second close while it is in one).
    FCloseTakenOver = true;
    if (auto* question = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        question->reject();
}

void TForm1_SP::PrepareForSleep(bool ASuspend)
{
    if (ASuspend) {
        StandBy = true;
        FRunner->Suspend();
        TimerStatusBarNurZeit->stop();
        return;
    }
    // Nothing starts again once the program closes.
    if (IsClosing)
        return;
    StandBy = false;
    FRunner->Resume();
    // Also after a hidden start, when the status timer never ran.
    TimerStatusBarNurZeit->start();
}

void TForm1_SP::CloseByCommand()
{
    SaveSettings(TSaveOccasion::soClosing);
    CloseWithoutAsking();
}

void TForm1_SP::CloseAndCleanAutostart()
{
    if (MM_E_WindowsStart && MM_E_WindowsStart->isChecked())
        DeleteRunValue(QFileInfo(ProgramFolders::ProgramFile()).completeBaseName().toStdU16String());
    CloseByCommand();
}

void TForm1_SP::RelayParameters(const std::u16string&)
{
    // A handed-over command line changes nothing.
}

void TForm1_SP::RelaySetFocus()
{
    BringProgramToFront();
}

void TForm1_SP::RelayClose()
{
    CloseByCommand();
}
