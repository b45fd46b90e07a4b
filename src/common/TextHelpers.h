#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// A caption without its accelerator marks, as it is measured, spoken or listed. Every "&" goes,
// a doubled one too.
QString RemoveAmpersand(const QString& AText);

// The value of a hexadecimal digit ("0" to "9", "a" to "f" in either case), -1 for any other character.
int HexDigitValue(QChar c);

// A control character (tab, line break, any other of Unicode's category Cc) or a line or
// paragraph separator: none belongs in a one-line text, and each breaks a list row's line.
bool IsControlOrSeparator(QChar c);

// The first AMaxLength characters of AText (a character pair is never split) with every control
// character or separator as a blank: one line to show or to say, at a cost bounded by AMaxLength
// however long AText is.
QString LineStart(QStringView AText, qsizetype AMaxLength);
