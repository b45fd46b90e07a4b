#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace OrcaTest {

class OrcaSession;

// One row of a scenario: keys pressed, and the utterances Orca must say after them, in this order.
struct TStep {
    QString Keys;
    QStringList Heard;
    // Orca says these utterances and nothing else; otherwise it may say more around them.
    bool Only = false;
    // Nothing is said before the first expected utterance.
    bool First = false;
    // Pressed again, twice at most, when not answered within a few seconds: in Xvfb without a
    // window manager the program now and then gets the letter of an Alt+letter without the Alt.
    // Only for keys that change nothing when pressed twice or lost.
    bool Retry = false;
};

// Presses each step's keys once Orca has answered the step before, and checks what it says. An
// utterance is compared without its closing full stop.
class Scenario {
public:
    explicit Scenario(OrcaSession& ASession)
        : FSession(ASession)
    {
    }

    // Empty when Orca said what every step expects; otherwise which key was not answered right.
    QString Run(const std::vector<TStep>& ASteps);
    // Keys and what Orca said after each, one step a line.
    QString Transcript() const { return FTranscript.join(u'\n'); }

private:
    OrcaSession& FSession;
    QStringList FTranscript;
};

// What Orca said without the punctuation it closes an utterance with.
QString Plain(const QString& AUtterance);

} // namespace OrcaTest
