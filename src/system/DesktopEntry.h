#pragma once

#include <QString>
#include <QStringList>

// Writing values of an XDG desktop entry. Two layers apply to the Exec key: each argument is quoted
// by the Exec rules, then the whole line is escaped like every string value.
namespace DesktopEntry {

// One argument of an Exec line: quoted when it holds a reserved character (or is empty), "%" doubled
// so that no field code arises.
QString QuoteExecArgument(const QString& AArgument);

// The Exec value for a program and its arguments, before string escaping.
QString ExecCommandLine(const QString& AProgram, const QStringList& AArguments);

// Escapes a string value: backslash, line breaks, tabs, and a blank at either end, which readers
// would otherwise strip.
QString EscapeValue(const QString& AValue);

} // namespace DesktopEntry
