#pragma once

// Reads a desktop entry back by the Desktop Entry rules, independently of the writer: string
// unescaping, then Exec quoting, then field codes. A line the rules forbid yields no result.

#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace DesktopEntryReader {

// Keys of the [Desktop Entry] group, values still escaped.
inline QMap<QString, QString> ReadGroup(const QString& AFileName)
{
    QMap<QString, QString> result;
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    bool inGroup = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(u'['))
            inGroup = line == u"[Desktop Entry]";
        else if (inGroup && line.contains(u'=')) {
            const auto eq = line.indexOf(u'=');
            QString value = line.mid(eq + 1);
            while (value.startsWith(u' '))
                value.remove(0, 1);
            result.insert(line.left(eq).trimmed(), value);
        }
    }
    return result;
}

// Undoes the escapes of a string value: \s \n \t \r \\ ; any other escape is an error.
inline std::optional<QString> UnescapeValue(const QString& AValue)
{
    QString result;
    for (qsizetype i = 0; i < AValue.size(); ++i) {
        if (AValue[i] != u'\\') {
            result += AValue[i];
            continue;
        }
        if (++i >= AValue.size())
            return std::nullopt;
        switch (AValue[i].unicode()) {
        case u's': result += u' '; break;
        case u'n': result += u'\n'; break;
        case u't': result += u'\t'; break;
        case u'r': result += u'\r'; break;
        case u'\\': result += u'\\'; break;
        default: return std::nullopt;
        }
    }
    return result;
}

// Splits an unescaped Exec value into program and arguments. Reserved characters must be quoted;
// inside quotes only \" \` \$ \\ are escapes; "%%" is a literal percent sign and any other field
// code is refused, since the writer must never produce one.
inline std::optional<QStringList> SplitExec(const QString& AExec)
{
    static const QString reserved = QStringLiteral("\t\n\"'\\><~|&;$*?#()`");
    QStringList arguments;
    QString current;
    bool inArgument = false;
    for (qsizetype i = 0; i < AExec.size(); ++i) {
        const QChar c = AExec[i];
        if (c == u' ') {
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
        } else if (c == u'"') {
            if (inArgument && !current.isEmpty())
                return std::nullopt; // a quote must open the whole argument
            inArgument = true;
            bool closed = false;
            for (++i; i < AExec.size(); ++i) {
                const QChar q = AExec[i];
                if (q == u'"') {
                    closed = true;
                    break;
                }
                if (q == u'\\') {
                    if (++i >= AExec.size())
                        return std::nullopt;
                    const QChar e = AExec[i];
                    if (e != u'"' && e != u'`' && e != u'$' && e != u'\\')
                        return std::nullopt;
                    current += e;
                } else if (q == u'%') {
                    if (++i >= AExec.size() || AExec[i] != u'%')
                        return std::nullopt;
                    current += u'%';
                } else if (q == u'`' || q == u'$') {
                    return std::nullopt; // must be escaped inside quotes
                } else {
                    current += q;
                }
            }
            if (!closed || (i + 1 < AExec.size() && AExec[i + 1] != u' '))
                return std::nullopt; // the quoted argument must end the argument
        } else if (c == u'%') {
            if (++i >= AExec.size() || AExec[i] != u'%')
                return std::nullopt;
            current += u'%';
            inArgument = true;
        } else if (reserved.contains(c)) {
            return std::nullopt;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments << current;
    return arguments;
}

// The program and arguments an entry's Exec line starts.
inline std::optional<QStringList> ExecArguments(const QString& AFileName)
{
    const auto group = ReadGroup(AFileName);
    if (!group.contains(QStringLiteral("Exec")))
        return std::nullopt;
    const auto exec = UnescapeValue(group.value(QStringLiteral("Exec")));
    if (!exec)
        return std::nullopt;
    return SplitExec(*exec);
}

} // namespace DesktopEntryReader
