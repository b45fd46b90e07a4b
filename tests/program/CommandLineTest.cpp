#include "ProgramTestSupport.h"

#include "mainwindow/CommandLine.h"
#include "mainwindow/RemoteCommands.h"

#include <QProcess>

#include <gtest/gtest.h>

using namespace ProgramTest;

namespace {

TEST(CommandLineTest, OnlyHelpVersionAndUnknownSwitchesStopTheStart)
{
    struct TCase {
        std::vector<std::string> Arguments;
        TCommandLineAction Action;
    };
    const std::vector<TCase> cases{
        {{"tickora"}, TCommandLineAction::clRun},
        {{"tickora", "/systemstartup"}, TCommandLineAction::clRun},
        {{"tickora", "/SystemStartup", "anything"}, TCommandLineAction::clRun},
        {{"tickora", "-platform", "offscreen"}, TCommandLineAction::clRun},
        {{"tickora", "--platform=offscreen", "-reverse", "-style", "Fusion"}, TCommandLineAction::clRun},
        {{"tickora", "-display", "--help"}, TCommandLineAction::clRun}, // the display's name
        {{"tickora", "--", "-x"}, TCommandLineAction::clRun},
        {{"tickora", "--help"}, TCommandLineAction::clHelp},
        {{"tickora", "/systemstartup", "-h"}, TCommandLineAction::clHelp},
        {{"tickora", "--version"}, TCommandLineAction::clVersion},
        {{"tickora", "-V"}, TCommandLineAction::clVersion},
        {{"tickora", "--hidden"}, TCommandLineAction::clError},
        {{"tickora", "-x", "--help"}, TCommandLineAction::clError},
        {{"tickora", "-"}, TCommandLineAction::clRun},
        {{"tickora", "--say-time"}, TCommandLineAction::clCommand},
        {{"tickora", "--next"}, TCommandLineAction::clCommand},
        {{"tickora", "-platform", "offscreen", "--next"}, TCommandLineAction::clCommand},
        {{"tickora", "--say-time", "jetzt"}, TCommandLineAction::clError},
        {{"tickora", "--next", "--say-time"}, TCommandLineAction::clError},
        {{"tickora", "--next", ""}, TCommandLineAction::clError},
        {{"tickora", "--say-time", "--help"}, TCommandLineAction::clError},
        {{"tickora", "--help", "--say-time"}, TCommandLineAction::clHelp},
        {{"tickora", "--timer", "10m"}, TCommandLineAction::clCommand},
        {{"tickora", "--timer", "1h30m", "Tee", "kochen"}, TCommandLineAction::clCommand},
        {{"tickora", "--timer"}, TCommandLineAction::clError},
        {{"tickora", "--timer", "Tee"}, TCommandLineAction::clError},
        {{"tickora", "--timer", "10m", "Tee\nkochen"}, TCommandLineAction::clError},
        {{"tickora", "--timer", "10m", std::string(101, 'a')}, TCommandLineAction::clError},
        {{"tickora", "--timers"}, TCommandLineAction::clCommand},
        {{"tickora", "--timers", "alle"}, TCommandLineAction::clError},
        {{"tickora", "--done"}, TCommandLineAction::clCommand},
        {{"tickora", "--done", "Tabletten"}, TCommandLineAction::clError},
    };
    for (const TCase& c : cases) {
        std::string line;
        for (const std::string& word : c.Arguments)
            line += word + ' ';
        SCOPED_TRACE(line);
        EXPECT_EQ(ReadCommandLine(c.Arguments).Action, c.Action);
    }
}

// The real program on a terminal without any display: it answers and ends before it needs one.
TEST(CommandLineTest, TheProgramAnswersHelpVersionAndUnknownSwitchesWithoutADisplay)
{
    struct TCase {
        QString Argument;
        int ExitCode;
        QByteArray Out;
        QByteArray Err;
    };
    const std::vector<TCase> cases{
        {"--help", 0, "Aufruf: tickora [/systemstartup]", ""},
        {"--version", 0, "Tickora 1.01\n", ""},
        {"--verbose", 2, "", "tickora: unbekannte Option \xc2\xbb--verbose\xc2\xab\nMehr mit \xc2\xbbtickora --help\xc2\xab.\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Argument.toStdString());
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        program.setProcessEnvironment(environment);
        program.start(ProgramPath(), {c.Argument});
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.ExitCode);
        const QByteArray out = program.readAllStandardOutput();
        const QByteArray err = program.readAllStandardError();
        EXPECT_TRUE(c.Out.isEmpty() ? out.isEmpty() : out.startsWith(c.Out)) << out.toStdString();
        EXPECT_EQ(err, c.Err);
    }
    // Nothing of a running program is left behind: no instance, no settings.
    EXPECT_EQ(PublishedInstance(), 0);
    EXPECT_TRUE(ReadFile(SettingsPath()).isEmpty());
}

// The usage lists each command of the table with its line.
TEST(CommandLineTest, TheUsageListsTheCommandsForTheRunningInstance)
{
    const std::string usage = ReadCommandLine({"tickora", "--help"}).Text;
    for (const char* line : {"  --say-time      die Uhrzeit ansagen\n",
                             "  --timer DAUER [NAME]\n"
                             "                  einen Kurzzeitwecker stellen, DAUER etwa 90s, 10m oder 1h30m\n"
                             "                  (startet Tickora unsichtbar, wenn es nicht l\u00E4uft)\n",
                             "  --timers        die laufenden Kurzzeitwecker ansagen\n",
                             "  --done          wartende Erinnerungen als erledigt best\u00E4tigen\n",
                             "  --next          den n\u00E4chsten f\u00E4lligen Eintrag ansagen (Uhrzeit, Tage, Text)\n"})
        EXPECT_NE(usage.find(line), std::string::npos) << line << "\n" << usage;
}

// A command with words it does not take names the first of them, on standard error, exit code 2.
TEST(CommandLineTest, ACommandWithWordsItDoesNotTakeIsBadInput)
{
    const TCommandLine read = ReadCommandLine({"tickora", "--say-time", "jetzt", "sofort"});
    EXPECT_EQ(read.Action, TCommandLineAction::clError);
    EXPECT_EQ(CommandLineExitCode(read.Action), 2);
    EXPECT_EQ(read.Text, "tickora: \u00BB--say-time\u00AB erwartet keine weiteren Angaben, erhielt aber \u00BBjetzt\u00AB.\n"
                         "Mehr mit \u00BBtickora --help\u00AB.\n");
}

// A timer's duration and name are checked before anything is handed over, with the reason.
TEST(CommandLineTest, ATimerWithoutAValidDurationIsBadInputWithItsReason)
{
    struct TCase {
        std::vector<std::string> Arguments;
        std::string Message;
    };
    const std::vector<TCase> cases{
        {{"tickora", "--timer"}, "\u00BB--timer\u00AB erwartet DAUER [NAME]."},
        {{"tickora", "--timer", "Tee", "10m"},
         "\u00BBTee\u00AB ist keine Dauer. So geht es: 90s, 10m oder 1h30m (h f\u00FCr Stunden, m f\u00FCr Minuten, "
         "s f\u00FCr Sekunden)."},
        {{"tickora", "--timer", "0s"}, "Der Kurzzeitwecker braucht eine Dauer von mindestens einer Sekunde."},
        {{"tickora", "--timer", "10m", std::string(60, 'a'), std::string(60, 'b')},
         "Der Name eines Kurzzeitweckers hat h\u00F6chstens 100 Zeichen."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message);
        const TCommandLine read = ReadCommandLine(c.Arguments);
        EXPECT_EQ(read.Action, TCommandLineAction::clError);
        EXPECT_EQ(read.Text, "tickora: " + c.Message + "\nMehr mit \u00BBtickora --help\u00AB.\n");
    }
    // The words after the duration are the name, as they were typed.
    const TCommandLine read = ReadCommandLine({"tickora", "--timer", "10m", "Tee", "f\u00FCr", "zwei"});
    EXPECT_EQ(RemoteTimerName(read.Arguments), "Tee f\u00FCr zwei");
}

} // namespace
