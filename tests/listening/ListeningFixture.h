#pragma once

#include "OrcaScenario.h"
#include "OrcaSession.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace OrcaTest {

// A test with an Orca session of its own and the real program in it.
class ListeningFixture : public testing::Test {
protected:
    explicit ListeningFixture(bool AServerLog = false, SessionLanguage ALanguage = SessionLanguage::German);

    // Starts the program on ASettings and waits until Orca has announced AFirstWords (its main
    // window and the control with the focus); a fatal failure when that does not happen.
    void Start(const QByteArray& ASettings, const QStringList& AFirstWords,
               const QProcessEnvironment& AEnvironment = {});

    // Runs the steps and prints what Orca said, heard or not.
    void Hear(const std::vector<TStep>& ASteps);

    OrcaSession FSession;
};

// The same in an English session: Orca, its speech server and the program all in English.
class EnglishListeningFixture : public ListeningFixture {
protected:
    explicit EnglishListeningFixture(bool AServerLog = false)
        : ListeningFixture(AServerLog, SessionLanguage::English)
    {
    }
};

} // namespace OrcaTest
