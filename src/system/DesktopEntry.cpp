/*
 * Quotes and escapes values for an XDG desktop entry. QuoteExecArgument handles one Exec argument,
 * and ExecCommandLine joins the quoted program and arguments with blanks. EscapeValue then applies
 * the general string escaping to the finished line.
 */
#include "system/DesktopEntry.h"

namespace DesktopEntry {

namespace {

bool IsReserved(QChar AChar)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // A carriage return is no word separator for the launcher, but quoting it costs nothing.
    return reserved.contains(AChar) || AChar == u'\r';
}

} // namespace

QString QuoteExecArgument(const QString& AArgument)
{
    // An empty argument is quoted so that it stays a word of its own, written as "".
    bool needsQuotes = AArgument.isEmpty();
    for (QChar c : AArgument)
        needsQuotes = needsQuotes || IsReserved(c);

    QString result;
    if (needsQuotes)
        result += u'"';
    for (QChar c : AArgument) {
        // Inside quotes a backslash goes before quote, backtick, dollar and backslash. Unquoted
        // text never holds these characters, because each of them is reserved and forces quoting.
        if (needsQuotes && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            result += u'\\';
        // Doubling happens whether the argument is quoted or not: "50%" becomes "50%%".
        if (c == u'%')
            result += u'%';
        result += c;
    }
    if (needsQuotes)
        result += u'"';
    return result;
}

QString ExecCommandLine(const QString& AProgram, const QStringList& AArguments)
{
    QString result = QuoteExecArgument(AProgram);
    for (const QString& argument : AArguments)
        result += u' ' + QuoteExecArgument(argument);
    return result;
}

QString EscapeValue(const QString& AValue)
{
    QString result;
    for (qsizetype i = 0; i < AValue.size(); ++i) {
        const QChar c = AValue[i];
        if (c == u'\\')
            result += QStringLiteral("\\\\");
        else if (c == u'\n')
            result += QStringLiteral("\\n");
        else if (c == u'\t')
            result += QStringLiteral("\\t");
        else if (c == u'\r')
            result += QStringLiteral("\\r");
        else if (c == u' ' && (i == 0 || i + 1 == AValue.size()))
            result += QStringLiteral("\\s");
        else
            result += c;
    }
    return result;
}

} // namespace DesktopEntry
