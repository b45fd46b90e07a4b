// The running program answers a second start's command in its own language.
#include "ProgramTestSupport.h"

#include "TestEnvironment.h"

#include <QProcessEnvironment>

#include <gtest/gtest.h>

using namespace ProgramTest;

namespace {

// No speech server answers (none at that address, and none is started for it): the answer says
// so, in the language of the running Tickora.
TEST(LanguageProgramTest, TheRunningInstanceAnswersACommandInItsLanguage)
{
    struct TCase {
        QStringList Language;
        QString Said;
        QString Unsaid;
    };
    const std::vector<TCase> cases{
        {{"LANG=en_US.UTF-8", "LANGUAGE=en"}, " (No speech output available.)\n", "Keine Sprachausgabe"},
        {{"LANG=de_DE.UTF-8", "LANGUAGE="}, " (Keine Sprachausgabe erreichbar.)\n", "No speech output"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Language.join(u' ').toStdString());
        QProcessEnvironment environment;
        for (const char* name : {"LC_ALL", "LC_MESSAGES"})
            environment.insert(QLatin1String(name), QString());
        for (const QString& variable : c.Language)
            environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        environment.insert("SPEECHD_ADDRESS", "unix_socket:" + TestEnvironment::TempRoot() + "/no-speech-server");
        TickoraRun run({}, environment);
        ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();

        const TCallerResult done = RunCaller({"--done"}, environment);
        EXPECT_EQ(done.ExitCode, 0) << done.Err.toStdString();
        EXPECT_TRUE(done.Out.endsWith(c.Said)) << done.Out.toStdString();
        EXPECT_FALSE(done.Out.contains(c.Unsaid)) << done.Out.toStdString();
        EXPECT_TRUE(done.Err.isEmpty()) << done.Err.toStdString();

        ASSERT_TRUE(SendClose());
        ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
        EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
    }
}

} // namespace
