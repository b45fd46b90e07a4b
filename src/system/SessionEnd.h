#pragma once

#include <QObject>

class QSessionManager;

// The end of the user's session as the system announces it, sorted into what the program does:
// - the question whether the session may end (the session manager's, while it asks every program):
//   answered at once, yes, without saving and without ending; nothing is reported;
// - a checkpoint of the session manager: nothing to do;
// - the real end: EndRequested, and the program saves and closes without asking;
// - an end that is called off: nothing is reported, and nothing changes.
// Besides, ShutdownComing: the machine goes down shortly, and the real end is to follow.
//
// The session manager reaches the program through Qt: its question and its checkpoints as
// Qt's session management requests, the real end as a quit of the application that the program
// did not ask for. Each platform adds its own notices (Linux: SIGTERM and SIGHUP are the real
// end, and SIGINT counts as one; logind's PrepareForShutdown is ShutdownComing).
//
// One object per process, made on the main thread once the application object exists; the reports
// come on the main thread while its event loop runs.
class TSessionEnd final : public QObject {
    Q_OBJECT

public:
    explicit TSessionEnd(QObject* AParent = nullptr);
    ~TSessionEnd() override;

    // Ends the event loop for the program's own reasons: only other quits are the end of the session.
    void Quit();

    // Whether the platform's notices of the real end (SIGTERM, SIGHUP, SIGINT) are taken.
    bool SignalsInstalled() const { return FSignalsInstalled; }
    // Whether the notice of a coming shutdown is subscribed.
    bool ShutdownNoticeSubscribed() const { return FShutdownNoticeSubscribed; }

signals:
    void EndRequested();
    void ShutdownComing();

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private slots:
    // The system's shutdown notice: true before the machine goes down, false when that was called off.
    void ShutdownNotice(bool AComing);

private:
    // The session manager asks, or takes a checkpoint: the program has nothing to save or to say.
    void AnswerSessionManager(QSessionManager& AManager);
    // The platform's own notices, in the platform's file.
    void StartPlatformNotices();
    void StopPlatformNotices();

    bool FQuitting = false;
    bool FSignalsInstalled = false;
    bool FShutdownNoticeSubscribed = false;
};
