#pragma once

#include <QChar>
#include <QString>

// The letter after the single '&' of AText, in lower case; none for a text without one ("&&" is a
// plain ampersand).
inline QChar Accelerator(const QString& AText)
{
    for (qsizetype i = 0; i + 1 < AText.size(); ++i) {
        if (AText[i] != u'&')
            continue;
        if (AText[i + 1] != u'&')
            return AText[i + 1].toLower();
        ++i;
    }
    return QChar();
}
