#pragma once

#include <QObject>

class QSocketNotifier;

// The end of the log-on as Linux tells it: SIGTERM and SIGHUP. The signal handler only writes a
// byte into a socket pair; the main thread reads it and reports the end there.
class TSessionEndSignals final : public QObject {
    Q_OBJECT

public:
    // Installs the handlers; one object per process.
    explicit TSessionEndSignals(QObject* AParent = nullptr);
    // Restores the default handlers.
    ~TSessionEndSignals() override;

    // Whether the handlers are in place.
    bool Installed() const { return FNotifier != nullptr; }

signals:
    void EndRequested(int ASignal);

private:
    void ReadSignal();

    QSocketNotifier* FNotifier = nullptr;
};
