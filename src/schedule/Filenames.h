#pragma once

#include <QString>
#include <QStringView>

// Sounds are referred to by their bare file name; these helpers cut and compare such names.

// The part after the last folder separator; both "/" and "\" count, so names written on
// Windows lose their folder as well.
QString ExtractFileName(QStringView APath);

// The name without its last extension ("a.b.wav" gives "a.b").
QString RemoveFileExt(QStringView AFilename);

// Negative, zero or positive. Case is ignored character by character (A to Z folded by
// adding 32, everything else by its lower-case mapping); a text that is a prefix of the other
// is the smaller one.
int CompareFilenames(QStringView A, QStringView B);

inline bool SameFilename(QStringView A, QStringView B)
{
    return CompareFilenames(A, B) == 0;
}
