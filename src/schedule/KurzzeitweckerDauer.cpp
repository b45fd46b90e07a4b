/*
 * Turns a duration text such as "1h30m" into seconds and checks the length of a timer's name. Each
 * turn of the loop reads a run of digits followed by one unit letter. nextUnit makes the units
 * come as h, m, s, each at most once. Every problem message is translated under
 * "KurzzeitweckerDauer", and a text with a problem gives 0 seconds.
 */
#include "schedule/KurzzeitweckerDauer.h"

#include "schedule/Kurzzeitwecker.h"

#include <QCoreApplication>

namespace {

// Enough digits for any duration a timer takes, few enough that no sum overflows.
constexpr int kMostDigits = 9;

QString NoDuration(const QString& AText)
{
    return QCoreApplication::translate("KurzzeitweckerDauer",
                                       "»%1« ist keine Dauer. So geht es: 90s, 10m oder 1h30m "
                                       "(h für Stunden, m für Minuten, s für Sekunden).")
        .arg(AText);
}

} // namespace

TKurzzeitweckerDauer KurzzeitweckerDauer(const QString& AText)
{
    static constexpr char kUnits[] = {'h', 'm', 's'};
    static constexpr qint64 kSeconds[] = {3600, 60, 1};
    TKurzzeitweckerDauer result;
    const QString text = AText.toLower();
    qsizetype at = 0;
    int nextUnit = 0;
    while (at < text.size()) {
        const qsizetype digitsFrom = at;
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9')
            ++at;
        const qsizetype digits = at - digitsFrom;
        // A text that ends in digits, such as "10", has no unit and is rejected, as is a unit with
        // no digits before it, such as "h5".
        if (digits == 0 || digits > kMostDigits || at == text.size()) {
            return {0, NoDuration(AText)};
        }
        int unit = nextUnit;
        // The search starts after the last unit used, so "30m1h" and "1h1h" find no unit and fail.
        while (unit < 3 && text[at] != QLatin1Char(kUnits[unit]))
            ++unit;
        if (unit == 3) {
            return {0, NoDuration(AText)};
        }
        // For "1h30m": 1 × 3600 + 30 × 60 = 5400 seconds.
        result.Sekunden += text.mid(digitsFrom, digits).toLongLong() * kSeconds[unit];
        nextUnit = unit + 1;
        ++at;
    }
    // An empty text never enters the loop, so it is rejected here.
    if (text.isEmpty())
        return {0, NoDuration(AText)};
    if (result.Sekunden == 0)
        result.Problem = QCoreApplication::translate("KurzzeitweckerDauer",
                                                    "Der Kurzzeitwecker braucht eine Dauer von mindestens einer Sekunde.");
    else if (result.Sekunden * 1000 > kMaxKurzzeitweckerMsecs)
        result.Problem = QCoreApplication::translate("KurzzeitweckerDauer",
                                                    "Der Kurzzeitwecker läuft höchstens 99 Stunden 59 Minuten 59 Sekunden.");
    if (!result.Problem.isEmpty())
        result.Sekunden = 0;
    return result;
}

QString KurzzeitweckerNameProblem(const QString& AName)
{
    // The length is measured after whitespace runs are collapsed and the ends are trimmed, so
    // surrounding blanks do not count.
    if (AName.simplified().size() <= kMaxKurzzeitweckerName)
        return QString();
    return QCoreApplication::translate("KurzzeitweckerDauer", "Der Name eines Kurzzeitweckers hat höchstens %1 Zeichen.").arg(kMaxKurzzeitweckerName);
}
