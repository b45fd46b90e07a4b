#include "DesktopSession.h"
#include "ProgramTestSupport.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace ProgramTest;

namespace {

const QString kCaption = QStringLiteral("Tickora V1.01");

// A second start on ADesktop hands its request over and ends well; the first instance's window
// comes out.
void ExpectSecondStartBringsTheWindow(const DesktopSession& ADesktop)
{
    TickoraRun second({}, ADesktop.Environment());
    ASSERT_TRUE(second.WaitFinished()) << second.Output().toStdString();
    EXPECT_EQ(second.ExitCode(), 0) << second.Output().toStdString();
    EXPECT_TRUE(WaitUntil([&] { return ADesktop.ViewableWindows(kCaption) == 1; }, 30000))
        << "the first instance's window comes out";
}

TEST(DesktopTest, NormalStartShowsTheWindow)
{
    DesktopSession desktop(true);
    ASSERT_TRUE(desktop.Ready()) << desktop.Problem().toStdString();
    TickoraRun run({}, desktop.Environment());
    ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
    EXPECT_TRUE(WaitUntil([&] { return desktop.ViewableWindows(kCaption) == 1; }, 30000));
    EXPECT_EQ(desktop.TrayIcons(), 0);
    ASSERT_TRUE(SendClose());
    ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
    EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
}

// Hidden start into the notification area, in any letter case; a second start brings the window
// out of it to the front and ends.
TEST(DesktopTest, HiddenStartShowsOnlyTheIconUntilASecondStartBringsTheWindow)
{
    for (const char* parameter : {"/systemstartup", "/SYSTEMSTARTUP", "/SystemStartup"}) {
        SCOPED_TRACE(parameter);
        DesktopSession desktop(true);
        ASSERT_TRUE(desktop.Ready()) << desktop.Problem().toStdString();
        TickoraRun first({parameter}, desktop.Environment());
        ASSERT_TRUE(first.WaitReady()) << first.Output().toStdString();
        ASSERT_TRUE(WaitUntil([&] { return desktop.TrayIcons() == 1; }, 30000)) << "the icon shows";
        EXPECT_EQ(desktop.ViewableWindows(kCaption), 0) << "no window shows";

        ASSERT_NO_FATAL_FAILURE(ExpectSecondStartBringsTheWindow(desktop));
        EXPECT_TRUE(WaitUntil([&] { return desktop.TrayIcons() == 0; }, 30000)) << "and its icon goes";
        EXPECT_TRUE(first.Running());

        ASSERT_TRUE(SendClose());
        ASSERT_TRUE(first.WaitFinished()) << first.Output().toStdString();
        EXPECT_EQ(first.ExitCode(), 0) << first.Output().toStdString();
    }
}

// Another user's folder in the relay folder's place (root can leave one there): the relay moves to
// the user's own folder in the temporary folder, and a second start still brings the window out.
TEST(DesktopTest, SecondStartBringsTheWindowAlsoWhenAnotherUsersFolderHoldsTheRelayFoldersPlace)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "only root can make a folder of another user";
    const QString foreign = TestEnvironment::TempRoot() + "/runtime/Tickora";
    ASSERT_TRUE(QDir().mkpath(foreign));
    ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
    // The program's temporary folder, for the test's own relay calls.
    const TestEnvironment::TScopedEnv tmpEnv("TMPDIR", QFile::encodeName(TestEnvironment::TempRoot() + "/tmp"));

    DesktopSession desktop(true);
    ASSERT_TRUE(desktop.Ready()) << desktop.Problem().toStdString();
    TickoraRun first({"/systemstartup"}, desktop.Environment());
    ASSERT_TRUE(first.WaitReady()) << first.Output().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return desktop.TrayIcons() == 1; }, 30000)) << "the icon shows";

    ASSERT_NO_FATAL_FAILURE(ExpectSecondStartBringsTheWindow(desktop));
    EXPECT_TRUE(QDir(foreign).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));

    ASSERT_TRUE(SendClose());
    ASSERT_TRUE(first.WaitFinished()) << first.Output().toStdString();
    EXPECT_EQ(first.ExitCode(), 0) << first.Output().toStdString();
}

// Without a notification area the window cannot hide into one: it starts minimised instead, so it
// stays reachable.
TEST(DesktopTest, HiddenStartWithoutNotificationAreaStartsMinimised)
{
    DesktopSession desktop(false);
    ASSERT_TRUE(desktop.Ready()) << desktop.Problem().toStdString();
    TickoraRun run({"/systemstartup"}, desktop.Environment());
    ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
    EXPECT_TRUE(WaitUntil([&] { return desktop.IconicWindow(kCaption); }, 30000))
        << "a minimised window, viewable: " << desktop.ViewableWindows(kCaption);
    ASSERT_TRUE(SendClose());
    ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
    EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
}

} // namespace
