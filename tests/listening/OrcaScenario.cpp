#include "OrcaScenario.h"

#include "OrcaSession.h"

#include <QTest>

namespace OrcaTest {

namespace {

// Orca may take this long to answer a key while the machine is busy with builds.
constexpr int kAnswerTimeoutMs = 30000;
// A key that may be lost is pressed again after this long without an answer.
constexpr int kRetryAfterMs = 8000;

// Whether AExpected occurs in AHeard in order, each entry as a whole utterance.
bool HeardInOrder(const QStringList& AHeard, const QStringList& AExpected)
{
    qsizetype next = 0;
    for (const QString& utterance : AHeard)
        if (next < AExpected.size() && Plain(utterance) == Plain(AExpected[next]))
            ++next;
    return next == AExpected.size();
}

// Whether something other than AFirst was said before it.
bool SaidBefore(const QStringList& AHeard, const QString& AFirst)
{
    return !AHeard.isEmpty() && Plain(AHeard.first()) != Plain(AFirst);
}

QString Quoted(const QStringList& AWords)
{
    QStringList quoted;
    for (const QString& word : AWords)
        quoted << u'"' + Plain(word) + u'"';
    return quoted.isEmpty() ? QStringLiteral("(nothing)") : quoted.join(u' ');
}

} // namespace

QString Plain(const QString& AUtterance)
{
    QString plain = AUtterance.simplified();
    while (plain.endsWith(u'.'))
        plain.chop(1);
    return plain.trimmed();
}

QString Scenario::Run(const std::vector<TStep>& ASteps)
{
    FTranscript.clear();
    QString problem;
    qsizetype start = FSession.Utterances().size();
    const TStep* previous = nullptr;
    // A step that must be heard alone is judged when the next key is pressed: whatever Orca says
    // up to then belongs to it.
    auto judgePrevious = [&](qsizetype AEnd) {
        if (!previous || !previous->Only)
            return QString();
        const QStringList heard = FSession.Utterances().mid(start, AEnd - start);
        QStringList plain, expected;
        for (const QString& utterance : heard)
            plain << Plain(utterance);
        for (const QString& utterance : previous->Heard)
            expected << Plain(utterance);
        if (plain != expected)
            return QStringLiteral("after \"%1\" Orca said %2, expected only %3")
                .arg(previous->Keys, Quoted(heard), Quoted(previous->Heard));
        return QString();
    };
    for (const TStep& step : ASteps) {
        const qsizetype end = FSession.Utterances().size();
        if (previous)
            FTranscript.last() = QStringLiteral("%1 -> %2").arg(previous->Keys, Quoted(FSession.Utterances().mid(start, end - start)));
        problem = judgePrevious(end);
        if (!problem.isEmpty())
            return problem;
        start = end;
        previous = &step;
        FTranscript << step.Keys + " -> ";
        const auto heard = [&] { return HeardInOrder(FSession.Utterances().mid(start), step.Heard); };
        const int attempts = step.Retry ? 3 : 1;
        bool answered = false;
        for (int attempt = 1; attempt <= attempts && !answered; ++attempt) {
            if (!FSession.PressKeys(step.Keys))
                return "xdotool could not press " + step.Keys;
            answered = QTest::qWaitFor(heard, attempt < attempts ? kRetryAfterMs : kAnswerTimeoutMs);
        }
        if (!answered)
            return QStringLiteral("the key \"%1\" was not answered with %2; Orca said %3")
                .arg(step.Keys, Quoted(step.Heard), Quoted(FSession.Utterances().mid(start)));
        if (step.First && !step.Heard.isEmpty() && SaidBefore(FSession.Utterances().mid(start), step.Heard.first()))
            return QStringLiteral("after \"%1\" Orca said %2 before \"%3\"")
                .arg(step.Keys, Quoted(FSession.Utterances().mid(start)), step.Heard.first());
    }
    const qsizetype end = FSession.Utterances().size();
    if (previous)
        FTranscript.last() = QStringLiteral("%1 -> %2").arg(previous->Keys, Quoted(FSession.Utterances().mid(start, end - start)));
    return judgePrevious(end);
}

} // namespace OrcaTest
