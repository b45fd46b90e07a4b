/*
 * Describes the commands a later start of the program may hand to the running one, and checks
 * their words before they go. kRemoteCommands is the one table behind all of it. RemoteCommands
 * lists it for the usage, FindRemoteCommand picks a row by its option, and RemoteArgumentsProblem
 * checks a row's words, ending with the row's own CheckArguments. Message builds every answer from
 * a translated text with numbered blanks, so the words a user typed are put in as they are.
 */
#include "mainwindow/RemoteCommands.h"

#include "mainwindow/Haupt.h"
#include "schedule/KurzzeitweckerDauer.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>

namespace {

// The name after a timer's duration may be several words ("Tee kochen"); its length bounds them.
constexpr std::size_t kAnyCount = std::numeric_limits<std::size_t>::max();

// The check of --timer: the first word is the duration and the rest is the name. The count is
// checked before this runs and --timer needs at least one word, so front() always has a word to
// read.
std::string TimerArgumentsProblem(const std::vector<std::string>& AArguments)
{
    const TKurzzeitweckerDauer dauer = KurzzeitweckerDauer(QString::fromStdString(AArguments.front()));
    if (!dauer.Problem.isEmpty())
        return dauer.Problem.toStdString();
    return KurzzeitweckerNameProblem(QString::fromStdString(RemoteTimerName(AArguments))).toStdString();
}

// Later commands take their place in this table; the usage and the running instance follow it.
const std::array<TRemoteCommand, 5> kRemoteCommands{{
    {"--say-time", "", QT_TRANSLATE_NOOP("RemoteCommands", "die Uhrzeit ansagen"), 0, 0, false, nullptr, &TForm1_SP::SayTimeByCommand},
    {"--timer", QT_TRANSLATE_NOOP("RemoteCommands", "DAUER [NAME]"),
     QT_TRANSLATE_NOOP("RemoteCommands", "einen Kurzzeitwecker stellen, DAUER etwa 90s, 10m oder 1h30m "
                                         "(startet Tickora unsichtbar, wenn es nicht läuft)"),
     1, kAnyCount, true, &TimerArgumentsProblem, &TForm1_SP::TimerByCommand},
    {"--timers", "", QT_TRANSLATE_NOOP("RemoteCommands", "die laufenden Kurzzeitwecker ansagen"), 0, 0, false, nullptr, &TForm1_SP::TimersByCommand},
    {"--done", "", QT_TRANSLATE_NOOP("RemoteCommands", "wartende Erinnerungen als erledigt bestätigen"), 0, 0, false, nullptr,
     &TForm1_SP::DoneByCommand},
    {"--next", "", QT_TRANSLATE_NOOP("RemoteCommands", "den nächsten fälligen Eintrag ansagen (Uhrzeit, Tage, Text)"), 0, 0, false, nullptr,
     &TForm1_SP::NextEntryByCommand},
}};


// A message of this file with its %1, %2 ... filled in by words taken as they were typed (a word's
// own "%2" stays as it is).
std::string Message(const char* AText, std::initializer_list<std::string> AWords)
{
    const std::string text = QCoreApplication::translate("RemoteCommands", AText).toStdString();
    const std::vector<std::string> words(AWords);
    std::string message;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only the one character after % counts as a number, so only %1 to %9 are filled. A
        // character below '0' wraps round to a huge number and, like any other non-digit, fails
        // the range check below. The loop walks the translated text, not the message it builds, so
        // a typed word's own %2 is never filled.
        const std::size_t number = i + 1 < text.size() ? static_cast<std::size_t>(text[i + 1] - '0') : 0;
        // Example with the untranslated text "%1 erwartet %2." and the words »--timer« and "DAUER
        // [NAME]": the result is "»--timer« erwartet DAUER [NAME].". A blank whose number has no
        // word, such as %3 when two words are given, is kept as it is.
        if (text[i] == '%' && number >= 1 && number <= words.size()) {
            message += words[number - 1];
            ++i;
        } else {
            message += text[i];
        }
    }
    return message;
}

// AText in the language's quotation marks.
std::string Quoted(std::string_view AText)
{
    // The quotation marks are a translatable message of their own, so each language can use its
    // own marks.
    return Message(QT_TRANSLATE_NOOP("RemoteCommands", "»%1«"), {std::string(AText)});
}

} // namespace

std::span<const TRemoteCommand> RemoteCommands()
{
    return kRemoteCommands;
}

std::string RemoteCommandText(std::string_view AText)
{
    // The table's texts are literals, each ending in its terminating zero.
    return QCoreApplication::translate("RemoteCommands", AText.data()).toStdString();
}

const TRemoteCommand* FindRemoteCommand(std::string_view AOption)
{
    // The comparison is exact and case-sensitive; an unknown option gives null.
    const auto found = std::find_if(kRemoteCommands.begin(), kRemoteCommands.end(),
                                    [AOption](const TRemoteCommand& ACommand) { return ACommand.Option == AOption; });
    return found == kRemoteCommands.end() ? nullptr : &*found;
}

std::string RemoteArgumentsProblem(const TRemoteCommand& ACommand, const std::vector<std::string>& AArguments)
{
    const std::string option = Quoted(ACommand.Option);
    // Too many words are reported first, naming the first word past the limit. "--say-time now"
    // has MaxArguments 0, so »now« is the one named.
    if (AArguments.size() > ACommand.MaxArguments) {
        const std::string extra = Quoted(AArguments[ACommand.MaxArguments]);
        return ACommand.MaxArguments == 0
                   ? Message(QT_TRANSLATE_NOOP("RemoteCommands", "%1 erwartet keine weiteren Angaben, erhielt aber %2."),
                             {option, extra})
                   : Message(QT_TRANSLATE_NOOP("RemoteCommands", "%1 erwartet höchstens %2 Angaben; zu viel ist %3."),
                             {option, std::to_string(ACommand.MaxArguments), extra});
    }
    // A bare --timer is answered with the row's pattern: "»--timer« erwartet DAUER [NAME]."
    if (AArguments.size() < ACommand.MinArguments)
        return Message(QT_TRANSLATE_NOOP("RemoteCommands", "%1 erwartet %2."),
                       {option, RemoteCommandText(ACommand.Arguments)});
    for (const std::string& argument : AArguments) {
        // The bytes are compared unsigned, so the bytes of UTF-8 letters such as "ä" (0x80 and
        // above) pass. Only ASCII control characters and DEL stop the command.
        if (std::any_of(argument.begin(), argument.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
            return Message(QT_TRANSLATE_NOOP("RemoteCommands",
                                             "Die Angaben zu %1 dürfen keine Zeilenumbrüche oder Steuerzeichen enthalten."),
                           {option});
    }
    // The row's own check runs only on words whose count and characters already fit; a row without
    // such a check accepts them.
    return ACommand.CheckArguments ? ACommand.CheckArguments(AArguments) : std::string();
}

std::string RemoteTimerName(const std::vector<std::string>& AArguments)
{
    std::string name;
    // Word 0 is the duration and is skipped: {"10m", "Tee", "kochen"} gives "Tee kochen", and
    // {"10m"} gives an empty name.
    for (std::size_t i = 1; i < AArguments.size(); ++i)
        name += (i > 1 ? " " : "") + AArguments[i];
    return name;
}
