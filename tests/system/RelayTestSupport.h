#pragma once

#include "system/LxRegistry.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

#include <ostream>
#include <string>
#include <vector>

namespace RelayTest {

// The runtime folder of the running test and the relay folder inside it.
QString RuntimeFolder();
QString RelayFolder();

// Writes a value file of the relay folder directly, as an outside program would, creating the
// folder when missing. The file is dated a minute back: a value its writer finished long ago (an
// empty file that has only just been made may still be being written, and is left for later).
void WriteValueFile(const QString& AName, const QByteArray& ABytes);
// Dates the file APath a minute back.
bool MakeOld(const QString& APath);

// The relay folder's entries, sorted; empty when the folder does not exist.
QStringList RelayEntries();

// The folder that takes the relay when its own place in the runtime folder is taken by something
// the user may not use: "runtime-<uid>/Tickora" in ATemporary (the test sets TMPDIR to it).
QString FallbackRelayFolder(const QString& ATemporary);

// What can stand in the relay folder's place. Another user's folder can only be made by root; the
// others by anyone. Make answers whether it could make it; Unchanged whether it is still as made.
struct TInTheWay {
    const char* Name;
    bool NeedsRoot;
    bool (*Make)(const QString& APath);
    bool (*Unchanged)(const QString& APath);
};
// Another user's folder open to all, a file, a link to a folder of the user's.
const std::vector<TInTheWay>& ThingsInTheWay();
inline void PrintTo(const TInTheWay& AThing, std::ostream* AStream)
{
    *AStream << AThing.Name;
}

// Starts the helper program with AArguments; it reports on stdout a line at a time.
void StartHelper(QProcess& AProcess, const QStringList& AArguments);
// The helper's next line without its line end; empty after the timeout or when it ended.
QString ReadLine(QProcess& AProcess, int ATimeoutMs = 20000);

} // namespace RelayTest

// A main window stand-in: records each relayed command as a line ("parameters <text>", "setfocus",
// "close", "command <words>"), and whether one came on another thread than the main thread.
class TRecordingReceiver : public QObject, public TRelayReceiver {
public:
    void RelayParameters(const std::u16string& AText) override
    {
        Record(QStringLiteral("parameters ") + QString::fromStdU16String(AText));
    }
    void RelaySetFocus() override { Record(QStringLiteral("setfocus")); }
    void RelayClose() override { Record(QStringLiteral("close")); }
    // Answers with the words it was given.
    TRelayAnswer RelayCommand(const std::vector<std::u16string>& AWords) override
    {
        QStringList words;
        for (const std::u16string& word : AWords)
            words << QString::fromStdU16String(word);
        Record(QStringLiteral("command ") + words.join(u' '));
        return TRelayAnswer{0, u"erledigt: " + words.join(u' ').toStdU16String()};
    }

    QStringList Calls;
    bool OffMainThread = false;

private:
    void Record(const QString& ACall)
    {
        OffMainThread = OffMainThread || QThread::currentThread() != QCoreApplication::instance()->thread();
        Calls << ACall;
    }
};
