#pragma once

#include <QChar>
#include <QString>

// A caption without its accelerator marks, as it is measured, spoken or listed. Every "&" goes,
// a doubled one too.
QString RemoveAmpersand(const QString& AText);

// The value of a hexadecimal digit ("0" to "9", "a" to "f" in either case), -1 for any other character.
int HexDigitValue(QChar c);
