/*
 * Carries out commands relayed from another instance of the program and answers each with a code
 * and a text. RelayCommand finds the command by its first word and converts the remaining words to
 * UTF-8 for RemoteArgumentsProblem. It refuses while the program is closing, then calls the
 * command's member function through a pointer with the UTF-16 arguments. Each handler builds its
 * text, tries to speak it and returns it either way. The codes seen here are 0 for done, 1 for a
 * command the program cannot carry out now and 2 for a bad request.
 */
#include "mainwindow/Haupt.h"

#include "common/Clock.h"
#include "mainwindow/RemoteCommands.h"
#include "schedule/KurzzeitweckerDauer.h"
#include "schedule/NextEntryText.h"
#include "schedule/ScheduleRunner.h"
#include "schedule/Zeitansage.h"

#include <QString>

namespace {

// Converts UTF-8 to UTF-16 by way of QString.
std::u16string Utf16(const std::string& AText)
{
    return QString::fromStdString(AText).toStdU16String();
}

// What the terminal shows when nothing took the spoken text.
TRelayAnswer SpokenAnswer(const QString& AText, bool ASpoken)
{
    // The code stays 0 even when the text went unspoken; only the text gains a note.
    if (ASpoken)
        return TRelayAnswer{0, AText.toStdU16String()};
    return TRelayAnswer{0, TForm1_SP::tr("%1 (Keine Sprachausgabe erreichbar.)").arg(AText).toStdU16String()};
}

} // namespace

TRelayAnswer TForm1_SP::RelayCommand(const std::vector<std::u16string>& AWords)
{
    if (AWords.empty())
        return TRelayAnswer{2, tr("Kein Befehl angegeben.").toStdU16String()};
    const std::string option = QString::fromStdU16String(AWords.front()).toStdString();
    const TRemoteCommand* command = FindRemoteCommand(option);
    // A caller of another version may know commands this one does not.
    if (!command)
        return TRelayAnswer{2, tr("Das laufende Tickora kennt »%1« nicht.").arg(QString::fromStdString(option)).toStdU16String()};
    // Everything after the command word.
    const std::vector<std::u16string> arguments(AWords.begin() + 1, AWords.end());
    std::vector<std::string> utf8;
    for (const std::u16string& argument : arguments)
        utf8.push_back(QString::fromStdU16String(argument).toStdString());
    const std::string problem = RemoteArgumentsProblem(*command, utf8);
    if (!problem.empty())
        return TRelayAnswer{2, Utf16(problem)};
    // Closing is checked after the arguments, so a bad request still answers 2 during shutdown.
    if (IsClosing)
        return TRelayAnswer{1, tr("Tickora wird gerade beendet.").toStdU16String()};
    // Calls the command's handler as a member of this window through its stored member pointer.
    return (this->*command->Run)(arguments);
}

TRelayAnswer TForm1_SP::SayTimeByCommand(const std::vector<std::u16string>&)
{
    const QString text = ZeitansageSatz(ZeitansageText(Clock::Now()));
    return SpokenAnswer(text, FRunner->SayTimeNow());
}

TRelayAnswer TForm1_SP::NextEntryByCommand(const std::vector<std::u16string>&)
{
    const QString text = NextEntryText(FRunner->Plan(), Clock::Now());
    return SpokenAnswer(text, FRunner->Ansagen().SayNow(text));
}

TRelayAnswer TForm1_SP::TimerByCommand(const std::vector<std::u16string>& AArguments)
{
    // The arguments were checked with the duration's own rules before.
    std::vector<std::string> utf8;
    for (const std::u16string& argument : AArguments)
        utf8.push_back(QString::fromStdU16String(argument).toStdString());
    // The first argument is the duration; RemoteTimerName builds the timer's name from the whole
    // argument list.
    const TKurzzeitweckerDauer dauer = KurzzeitweckerDauer(QString::fromStdString(utf8.front()));
    const TScheduleRunner::TTimerAnswer answer =
        FRunner->StartTimer(dauer.Sekunden, QString::fromStdString(RemoteTimerName(utf8)), QString());
    // A timer that did not start answers 1 with the runner's text and is not spoken.
    if (!answer.Done)
        return TRelayAnswer{1, answer.Text.toStdU16String()};
    return SpokenAnswer(answer.Text, FRunner->Ansagen().SayNow(answer.Text));
}

TRelayAnswer TForm1_SP::TimersByCommand(const std::vector<std::u16string>&)
{
    const QString text = FRunner->TimersText();
    return SpokenAnswer(text, FRunner->Ansagen().SayNow(text));
}

TRelayAnswer TForm1_SP::DoneByCommand(const std::vector<std::u16string>&)
{
    bool spoken = false;
    const QString text = FRunner->ConfirmReminders(&spoken);
    return SpokenAnswer(text, spoken);
}
