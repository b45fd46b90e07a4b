/*
 * Tests the autostart functions against a temporary root. StartupLinkFilename names a desktop
 * entry in the autostart folder under the test config folder, ProgInStartup writes or removes that
 * entry, and AutostartS reports whether it is switched on. DeleteRunValue removes entries from
 * each folder listed in XDG_CONFIG_DIRS. Entries are checked through DesktopEntryReader, file
 * permissions and the files left behind. Cases cover write-protected files, symbolic links, a file
 * standing where the folder should be, and names that try to leave the folder.
 */
#include "DesktopEntryReader.h"
#include "TestEnvironment.h"

#include "system/Autostart.h"
#include "system/RunValue.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

std::u16string U(const QString& AText)
{
    return AText.toStdU16String();
}

// Missing parent folders are created first. A failing ASSERT in a void helper only returns from
// the helper, so the calling test carries on.
void WriteFile(const QString& AName, const QByteArray& AContent)
{
    QDir().mkpath(QFileInfo(AName).absolutePath());
    QFile file(AName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(AContent);
}

QByteArray ReadFile(const QString& AName)
{
    QFile file(AName);
    // A file that cannot be opened reads as an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class AutostartTest : public testing::Test {
protected:
    // Because of the space in the folder name, the Exec line must keep it in a form ExecArguments
    // can read back as one whole path.
    QString Program = TestEnvironment::TempRoot() + "/Programme/Tickora Uhr/tickora";
    QString Link = TestEnvironment::TempRoot() + "/config/autostart/tickora.desktop";
};

TEST_F(AutostartTest, LinkIsNamedAfterTheProgramInTheUsersAutostartFolder)
{
    EXPECT_EQ(StartupLinkFilename(U(Program)), U(Link));
    // The entry takes the program's file name without its last suffix, so Tickora.exe gives
    // Tickora.desktop, and the dot in the folder name does not count.
    EXPECT_EQ(StartupLinkFilename(u"/opt/tick.ora/Tickora.exe"),
              U(TestEnvironment::TempRoot() + "/config/autostart/Tickora.desktop"));
}

TEST_F(AutostartTest, SwitchingOnWritesTheEntryAndOffRemovesIt)
{
    EXPECT_FALSE(AutostartS(U(Link)));
    ASSERT_TRUE(ProgInStartup(U(Link), U(Program), true));
    EXPECT_TRUE(AutostartS(U(Link)));
    // Exec starts the program with /systemstartup, and Path is the program's folder.
    EXPECT_EQ(DesktopEntryReader::ExecArguments(Link), QStringList({Program, "/systemstartup"}));
    EXPECT_EQ(DesktopEntryReader::UnescapeValue(DesktopEntryReader::ReadGroup(Link).value("Path")),
              QFileInfo(Program).absolutePath());

    // Switching on again replaces the entry rather than failing on it.
    EXPECT_TRUE(ProgInStartup(U(Link), U(Program), true));

    EXPECT_TRUE(ProgInStartup(U(Link), U(Program), false));
    EXPECT_FALSE(QFileInfo::exists(Link));
    EXPECT_FALSE(AutostartS(U(Link)));
    // Already off: still success.
    EXPECT_TRUE(ProgInStartup(U(Link), U(Program), false));
}

TEST_F(AutostartTest, WriteProtectedEntryIsReplacedAndRemoved)
{
    WriteFile(Link, "[Desktop Entry]\nType=Application\nName=Alt\nExec=/alt/programm\n");
    ASSERT_TRUE(QFile::setPermissions(Link, QFile::ReadOwner));

    ASSERT_TRUE(ProgInStartup(U(Link), U(Program), true));
    EXPECT_EQ(DesktopEntryReader::ExecArguments(Link), QStringList({Program, "/systemstartup"}));
    // Permission bits, not access(): the tests may run as root, who may write anything.
    EXPECT_TRUE(QFileInfo(Link).permissions() & QFile::WriteOwner);

    ASSERT_TRUE(QFile::setPermissions(Link, QFile::ReadOwner));
    EXPECT_TRUE(ProgInStartup(U(Link), U(Program), false));
    EXPECT_FALSE(QFileInfo::exists(Link));
}

// The link points at a read-only file outside the folder. Switching on and switching off each
// replace or remove the link itself, and the target keeps its content and its missing write
// permission.
TEST_F(AutostartTest, SymbolicLinkIsReplacedWithoutChangingItsTarget)
{
    const QString outside = TestEnvironment::TempRoot() + "/elsewhere.desktop";
    WriteFile(outside, "fremd");
    ASSERT_TRUE(QFile::setPermissions(outside, QFile::ReadOwner));
    QDir().mkpath(QFileInfo(Link).absolutePath());
    ASSERT_TRUE(QFile::link(outside, Link));

    ASSERT_TRUE(ProgInStartup(U(Link), U(Program), true));
    EXPECT_FALSE(QFileInfo(Link).isSymLink());
    EXPECT_EQ(DesktopEntryReader::ExecArguments(Link), QStringList({Program, "/systemstartup"}));
    EXPECT_EQ(ReadFile(outside), "fremd");

    QFile::remove(Link);
    ASSERT_TRUE(QFile::link(outside, Link));
    EXPECT_TRUE(ProgInStartup(U(Link), U(Program), false));
    EXPECT_FALSE(QFileInfo(Link).isSymLink());
    EXPECT_EQ(ReadFile(outside), "fremd");
    EXPECT_EQ(QFileInfo(outside).permissions() & QFile::WriteOwner, 0);
}

TEST_F(AutostartTest, OnlyTheEntryIsWritten)
{
    const QString config = TestEnvironment::TempRoot() + "/config";
    WriteFile(config + "/Tickora/Tickora.ini", "[Settings]\nVolume=50\n");
    const QFileInfo before(config + "/Tickora/Tickora.ini");

    // Three switches must leave only the entry and the settings file. The unchanged modification
    // time shows the settings file was never rewritten.
    ASSERT_TRUE(ProgInStartup(U(Link), U(Program), true));
    ASSERT_TRUE(ProgInStartup(U(Link), U(Program), false));
    ASSERT_TRUE(ProgInStartup(U(Link), U(Program), true));

    QStringList files;
    for (QDirIterator it(config, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files << QDir(config).relativeFilePath(it.next());
    files.sort();
    EXPECT_EQ(files, QStringList({"Tickora/Tickora.ini", "autostart/tickora.desktop"}));
    EXPECT_EQ(ReadFile(config + "/Tickora/Tickora.ini"), "[Settings]\nVolume=50\n");
    EXPECT_EQ(QFileInfo(config + "/Tickora/Tickora.ini").lastModified(), before.lastModified());
}

TEST_F(AutostartTest, UnwritableFolderAnswersFalse)
{
    const QString blocker = TestEnvironment::TempRoot() + "/config/autostart";
    // A plain file stands where the autostart folder belongs, so writing must fail and
    // ProgInStartup answers false.
    WriteFile(blocker, "kein Ordner");
    EXPECT_FALSE(ProgInStartup(U(Link), U(Program), true));
    EXPECT_FALSE(AutostartS(U(Link)));
}

class RunValueTest : public testing::Test {
protected:
    void SetUp() override
    {
        First = TestEnvironment::TempRoot() + "/etc-a";
        Second = TestEnvironment::TempRoot() + "/etc-b";
        // XDG_CONFIG_DIRS lists two folders, separated by a colon, so DeleteRunValue searches only
        // these. TearDown removes the variable for later tests.
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(First + ":" + Second));
    }
    void TearDown() override { qunsetenv("XDG_CONFIG_DIRS"); }

    QString First, Second;
};

TEST_F(RunValueTest, RemovesTheMachineWideEntriesOfThatName)
{
    WriteFile(First + "/autostart/tickora.desktop", "x");
    WriteFile(Second + "/autostart/tickora.desktop", "x");
    WriteFile(Second + "/autostart/other.desktop", "x");

    // The entry is removed from both folders, not only the first, and other names are left alone.
    DeleteRunValue(u"tickora");
    EXPECT_FALSE(QFileInfo::exists(First + "/autostart/tickora.desktop"));
    EXPECT_FALSE(QFileInfo::exists(Second + "/autostart/tickora.desktop"));
    EXPECT_TRUE(QFileInfo::exists(Second + "/autostart/other.desktop"));

    // Nothing there any more, or no folder at all: nothing happens.
    DeleteRunValue(u"tickora");
    DeleteRunValue(u"fehlt");
}

TEST_F(RunValueTest, NameCannotReachOutsideTheAutostartFolders)
{
    WriteFile(First + "/secret.desktop", "x");
    WriteFile(First + "/autostart/.desktop", "x");
    // Parent references, an empty name, an absolute path and a name with an embedded NUL, kept by
    // giving the length 3. Both planted files must survive every call.
    for (const std::u16string& name : std::initializer_list<std::u16string>{u"../secret", u"..", u"", u"/secret", std::u16string(u"a\0b", 3)})
        DeleteRunValue(name);
    EXPECT_TRUE(QFileInfo::exists(First + "/secret.desktop"));
    EXPECT_TRUE(QFileInfo::exists(First + "/autostart/.desktop"));
}

} // namespace
