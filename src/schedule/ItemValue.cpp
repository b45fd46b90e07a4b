/*
 * Reads and writes the schedule items kept as "mark | time | file name". Every reader walks the
 * value with NextWord, where a word is a run of characters other than "|". ParseItemValue takes as
 * much as it can and leaves defaults for the rest. ItemValueIsWhole makes the same walk but
 * rejects anything ParseItemValue would drop or misread. ItemCanHoldFilename screens names before
 * FormatItemValue writes them, so that a written item reads back the same.
 */
#include "schedule/ItemValue.h"

#include "schedule/Filenames.h"
#include "schedule/IniFile.h"
#include "schedule/MinuteTime.h"

namespace {

// The next run of characters other than "|" from APos on; false when none is left.
bool NextWord(QStringView AValue, qsizetype& APos, QStringView& AWord)
{
    // Runs of "|" are skipped before a word starts, so no empty word is ever returned: "1||07:30"
    // gives "1" and then "07:30".
    while (APos < AValue.size() && AValue[APos] == QLatin1Char('|'))
        ++APos;
    if (APos >= AValue.size())
        return false;
    const qsizetype begin = APos;
    while (APos < AValue.size() && AValue[APos] != QLatin1Char('|'))
        ++APos;
    AWord = AValue.mid(begin, APos - begin);
    return true;
}

} // namespace

TItemValue ParseItemValue(QStringView AValue)
{
    TItemValue item;
    qsizetype pos = 0;
    QStringView word;
    if (!NextWord(AValue, pos, word))
        return item;
    item.Checked = TrimBlanks(word) == QLatin1String("1");
    if (!NextWord(AValue, pos, word))
        return item;
    // An unreadable time leaves 0.0, which reads as 00:00.
    TDateTime time = 0.0;
    if (TryParseTimeOfDay(TrimBlanks(word), time))
        item.TimeOfDay = time;
    if (!NextWord(AValue, pos, word))
        return item;
    item.Filename = ExtractFileName(TrimBlanks(word));
    return item;
}

bool ItemValueIsWhole(QStringView AValue)
{
    qsizetype pos = 0;
    QStringView word;
    if (!NextWord(AValue, pos, word))
        return false;
    const QStringView mark = TrimBlanks(word);
    if (mark != QLatin1String("0") && mark != QLatin1String("1"))
        return false;
    TDateTime time = 0.0;
    if (!NextWord(AValue, pos, word) || !TryParseTimeOfDay(TrimBlanks(word), time))
        return false;
    // The file name, then only blanks: the program writes its items so.
    NextWord(AValue, pos, word);
    // A word of blanks, such as the " " after a trailing " | ", passes; "1 | 07:30 | a.wav | x"
    // does not.
    while (NextWord(AValue, pos, word)) {
        if (!TrimBlanks(word).isEmpty())
            return false;
    }
    return true;
}

bool ItemCanHoldFilename(QStringView AFilename)
{
    // A size that changes on trimming means a blank or control character at an end, which reading
    // would cut off.
    if (AFilename.isEmpty() || TrimBlanks(AFilename).size() != AFilename.size())
        return false;
    for (const QChar c : AFilename) {
        if (c == QLatin1Char('|') || c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char('\r')
            || c == QLatin1Char('\n'))
            return false;
    }
    return true;
}

QString FormatItemValue(bool AChecked, TDateTime AZeit, const QString& AFilename)
{
    // The two-argument arg fills %2 and %3 in one pass, so a "%" inside the file name is not
    // filled again.
    return QStringLiteral("%1 | %2 | %3").arg(AChecked ? 1 : 0).arg(ZeitToString(AZeit), AFilename);
}
