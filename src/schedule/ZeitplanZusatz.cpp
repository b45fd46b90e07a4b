#include "schedule/ZeitplanZusatz.h"

#include "common/TextHelpers.h"
#include "schedule/Filenames.h"
#include "schedule/IniFile.h"
#include "schedule/MinuteTime.h"

namespace {

bool IsBlank(QChar c)
{
    // Every control character and ordinary space counts as blank, and so does any Unicode space.
    return c.unicode() <= 0x20 || c.isSpace();
}

bool MustEscape(QStringView AText, qsizetype AIndex, qsizetype ABegin, qsizetype AEnd)
{
    const QChar c = AText[AIndex];
    const char16_t u = c.unicode();
    // Control characters, the escape's own backslash and the field separator are always escaped,
    // so a line break never splits the record and a "|" never starts a new field.
    if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == u'\\' || u == u'|')
        return true;
    // Blanks at the ends are escaped because the reader trims the field; blanks inside stay as
    // they are.
    if (AIndex < ABegin || AIndex >= AEnd)
        return true;
    // A surrogate without its partner is escaped, so the single unit is written as an escape and
    // comes back on reading.
    if (c.isHighSurrogate())
        return AIndex + 1 >= AText.size() || !AText[AIndex + 1].isLowSurrogate();
    if (c.isLowSurrogate())
        return AIndex == 0 || !AText[AIndex - 1].isHighSurrogate();
    return false;
}

// The next field: the text up to the next "|" or the end; APos moves past the "|".
QStringView NextField(QStringView AValue, qsizetype& APos)
{
    const qsizetype begin = APos;
    while (APos < AValue.size() && AValue[APos] != QLatin1Char('|'))
        ++APos;
    const QStringView field = AValue.sliced(begin, APos - begin);
    if (APos < AValue.size())
        ++APos;
    return field;
}

} // namespace

namespace {

// Appends AText escaped to AOut, which is first made exactly as large as it will be: a text of
// megabytes is not copied again while it grows.
void AppendEscapedAnsage(QString& AOut, QStringView AText)
{
    // Blanks at the ends are escaped, the ones inside kept.
    qsizetype begin = 0;
    while (begin < AText.size() && IsBlank(AText[begin]))
        ++begin;
    qsizetype end = AText.size();
    while (end > begin && IsBlank(AText[end - 1]))
        --end;
    // Counted first: each escape is six characters instead of one, so 5 more per escaped character
    // gives the exact final size.
    qsizetype escaped = 0;
    for (qsizetype i = 0; i < AText.size(); ++i)
        escaped += MustEscape(AText, i, begin, end) ? 1 : 0;
    AOut.reserve(AOut.size() + AText.size() + 5 * escaped);
    for (qsizetype i = 0; i < AText.size(); ++i) {
        if (MustEscape(AText, i, begin, end))
            AOut += QStringLiteral("\\u")
                + QString::number(static_cast<uint>(AText[i].unicode()), 16).rightJustified(4, QLatin1Char('0')).toUpper();
        else
            AOut += AText[i];
    }
}

} // namespace

QString EscapeAnsage(QStringView AText)
{
    QString result;
    AppendEscapedAnsage(result, AText);
    return result;
}

QString UnescapeAnsage(QStringView AText)
{
    QString result;
    result.reserve(AText.size());
    for (qsizetype i = 0; i < AText.size(); ++i) {
        // Only a backslash, "u" and four hex digits form an escape. Anything else, such as a
        // single backslash typed by hand, is kept as it stands.
        if (AText[i] == QLatin1Char('\\') && i + 6 <= AText.size() && AText[i + 1] == QLatin1Char('u')) {
            int value = 0;
            bool ok = true;
            for (int k = 2; ok && k < 6; ++k) {
                const int digit = HexDigitValue(AText[i + k]);
                ok = digit >= 0;
                value = value * 16 + digit;
            }
            if (ok) {
                const QChar c(static_cast<char16_t>(value));
                // Line breaks, escaped or raw, come back as blanks, so the text stays on one line.
                result += (c == QLatin1Char('\r') || c == QLatin1Char('\n')) ? QChar(QLatin1Char(' ')) : c;
                i += 5;
                continue;
            }
        }
        const QChar c = AText[i];
        result += (c == QLatin1Char('\r') || c == QLatin1Char('\n')) ? QChar(QLatin1Char(' ')) : c;
    }
    return result;
}

QString FormatZusatzRecord(TDateTime AZeit, const QString& AFilename, TWochentage AWochentage, const QString& AAnsage,
                           const TEinmalig& AEinmalig, const TWiederholung& AWiederholung)
{
    QString record = QStringLiteral("%1 | %2 | %3 | ")
                         .arg(ZeitToString(AZeit), AFilename, TageFeldToIni(AWochentage, AEinmalig, AWiederholung));
    AppendEscapedAnsage(record, AAnsage);
    return record;
}

bool ParseZusatzRecord(QStringView AValue, TZusatzRecord& ARecord)
{
    qsizetype pos = 0;
    TDateTime time = 0.0;
    // A record whose first field is not a time is rejected before ARecord is reset, so ARecord
    // keeps its values.
    if (!TryParseTimeOfDay(TrimBlanks(NextField(AValue, pos)), time))
        return false;
    ARecord = TZusatzRecord();
    ARecord.MinuteOfDay = MinuteOfDay(time);
    // Only the file name is kept, without any folder.
    ARecord.Filename = ExtractFileName(TrimBlanks(NextField(AValue, pos)));
    ARecord.Wochentage = TageFeldFromIni(NextField(AValue, pos), ARecord.Einmalig, ARecord.Wiederholung,
                                         &ARecord.AllDaysKnown);
    // The text is the rest: a "|" a hand edit left unescaped belongs to it.
    ARecord.Ansage = UnescapeAnsage(TrimBlanks(AValue.sliced(pos)));
    return true;
}

QString AnsageSprechtext(const QString& AAnsage)
{
    QString text = LineStart(AAnsage, kMaxAnsageLength);
    // If the returned text is shorter and the next character is not a space, the cut fell inside a
    // word. The text is cut back to its last blank, unless there is none or it is at position 0.
    if (text.size() < AAnsage.size() && !AAnsage[text.size()].isSpace()) {
        const qsizetype blank = text.lastIndexOf(QLatin1Char(' '));
        if (blank > 0)
            text.truncate(blank);
    }
    return text;
}
