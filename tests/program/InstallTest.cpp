/*
 * Installs the build tree into a temporary prefix whose name holds a blank, then checks the
 * installed files against the build and source trees and reads the launcher entry with a small key
 * lookup. It then runs the installed command twice through its link. The first run asks for help
 * under an English locale. The second starts the program with the test defaults laid over the
 * system environment, waits until it is up, closes it through the relay, and kills it if it does
 * not end.
 */
#include "ProgramTestSupport.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using namespace ProgramTest;

namespace {

// Returns the text after "Key=" on the first line that begins with it, or an empty string when no
// line does; with key "Icon", the line "Icon=tickora" gives "tickora". Groups are not looked at,
// so a matching line under any group counts.
QString DesktopValue(const QByteArray& AEntry, const QByteArray& AKey)
{
    for (const QByteArray& line : AEntry.split('\n'))
        if (line.startsWith(AKey + "="))
            return QString::fromUtf8(line.mid(AKey.size() + 1));
    return {};
}

// "cmake --install" into a fresh prefix with a blank in its name: one program folder, a command
// that finds it, a launcher and an icon; the installed command runs.
TEST(InstallTest, InstalledTreeRunsFromItsCommand)
{
    const QString prefix = TestEnvironment::TempRoot() + "/inst dir";
    QProcess install;
    // Merged channels let the message on a nonzero exit carry both the install's output and its
    // errors.
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(TICKORA_CMAKE_COMMAND, {"--install", TICKORA_BUILD_DIR, "--prefix", prefix});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();

    const QString folder = prefix + "/lib/tickora";
    EXPECT_TRUE(QFileInfo(folder + "/tickora").isExecutable());
    EXPECT_TRUE(QFileInfo(folder + "/sounds/Kuckucksuhr.wav").isFile());
    EXPECT_EQ(ReadFile(folder + "/translations/tickora_en.qm"),
              ReadFile(TestEnvironment::ProgramFolder() + "/translations/tickora_en.qm"));
    // Equality alone would also hold if both reads came back empty; this rules that out.
    EXPECT_FALSE(ReadFile(folder + "/translations/tickora_en.qm").isEmpty());
    for (const char* text :
         {"Tickora-Hilfe.txt", "Kurztasten.txt", "History.txt", "Tickora-Hilfe.en.txt", "Kurztasten.en.txt"})
        EXPECT_EQ(ReadFile(folder + "/" + text), ReadFile(QString(TICKORA_SOURCE_DIR) + "/data/" + text)) << text;

    const QFileInfo command(prefix + "/bin/tickora");
    // An assertion rather than an expectation, because the path comparison and both runs below go
    // through this link.
    ASSERT_TRUE(command.isSymLink());
    EXPECT_EQ(command.canonicalFilePath(), QFileInfo(folder + "/tickora").canonicalFilePath());

    const QByteArray entry = ReadFile(prefix + "/share/applications/tickora.desktop");
    EXPECT_EQ(DesktopValue(entry, "Type"), "Application");
    EXPECT_EQ(DesktopValue(entry, "Exec"), "\"" + prefix + "/bin/tickora\"") << "quoted: the path has a blank";
    EXPECT_EQ(DesktopValue(entry, "Icon"), "tickora");
    EXPECT_TRUE(ReadFile(prefix + "/share/icons/hicolor/scalable/apps/tickora.svg").contains("<svg"));
    EXPECT_TRUE(ReadFile(prefix + "/share/man/man1/tickora.1").startsWith(".TH TICKORA 1"));
    EXPECT_TRUE(ReadFile(prefix + "/share/man/de/man1/tickora.1").startsWith(".TH TICKORA 1"));
    // The software centres find the description by its id and the launcher through it.
    const QByteArray metainfo = ReadFile(prefix + "/share/metainfo/invalid.tickora.tickora.metainfo.xml");
    EXPECT_TRUE(metainfo.contains("<id>invalid.tickora.tickora</id>"));
    EXPECT_TRUE(metainfo.contains("<launchable type=\"desktop-id\">tickora.desktop</launchable>"));

    // The installed command finds its translations through the link.
    QProcess help;
    QProcessEnvironment english = QProcessEnvironment::systemEnvironment();
    // LC_ALL would override LANG and LANGUAGE, so it is removed to make the help text English and
    // match "Usage: tickora".
    english.remove("LC_ALL");
    english.insert("LANGUAGE", "en");
    english.insert("LANG", "en_US.UTF-8");
    help.setProcessEnvironment(english);
    help.start(command.absoluteFilePath(), {"--help"});
    ASSERT_TRUE(help.waitForFinished(30000));
    EXPECT_TRUE(help.readAllStandardOutput().startsWith("Usage: tickora")) << help.readAllStandardError().toStdString();

    // The installed command starts the program, which finds its folder through the link.
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QProcessEnvironment defaults = DefaultEnvironment();
    // Same-named system variables are overwritten by the defaults, while every other variable is
    // still inherited.
    for (const QString& key : defaults.keys())
        environment.insert(key, defaults.value(key));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(command.absoluteFilePath(), {});
    ASSERT_TRUE(run.waitForStarted(30000));
    const bool ready = WaitUntilRunning(run.processId());
    // The close is sent only once the program reports running; otherwise the wait below runs out
    // and the kill ends it.
    if (ready)
        SendClose();
    const bool ended = WaitUntil([&] { return run.state() == QProcess::NotRunning; }, 30000);
    // After 30 s without an end, the process is killed so it does not outlive the test; ended
    // stays false, and the expectation below reports it.
    if (!ended) {
        run.kill();
        run.waitForFinished(10000);
    }
    EXPECT_TRUE(ready) << run.readAll().toStdString();
    EXPECT_TRUE(ended);
    EXPECT_EQ(run.exitCode(), 0);
}

} // namespace
