#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

// Tells when the system's time zone changes: the local time jumps then while the wall clock (UTC)
// does not, so no alarm on the wall clock notices it. Watches the zone file (the one TZ names, else
// /etc/localtime) and its folder, because tools replace the file or its link rather than write it.
// Nothing is polled; a zone given as a rule in TZ has no file and never changes.
class TZoneWatcher final : public QObject {
    Q_OBJECT

public:
    explicit TZoneWatcher(QObject* AParent = nullptr);

    // The file the local time is read from; empty when there is none.
    static QString ZoneFile();

signals:
    // The zone's file has other contents now; the clock reads the new zone already.
    void Changed();

private:
    void Watch();
    void Look();

    QFileSystemWatcher FWatcher;
    QString FFile;
    QByteArray FContents;
};
