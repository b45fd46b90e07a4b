/*
 * Small text helpers for captions and one-line display: stripping accelerator marks, reading
 * hexadecimal digits, and cutting a text to a bounded line with control characters blanked.
 */
#include "common/TextHelpers.h"

#include <algorithm>

QString RemoveAmpersand(const QString& AText)
{
    QString result = AText;
    result.remove(QLatin1Char('&'));
    return result;
}

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool IsControlOrSeparator(QChar c)
{
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString LineStart(QStringView AText, qsizetype AMaxLength)
{
    // A negative AMaxLength counts as 0 and gives an empty line.
    qsizetype length = std::min(AText.size(), std::max<qsizetype>(AMaxLength, 0));
    // For example, a maximum of 3 where a surrogate pair fills indexes 2 and 3 is cut back to 2,
    // so half a pair is never kept.
    if (length > 0 && length < AText.size() && AText[length - 1].isHighSurrogate() && AText[length].isLowSurrogate())
        --length;
    QString line = AText.left(length).toString();
    // The replacement is one character for one, so the length stays within AMaxLength.
    for (QChar& c : line) {
        if (IsControlOrSeparator(c))
            c = QLatin1Char(' ');
    }
    return line;
}
