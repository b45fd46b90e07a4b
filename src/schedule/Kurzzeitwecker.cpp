/*
 * Keeps countdown timers in the [Kurzzeitwecker] section and builds the texts that describe them.
 * SaveKurzzeitwecker erases the section and writes the keys Wecker1, Wecker2 and so on in record
 * order. LoadKurzzeitwecker walks the section's values in file order without looking at the key
 * names, and skips every value it cannot read. The KurzzeitweckerText functions take German source
 * texts through QCoreApplication::translate, so the shown language follows the installed
 * translation.
 */
#include "schedule/Kurzzeitwecker.h"

#include "schedule/Filenames.h"
#include "schedule/IniFile.h"
#include "schedule/MinuteTime.h"
#include "schedule/Zeitansage.h"
#include "schedule/ZeitplanZusatz.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include <algorithm>

const QString kKurzzeitweckerSection = QStringLiteral("Kurzzeitwecker");

namespace {

const QString kKeyPrefix = QStringLiteral("Wecker");
const QString kAngehalten = QStringLiteral("angehalten");
const QString kSeparator = QStringLiteral(" | ");

QString Text(const char* AText)
{
    return QCoreApplication::translate("KurzzeitweckerText", AText);
}

// "%1 Minute" / "%1 Minuten": one form for one, the other for any other number, in German and
// English alike.
QString Plural(qint64 ACount, const char* AOne, const char* AMany)
{
    return Text(ACount == 1 ? AOne : AMany).arg(ACount);
}

// The moment as the local clock reads it, with the zone's offset written beside it.
QDateTime WithLocalOffset(qint64 AUtcMsecs)
{
    // The moment carries the offset of the local zone at that moment, so the ISO text ends in,
    // say, "+01:00". A read with fromString then gives back the same UTC moment even after a
    // change of zone or summer time.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(AUtcMsecs, Qt::LocalTime);
    return local.toOffsetFromUtc(local.offsetFromUtc());
}

} // namespace

qint64 TKurzzeitwecker::LeftAt(qint64 ASinceBoot) const
{
    // A running timer counts down against boot time. With EndSinceBoot 10000 and ASinceBoot 12000
    // it gives 0, not -2000.
    return Paused ? std::max<qint64>(0, LeftMsecs) : std::max<qint64>(0, EndSinceBoot - ASinceBoot);
}

void SaveKurzzeitwecker(TMemIniFile& AIni, const std::vector<TKurzzeitweckerRecord>& ARecords)
{
    // The section is erased first, so a save with fewer timers leaves no stale key behind, such as
    // an old Wecker3.
    AIni.EraseSection(kKurzzeitweckerSection);
    int number = 0;
    for (const TKurzzeitweckerRecord& record : ARecords) {
        const QString when = record.Paused
            ? QStringLiteral("%1 %2").arg(kAngehalten).arg(record.LeftMsecs)
            : WithLocalOffset(record.EndUtcMsecs).toString(Qt::ISODateWithMs);
        // The duration is written in whole seconds, truncated: 90500 ms becomes 90. The name is
        // escaped, so a "|" in it does not split the fields.
        const QString value = QStringList{when, QString::number(record.DurationMsecs / 1000),
                                          ExtractFileName(record.Filename), EscapeAnsage(record.Name)}
                                  .join(kSeparator);
        AIni.WriteString(kKurzzeitweckerSection, kKeyPrefix + QString::number(++number), value);
    }
}

std::vector<TKurzzeitweckerRecord> LoadKurzzeitwecker(const TMemIniFile& AIni)
{
    std::vector<TKurzzeitweckerRecord> records;
    AIni.VisitValues(kKurzzeitweckerSection, [&](const QString&, const QString& AValue) {
        // Values after the 99th are ignored; the capacity of the vector decides this, not the key
        // name.
        if (static_cast<int>(records.size()) >= kMaxKurzzeitwecker)
            return;
        // The split is on the bare "|", and each field is trimmed on its own, so " | " and "|"
        // read alike.
        const QStringList fields = AValue.split(QLatin1Char('|'));
        if (fields.size() < 2)
            return;
        TKurzzeitweckerRecord record;
        const QString when = fields[0].trimmed();
        bool ok = false;
        // The prefix is matched ignoring case, so "Angehalten 5000" is also paused; the number
        // after it must be positive.
        if (when.startsWith(kAngehalten, Qt::CaseInsensitive)) {
            record.Paused = true;
            record.LeftMsecs = when.mid(kAngehalten.size()).trimmed().toLongLong(&ok);
            if (!ok || record.LeftMsecs <= 0)
                return;
            record.LeftMsecs = std::min(record.LeftMsecs, kMaxKurzzeitweckerMsecs);
        } else {
            // The offset in the text makes toMSecsSinceEpoch give the UTC moment. A text that is
            // no ISO moment drops the record.
            const QDateTime end = QDateTime::fromString(when, Qt::ISODateWithMs);
            if (!end.isValid())
                return;
            record.EndUtcMsecs = end.toMSecsSinceEpoch();
        }
        const qint64 seconds = fields[1].trimmed().toLongLong(&ok);
        if (!ok || seconds <= 0)
            return;
        // The duration is capped at 99:59:59, as the left time of a paused timer is.
        record.DurationMsecs = std::min(seconds * 1000, kMaxKurzzeitweckerMsecs);
        // A missing or empty third field leaves Filename empty, which means the standard sound.
        if (fields.size() > 2)
            record.Filename = ExtractFileName(fields[2].trimmed());
        if (fields.size() > 3)
            // A "|" in the name is escaped; whatever a hand edit split off belongs to the name.
            record.Name = KurzzeitweckerName(UnescapeAnsage(fields.mid(3).join(QLatin1Char('|')).trimmed()));
        records.push_back(record);
    });
    return records;
}

QString KurzzeitweckerName(const QString& AName)
{
    QString name = AName;
    // Control characters and Unicode line and paragraph separators become blanks first, so that
    // simplified collapses them: "Tee\n\nEi" becomes "Tee Ei".
    for (QChar& c : name) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    name = name.simplified();
    if (name.size() > kMaxKurzzeitweckerName)
        name = name.left(kMaxKurzzeitweckerName).trimmed();
    return name;
}

namespace KurzzeitweckerText {

QString Dauer(qint64 AMsecs)
{
    // The time is rounded up to whole seconds: 1 ms gives 1 s. 3723000 ms gives 1 hour, 3723/60 %
    // 60 = 2 minutes and 3 seconds.
    const qint64 total = (std::max<qint64>(0, AMsecs) + 999) / 1000;
    const qint64 hours = total / 3600;
    const qint64 minutes = total / 60 % 60;
    const qint64 seconds = total % 60;
    QStringList parts;
    if (hours > 0)
        parts << Plural(hours, QT_TRANSLATE_NOOP("KurzzeitweckerText", "%1 Stunde"),
                        QT_TRANSLATE_NOOP("KurzzeitweckerText", "%1 Stunden"));
    if (minutes > 0)
        parts << Plural(minutes, QT_TRANSLATE_NOOP("KurzzeitweckerText", "%1 Minute"),
                        QT_TRANSLATE_NOOP("KurzzeitweckerText", "%1 Minuten"));
    // The seconds are shown when nothing else is, so 0 ms reads "0 Sekunden".
    if (seconds > 0 || parts.isEmpty())
        parts << Plural(seconds, QT_TRANSLATE_NOOP("KurzzeitweckerText", "%1 Sekunde"),
                        QT_TRANSLATE_NOOP("KurzzeitweckerText", "%1 Sekunden"));
    return parts.join(QLatin1Char(' '));
}

QString Anzeigename(const QString& AName)
{
    return AName.isEmpty() ? Text(QT_TRANSLATE_NOOP("KurzzeitweckerText", "Kurzzeitwecker")) : AName;
}

QString Abgelaufen(const QString& AName)
{
    return AName.isEmpty() ? Text(QT_TRANSLATE_NOOP("KurzzeitweckerText", "Der Kurzzeitwecker ist abgelaufen"))
                           : Text(QT_TRANSLATE_NOOP("KurzzeitweckerText", "%1 ist abgelaufen")).arg(AName);
}

QString AbgelaufenUm(const QString& AName, TDateTime AEnd)
{
    const QString um = UhrzeitText(AEnd);
    return AName.isEmpty() ? Text(QT_TRANSLATE_NOOP("KurzzeitweckerText", "Der Kurzzeitwecker ist um %1 abgelaufen")).arg(um)
                           : Text(QT_TRANSLATE_NOOP("KurzzeitweckerText", "%1 ist um %2 abgelaufen")).arg(AName, um);
}

QString Uhrzeit(TDateTime AValue)
{
    return UhrzeitText(AValue, true);
}

QString Zeile(const TKurzzeitwecker& ATimer, qint64 ASinceBoot, TDateTime ANow)
{
    const qint64 left = ATimer.LeftAt(ASinceBoot);
    const QString name = Anzeigename(ATimer.Name);
    if (ATimer.Paused)
        return Text(QT_TRANSLATE_NOOP("KurzzeitweckerText", "%1, angehalten, noch %2")).arg(name, Dauer(left));
    // TDateTime counts days, so milliseconds are divided by 86,400,000: 200000 ms left adds about
    // 0.0023 of a day to ANow.
    const TDateTime end = ANow + static_cast<double>(left) / (24.0 * 3600.0 * 1000.0);
    return Text(QT_TRANSLATE_NOOP("KurzzeitweckerText", "%1, noch %2, endet um %3")).arg(name, Dauer(left), Uhrzeit(end));
}

QString Kurz(const TKurzzeitwecker& ATimer, qint64 ASinceBoot)
{
    const QString name = Anzeigename(ATimer.Name);
    const QString left = Dauer(ATimer.LeftAt(ASinceBoot));
    return ATimer.Paused ? Text(QT_TRANSLATE_NOOP("KurzzeitweckerText", "%1: noch %2, angehalten")).arg(name, left)
                         : Text(QT_TRANSLATE_NOOP("KurzzeitweckerText", "%1: noch %2")).arg(name, left);
}

} // namespace KurzzeitweckerText
