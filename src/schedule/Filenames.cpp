/*
 * Cuts file names at their last "/" or "\" and compares them ignoring case. Cutting and extension
 * removal both find that separator by scanning from the end.
 */
#include "schedule/Filenames.h"

namespace {

qsizetype LastSeparator(QStringView APath)
{
    for (qsizetype i = APath.size() - 1; i >= 0; --i) {
        if (APath[i] == QLatin1Char('/') || APath[i] == QLatin1Char('\\'))
            return i;
    }
    return -1;
}

char16_t FoldChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return static_cast<char16_t>(u + 32);
    return c.toLower().unicode();
}

} // namespace

QString ExtractFileName(QStringView APath)
{
    return APath.mid(LastSeparator(APath) + 1).toString();
}

QString RemoveFileExt(QStringView AFilename)
{
    const qsizetype sep = LastSeparator(AFilename);
    const qsizetype dot = AFilename.lastIndexOf(QLatin1Char('.'));
    // The name is kept whole when there is no dot or the last dot lies before the last separator.
    // When neither is found, both are -1. For example, "a.b/c" has sep 3 and dot 1, so it stays as
    // it is.
    if (dot <= sep)
        return AFilename.toString();
    return AFilename.left(dot).toString();
}

int CompareFilenames(QStringView A, QStringView B)
{
    const qsizetype n = std::min(A.size(), B.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t a = FoldChar(A[i]);
        const char16_t b = FoldChar(B[i]);
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (A.size() == B.size())
        return 0;
    return A.size() < B.size() ? -1 : 1;
}
