#pragma once

#include <QString>
#include <QtGlobal>

// A timer's duration as a desktop shortcut's command writes it: a number with its unit, h for
// hours, m for minutes, s for seconds, the units in that order and each at most once ("90s",
// "10m", "1h30m", "2h5s"); letter case does not matter.
struct TKurzzeitweckerDauer {
    qint64 Sekunden = 0;
    // Why the text is no duration a timer takes, in German; empty when it is one.
    QString Problem;
};
TKurzzeitweckerDauer KurzzeitweckerDauer(const QString& AText);

// Why AName cannot name a timer (too long), in German; empty when it can.
QString KurzzeitweckerNameProblem(const QString& AName);
