#pragma once

#include "common/DateTime.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the program knows of the settings file on disk: the content it last read or wrote. A save
// replaces the whole file, so content the program has not seen (a file it failed to read, one that
// came only after the start, one changed by hand meanwhile) is kept as a copy before it goes.
class TSettingsFileGuard {
public:
    // Nothing known: a file found by the next save is kept first.
    void Forget();
    // The file held ABytes; AExists false: there was none.
    void Remember(bool AExists, const QByteArray& ABytes);
    // Whether the file as found now (AExists, ABytes) holds anything the program has not seen.
    bool MustKeep(bool AExists, const QByteArray& ABytes) const;

    // The copy the last save made of such a file, empty when it made none. Taken once, by whoever
    // tells the user.
    QString TakeKeptCopy();
    void SetKeptCopy(const QString& APath) { FKeptCopy = APath; }

    // What the last save found in the file's place and could not read (ANewPlace, where it was
    // moved aside, and AReason, why it could not be read); empty when it found nothing of the kind.
    // Taken once, by whoever tells the user.
    struct TMovedAside {
        QString NewPlace;
        QString Reason;
    };
    TMovedAside TakeMovedAside();
    void SetMovedAside(const QString& ANewPlace, const QString& AReason) { FMovedAside = {ANewPlace, AReason}; }
    // What the load did not take whole from the file it read (NotTaken.h): the next save keeps
    // that file as a copy first, once.
    void SetNotTaken(const QStringList& AReasons) { FNotTaken = AReasons; }
    const QStringList& NotTaken() const { return FNotTaken; }
    // Why the last save kept its copy, when it was for what the load did not take; empty when it
    // was for a file the program had not read. Taken once, with the copy.
    QStringList TakeKeptReasons();
    void SetKeptReasons(const QStringList& AReasons) { FKeptReasons = AReasons; }

private:
    bool FKnown = false;
    bool FExists = false;
    QByteArray FDigest;
    QString FKeptCopy;
    TMovedAside FMovedAside;
    QStringList FNotTaken;
    QStringList FKeptReasons;
};

// Writes ABytes, the content of AFilename, to a new file beside it named after it and the moment
// ANow ("Tickora Kopie 2026-03-10 07-30-05.ini", with " (2)" and so on when that name is taken);
// never over another file. Answers the copy's full path, empty when it could not be made.
QString KeepDatedCopy(const QString& AFilename, const QByteArray& ABytes, TDateTime ANow);

// Renames AFilename itself (a file it cannot read, a folder, a link, which is never followed) to
// the name KeepDatedCopy would give its copy. Nothing is read. Answers the new full path, empty
// when it could not be renamed.
QString MoveAsideDated(const QString& AFilename, TDateTime ANow);
