#include "system/SessionEnd.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QSessionManager>

TSessionEnd::TSessionEnd(QObject* AParent)
    : QObject(AParent)
{
    // Qt reports the session manager's question whether the session may end as a commit request,
    // and a checkpoint as a commit request, a save request or both. The program keeps everything
    // saved as it goes, so it answers at once, by returning: it neither asks for interaction nor
    // cancels, and above all it does not end here, as a checkpoint or a log-off called off later
    // would otherwise leave the user without the program.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::commitDataRequest, this, &TSessionEnd::AnswerSessionManager,
                Qt::DirectConnection);
        connect(application, &QGuiApplication::saveStateRequest, this, &TSessionEnd::AnswerSessionManager,
                Qt::DirectConnection);
    }
    // The real end comes from the session manager as a quit of the application.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
    StartPlatformNotices();
}

TSessionEnd::~TSessionEnd()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    StopPlatformNotices();
}

void TSessionEnd::Quit()
{
    FQuitting = true;
    QCoreApplication::quit();
}

void TSessionEnd::AnswerSessionManager(QSessionManager& AManager)
{
    // The program's own autostart entry starts it with the session, hidden; a restart by the
    // session manager besides would be a second start that brings the window up.
    AManager.setRestartHint(QSessionManager::RestartNever);
}

bool TSessionEnd::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Left to itself, the quit would close the windows and end the loop without the settings saved.
    // The program ends in its own way instead, through Quit, once it has saved.
    if (AEvent->type() == QEvent::Quit && AWatched == QCoreApplication::instance() && !FQuitting
        && isSignalConnected(QMetaMethod::fromSignal(&TSessionEnd::EndRequested))) {
        emit EndRequested();
        return true;
    }
    return QObject::eventFilter(AWatched, AEvent);
}

void TSessionEnd::ShutdownNotice(bool AComing)
{
    // Called off: nothing was changed, so nothing is undone.
    if (AComing)
        emit ShutdownComing();
}
