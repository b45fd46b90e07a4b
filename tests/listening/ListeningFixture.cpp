/*
 * Gives each listening test its own Orca session: Start brings the program up under fatal
 * assertions, and Hear runs a Scenario of steps on that session, prints its transcript and records
 * any problem as a non-fatal failure.
 */
#include "ListeningFixture.h"

#include <iostream>

namespace OrcaTest {

ListeningFixture::ListeningFixture(bool AServerLog, SessionLanguage ALanguage)
    : FSession(AServerLog, ALanguage)
{
}

void ListeningFixture::Start(const QByteArray& ASettings, const QStringList& AFirstWords,
                             const QProcessEnvironment& AEnvironment)
{
    ASSERT_TRUE(FSession.Problem().isEmpty()) << FSession.Problem().toStdString();
    ASSERT_TRUE(FSession.StartProgram(ASettings, AFirstWords, AEnvironment))
        << FSession.Problem().toStdString() << "\n" << FSession.ProgramOutput().toStdString();
}

void ListeningFixture::Hear(const std::vector<TStep>& ASteps)
{
    Scenario scenario(FSession);
    const QString problem = scenario.Run(ASteps);
    // Printed before the problem is judged, so the transcript also shows up when a step fails.
    std::cout << "Heard:\n" << scenario.Transcript().toStdString() << std::endl;
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString() << "\n" << FSession.ProgramOutput().toStdString();
}

} // namespace OrcaTest
