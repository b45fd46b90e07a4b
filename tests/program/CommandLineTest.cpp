/*
 * Checks how the program reads its command line in two ways. ReadCommandLine and its helpers are
 * called directly on argument vectors, and the built program is started as a child process with
 * its display and language variables removed or set. Each table test runs its cases in a loop
 * under SCOPED_TRACE, so a failing case names its own arguments. AnswerIn collects a finished
 * child's exit code and output for the language, settings and translation tests, which rely on the
 * settings file and program path from the test support. Two tests also check that answering on the
 * terminal leaves no instance behind and writes no settings.
 */
#include "ProgramTestSupport.h"
#include "TestEnvironment.h"

#include "mainwindow/CommandLine.h"
#include "mainwindow/RemoteCommands.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace ProgramTest;

namespace {

// In the table the earliest deciding word wins. An unknown "-x" before "--help" is an error,
// "--help --say-time" is help, and "--say-time --help" is an error because a command takes no
// further word. Qt's own options such as "-platform offscreen" are passed over together with their
// value.
TEST(CommandLineTest, OnlyHelpVersionAndUnknownSwitchesStopTheStart)
{
    // Arguments is the whole argv, program name first; Action is what ReadCommandLine must report
    // for it.
    struct TCase {
        std::vector<std::string> Arguments;
        TCommandLineAction Action;
    };
    // The timer rows expect a duration first, and a name without a line break and of at most 100
    // characters: 101 'a's is already an error.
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
    // Each word is followed by one blank, so {"tickora", "--next"} traces as "tickora --next ",
    // which shows the failing case in full.
    for (const TCase& c : cases) {
        std::string line;
        for (const std::string& word : c.Arguments)
            line += word + ' ';
        SCOPED_TRACE(line);
        // Only the action is compared here; the texts are pinned by the later tests.
        EXPECT_EQ(ReadCommandLine(c.Arguments).Action, c.Action);
    }
}

// The real program on a terminal without any display: it answers and ends before it needs one.
TEST(CommandLineTest, TheProgramAnswersHelpVersionAndUnknownSwitchesWithoutADisplay)
{
    // Out must be a prefix of standard output, or standard output must be empty when Out is empty;
    // Err must equal standard error exactly.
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
        // Without these three variables Qt has no display or platform to use, so only an answer
        // given before a display is needed can pass.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        program.setProcessEnvironment(environment);
        program.start(ProgramPath(), {c.Argument});
        // The 30-second limit makes a program that waits for a display fail here instead of
        // hanging the test run.
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.ExitCode);
        const QByteArray out = program.readAllStandardOutput();
        const QByteArray err = program.readAllStandardError();
        // The usage runs on past its first line, so only its start is compared.
        EXPECT_TRUE(c.Out.isEmpty() ? out.isEmpty() : out.startsWith(c.Out)) << out.toStdString();
        EXPECT_EQ(err, c.Err);
    }
    // Nothing of a running program is left behind: no instance, no settings.
    EXPECT_EQ(PublishedInstance(), 0);
    // Checked once, after all three runs.
    EXPECT_TRUE(ReadFile(SettingsPath()).isEmpty());
}

// The usage lists each command of the table with its line.
TEST(CommandLineTest, TheUsageListsTheCommandsForTheRunningInstance)
{
    // Each expected block is searched as a whole substring, newlines and indentation included, so
    // both wording and column alignment are pinned.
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
    // Two surplus words, but only the first, "jetzt", must be named in the message.
    const TCommandLine read = ReadCommandLine({"tickora", "--say-time", "jetzt", "sofort"});
    EXPECT_EQ(read.Action, TCommandLineAction::clError);
    // Bad input maps to exit code 2, the same code the real program gives for an unknown option.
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
    // A word that is not a duration is named even when a valid one follows. The last row has two
    // 60-character words whose joined name, 60 + 1 + 60 = 121 characters, is over the limit of
    // 100, although each word alone is under it.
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
        // Every message gets the "tickora: " prefix and the closing hint line.
        EXPECT_EQ(read.Text, "tickora: " + c.Message + "\nMehr mit \u00BBtickora --help\u00AB.\n");
    }
    // The words after the duration are the name, as they were typed.
    const TCommandLine read = ReadCommandLine({"tickora", "--timer", "10m", "Tee", "f\u00FCr", "zwei"});
    // RemoteTimerName joins the words after the duration with single blanks.
    EXPECT_EQ(RemoteTimerName(read.Arguments), "Tee f\u00FCr zwei");
}

// What the program answers on the terminal, without a display, with the session's language
// variables replaced by ALanguage ("LANG=en_US.UTF-8"), the program being AProgram.
struct TAnswer {
    // ExitCode stays -1 when the program does not finish in time or crashes, so any expected exit
    // code fails to match.
    int ExitCode = -1;
    QString Out;
    QString Err;
};
TAnswer AnswerIn(const QStringList& ALanguage, const QStringList& AArguments, const QString& AProgram = ProgramPath())
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The language variables are removed too, so only ALanguage decides; an empty ALanguage leaves
    // the program no locale variable at all.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        environment.remove(QLatin1String(name));
    for (const QString& variable : ALanguage)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    program.setProcessEnvironment(environment);
    program.start(AProgram, AArguments);
    TAnswer answer;
    // Returns the default answer, with ExitCode -1 and empty texts.
    if (!program.waitForFinished(30000) || program.exitStatus() != QProcess::NormalExit)
        return answer;
    answer.ExitCode = program.exitCode();
    answer.Out = QString::fromUtf8(program.readAllStandardOutput());
    answer.Err = QString::fromUtf8(program.readAllStandardError());
    return answer;
}

// The command line speaks the session's language: English for an English or any other locale,
// German for a German one, for C and for none, word for word as before.
TEST(CommandLineTest, TheCommandLineAnswersInTheSessionsLanguage)
{
    const QString germanTimer = QString::fromUtf8(
        "tickora: \u00BB10x\u00AB ist keine Dauer. So geht es: 90s, 10m oder 1h30m (h f\u00FCr Stunden, m f\u00FCr "
        "Minuten, s f\u00FCr Sekunden).\nMehr mit \u00BBtickora --help\u00AB.\n");
    // The English texts use different quotation marks from the German ones, so the comparison also
    // catches quotes left in the wrong language.
    const QString englishTimer = QString::fromUtf8(
        "tickora: \u201C10x\u201D is not a duration. Write it as 90s, 10m or 1h30m (h for hours, m for minutes, s for "
        "seconds).\nMore with \u201Ctickora --help\u201D.\n");
    struct TCase {
        QStringList Language;
        QStringList Arguments;
        int ExitCode;
        QString OutStart;
        QString Err;
    };
    // The expectations are these. LANGUAGE beats LANG. A French locale gets English. For de_AT
    // with LANGUAGE=fr:de:en the answer is German. C, C.UTF-8 and POSIX give German even with
    // LANGUAGE=en. LC_ALL=POSIX outranks both LANG and LANGUAGE. "--say-time" with no running
    // instance exits with 1.
    const std::vector<TCase> cases{
        {{"LANGUAGE=en", "LANG=de_DE.UTF-8"}, {"--help"}, 0, "Usage: tickora [/systemstartup]\n       tickora COMMAND\n", ""},
        {{"LANG=en_GB.UTF-8"}, {"--help"}, 0, "Usage: tickora [/systemstartup]", ""},
        {{"LANG=fr_FR.UTF-8"}, {"--help"}, 0, "Usage: tickora [/systemstartup]", ""},
        {{"LANG=en_US.UTF-8"}, {"--timer", "10x"}, 2, "", englishTimer},
        {{"LANG=en_US.UTF-8"}, {"--timers", "all"}, 2, "",
         QString::fromUtf8("tickora: \u201C--timers\u201D takes nothing more, but was given \u201Call\u201D.\n"
                           "More with \u201Ctickora --help\u201D.\n")},
        {{"LANG=en_US.UTF-8"}, {"--verbose"}, 2, "",
         QString::fromUtf8("tickora: unknown option \u201C--verbose\u201D\nMore with \u201Ctickora --help\u201D.\n")},
        {{"LANG=en_US.UTF-8"}, {"--say-time"}, 1, "",
         QString::fromUtf8("Tickora is not running; \u201C--say-time\u201D needs the running Tickora. Start it first, "
                           "for example with \u201Ctickora\u201D.\n")},
        {{"LANG=en_US.UTF-8"}, {"--version"}, 0, "Tickora 1.01\n", ""},
        {{"LANG=de_DE.UTF-8"}, {"--help"}, 0, "Aufruf: tickora [/systemstartup]\n       tickora BEFEHL\n", ""},
        {{"LANG=de_AT.UTF-8", "LANGUAGE=fr:de:en"}, {"--timer", "10x"}, 2, "", germanTimer},
        {{"LANG=C"}, {"--timer", "10x"}, 2, "", germanTimer},
        {{"LANG=C.UTF-8", "LANGUAGE=en"}, {"--timer", "10x"}, 2, "", germanTimer},
        {{"LC_ALL=POSIX", "LANG=en_US.UTF-8", "LANGUAGE=en"}, {"--help"}, 0, "Aufruf: tickora", ""},
        {{}, {"--say-time"}, 1, "",
         QString::fromUtf8("Tickora l\u00E4uft nicht; \u00BB--say-time\u00AB braucht das laufende Tickora. Starten Sie "
                           "es zuerst, etwa mit \u00BBtickora\u00AB.\n")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE((c.Language.join(u' ') + u' ' + c.Arguments.join(u' ')).toStdString());
        const TAnswer answer = AnswerIn(c.Language, c.Arguments);
        EXPECT_EQ(answer.ExitCode, c.ExitCode);
        // Standard output is compared by its start only, since the usage goes on.
        EXPECT_TRUE(c.OutStart.isEmpty() ? answer.Out.isEmpty() : answer.Out.startsWith(c.OutStart))
            << answer.Out.toStdString();
        // Compared as std::string, which gtest can print when the texts differ.
        EXPECT_EQ(answer.Err.toStdString(), c.Err.toStdString());
    }
}

// The language chosen in the menu, kept in the settings file, overrides the session's.
TEST(CommandLineTest, TheChosenLanguageOverridesTheSessions)
{
    struct TCase {
        QByteArray Settings;
        QStringList Language;
        QString OutStart;
    };
    // "en" and "de" override the session either way, and also apply when no language variable is
    // set. "System" and an unknown value such as "klingonisch" fall back to the session's
    // language.
    const std::vector<TCase> cases{
        {"[Settings]\r\nSprache=en\r\n", {"LANG=de_DE.UTF-8"}, "Usage: tickora"},
        {"[Settings]\r\nSprache=en\r\n", {}, "Usage: tickora"},
        {"[Settings]\r\nSprache=de\r\n", {"LANG=en_US.UTF-8"}, "Aufruf: tickora"},
        {"[Settings]\r\nSprache=System\r\n", {"LANG=en_US.UTF-8"}, "Usage: tickora"},
        {"[Settings]\r\nSprache=klingonisch\r\n", {"LANG=de_DE.UTF-8"}, "Aufruf: tickora"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE((c.Settings + c.Language.join(u' ').toUtf8()).toStdString());
        // Each case writes its own settings before the program starts.
        ASSERT_TRUE(WriteSettings(c.Settings));
        const TAnswer answer = AnswerIn(c.Language, {"--help"});
        EXPECT_EQ(answer.ExitCode, 0);
        EXPECT_TRUE(answer.Out.startsWith(c.OutStart)) << answer.Out.toStdString();
        EXPECT_EQ(answer.Err, "");
    }
    // The file still holds exactly the last case's bytes, CRLF included, so none of the "--help"
    // runs rewrote or reformatted it.
    EXPECT_EQ(ReadFile(SettingsPath()), "[Settings]\r\nSprache=klingonisch\r\n") << "the command line writes nothing";
}

// A program folder without its translations: the program answers all the same, in German, and
// says what is missing. A translation added to the folder is used without anything else.
TEST(CommandLineTest, AMissingTranslationLeavesTheProgramGerman)
{
    // The binary is copied alone into a fresh folder, so none of its translation files are next to
    // it.
    const QString folder = TestEnvironment::TempRoot() + "/program";
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(ProgramPath(), folder + "/tickora"));
    const TAnswer answer = AnswerIn({"LANG=en_US.UTF-8"}, {"--help"}, folder + "/tickora");
    EXPECT_EQ(answer.ExitCode, 0);
    EXPECT_TRUE(answer.Out.startsWith("Aufruf: tickora")) << answer.Out.toStdString();
    // The exit code stays 0 and the output is German; standard error names the file wanted for the
    // English locale.
    EXPECT_TRUE(answer.Err.contains("tickora_en.qm")) << answer.Err.toStdString();

    // A language added by its file alone is found: here a French file that holds the English texts.
    ASSERT_TRUE(QDir().mkpath(folder + "/translations"));
    // The English file, saved as tickora_fr.qm in a "translations" folder beside the copy, is
    // picked up for a French locale. Standard error is then empty because nothing is missing.
    ASSERT_TRUE(QFile::copy(TestEnvironment::ProgramFolder() + "/translations/tickora_en.qm",
                            folder + "/translations/tickora_fr.qm"));
    const TAnswer french = AnswerIn({"LANG=fr_FR.UTF-8"}, {"--help"}, folder + "/tickora");
    EXPECT_EQ(french.ExitCode, 0);
    EXPECT_TRUE(french.Out.startsWith("Usage: tickora")) << french.Out.toStdString();
    EXPECT_EQ(french.Err, "");
}

} // namespace
