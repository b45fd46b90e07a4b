#include "mainwindow/Haupt.h"

#include "schedule/ProgramFolders.h"
#include "system/RunValue.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QTimer>

namespace {

// Power events by their platform numbers.
constexpr int kSuspendRequested = 4;
constexpr int kStandbyRequested = 5;
constexpr int kResumeCritical = 6;
constexpr int kResumeSuspend = 7;
constexpr int kResumeStandby = 8;
constexpr int kResumeAutomatic = 18;

} // namespace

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
    PowerBroadcast(ASuspend ? kSuspendRequested : kResumeSuspend);
}

int TForm1_SP::PowerBroadcast(int AEvent)
{
    switch (AEvent) {
    case kSuspendRequested:
    case kStandbyRequested:
        StandBy = true;
        StopTimers();
        return 1;
    case kResumeCritical:
    case kResumeSuspend:
    case kResumeStandby:
    case kResumeAutomatic:
        StandBy = false;
        // Also after a hidden start, when the status timer never ran.
        StartTimers();
        return 0;
    default:
        return 0;
    }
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
