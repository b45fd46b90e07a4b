/*
 * Tests the folder helpers as they behave on Linux, under the temporary root that TestEnvironment
 * prepares. The configuration and autostart folders come from XDG_CONFIG_HOME, or otherwise from
 * HOME. The temporary folder comes from TMPDIR. The Windows-only folders come back empty. The path
 * functions split on the slash only. TScopedEnv changes a variable for the block it lives in, so
 * each block tests one setting of the environment.
 */
#include "TestEnvironment.h"

#include "system/KnownFolders.h"
#include "system/SystemPaths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Converts a QString to the std::u16string the folder functions return, so the two compare
// directly.
std::u16string U(const QString& AText)
{
    return AText.toStdU16String();
}

using ScopedEnv = TestEnvironment::TScopedEnv;

// In the prepared environment, the app-data folder is root/config/ and autostart sits below it.
// Each expected path ends in a slash.
TEST(FoldersTest, ConfigurationFoldersFollowXdgConfigHome)
{
    const QString root = TestEnvironment::TempRoot();
    EXPECT_EQ(GetSpecialFolderPath(TSpecialFolder::sfAppData), U(root + "/config/"));
    EXPECT_EQ(GetSpecialFolderPath(TSpecialFolder::sfStartup), U(root + "/config/autostart/"));

    {
        // A trailing "//" collapses to a single slash: "/other//" gives ".../other/".
        ScopedEnv trailing("XDG_CONFIG_HOME", QFile::encodeName(root + "/other//"));
        EXPECT_EQ(GetSpecialFolderPath(TSpecialFolder::sfAppData), U(root + "/other/"));
    }
    // Unset or relative: the default below HOME.
    for (const QByteArray& value : {QByteArray("relative/config"), QByteArray()}) {
        // The third argument is false for the empty value, so that round runs with the variable
        // unset. Both the relative value and the unset one fall back to HOME, which is root/home
        // here, giving root/home/.config/autostart/.
        ScopedEnv config("XDG_CONFIG_HOME", value, !value.isEmpty());
        EXPECT_EQ(GetSpecialFolderPath(TSpecialFolder::sfStartup), U(root + "/home/.config/autostart/"));
    }
    {
        // With neither variable set, both folders are empty rather than relative.
        ScopedEnv config("XDG_CONFIG_HOME", {}, false);
        ScopedEnv home("HOME", {}, false);
        EXPECT_EQ(GetSpecialFolderPath(TSpecialFolder::sfAppData), u"");
        EXPECT_EQ(GetSpecialFolderPath(TSpecialFolder::sfStartup), u"");
    }
}

TEST(FoldersTest, TemporaryFolderEndsWithDelimiter)
{
    // The folder is created first, so TMPDIR names a folder that exists. The result gains a
    // trailing slash.
    ASSERT_TRUE(QDir().mkpath(TestEnvironment::TempRoot() + "/tmp"));
    {
        ScopedEnv tmp("TMPDIR", QFile::encodeName(TestEnvironment::TempRoot() + "/tmp"));
        EXPECT_EQ(GetTempDirectory(), U(TestEnvironment::TempRoot() + "/tmp/"));
    }
    // Outside the block, the standard temporary folder is non-empty and also ends in '/'.
    const std::u16string standard = GetTempDirectory();
    ASSERT_FALSE(standard.empty());
    EXPECT_EQ(standard.back(), u'/');
}

TEST(FoldersTest, WindowsOnlyFoldersAreAbsent)
{
    EXPECT_EQ(GetProgramFilesDir(), u"");
    EXPECT_FALSE(IsWindows64Bit());
}

// The backslash is an ordinary character, so "a\b.c" is one file name. ChangeFileExt replaces only
// from the last dot of the file name: the dot in "tick.ora" stays, and ".hidden" counts entirely
// as an extension, giving "/opt/.desktop". A bare name has the empty folder, and "/tickora" has
// "/".
TEST(FoldersTest, PathPartsUseTheSlashOnly)
{
    using namespace SystemPaths;
    struct Case {
        std::u16string Path, Name, Dir, Desktop;
    };
    for (const Case& c : {
             Case{u"/opt/tickora/tickora", u"tickora", u"/opt/tickora", u"/opt/tickora/tickora.desktop"},
             Case{u"/opt/tick.ora/Tickora.exe", u"Tickora.exe", u"/opt/tick.ora", u"/opt/tick.ora/Tickora.desktop"},
             Case{u"/opt/a\\b.c", u"a\\b.c", u"/opt", u"/opt/a\\b.desktop"},
             Case{u"/tickora", u"tickora", u"/", u"/tickora.desktop"},
             Case{u"tickora", u"tickora", u"", u"tickora.desktop"},
             Case{u"/opt/.hidden", u".hidden", u"/opt", u"/opt/.desktop"},
         }) {
        EXPECT_EQ(ExtractFileName(c.Path), c.Name);
        EXPECT_EQ(ExtractFileDir(c.Path), c.Dir);
        EXPECT_EQ(ChangeFileExt(c.Path, u".desktop"), c.Desktop);
    }
    // A trailing delimiter that is already there is not doubled.
    EXPECT_EQ(IncludeTrailingPathDelimiter(u"/opt"), u"/opt/");
    EXPECT_EQ(IncludeTrailingPathDelimiter(u"/opt/"), u"/opt/");
    // Case is folded for ASCII letters only, so "Jän" and "JÄN" differ.
    EXPECT_TRUE(SameTextAscii(u"MrZ", u"mrz"));
    EXPECT_FALSE(SameTextAscii(u"J\u00e4n", u"J\u00c4N"));
}

} // namespace
