#pragma once

#include <QString>
#include <QStringList>

// What a load did not take whole from the settings file: content the next save would lose or
// change. Each reason is a short German phrase for the user, said once; a hand-edited file with
// thousands of faults still gives a message one can listen to.
inline constexpr qsizetype kMaxNotTakenReasons = 5;

inline void AddNotTaken(QStringList& AReasons, const QString& AReason)
{
    static const QString kMore = QStringLiteral("weitere");
    if (AReasons.contains(AReason) || AReasons.contains(kMore))
        return;
    AReasons.append(AReasons.size() < kMaxNotTakenReasons ? AReason : kMore);
}

inline void AddNotTaken(QStringList& AReasons, const QStringList& AMore)
{
    for (const QString& reason : AMore)
        AddNotTaken(AReasons, reason);
}
