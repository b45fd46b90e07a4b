// The relay store on Linux: one private folder in the runtime folder, one file per value, with the
// read rules of the relay (what is not a text value is left alone and answers false) and nothing
// outside the folder read, followed or deleted.
#include "RelayTestSupport.h"

#include "TestEnvironment.h"
#include "system/LxRegistry.h"
#include "system/RelayStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>

#include <sys/stat.h>
#include <unistd.h>

using namespace RelayTest;

namespace {

QByteArray FileBytes(const QString& APath)
{
    QFile file(APath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

mode_t FolderMode(const QString& APath)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(APath).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

TEST(RelayStoreTest, WritesEachSetFieldAndReadTakesThemAll)
{
    ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeRegistrySettings(u"a|b", u"1", u"zu")));
    EXPECT_EQ(RelayEntries(), (QStringList{"ProgramClose", "ProgramParameters", "ProgramSetFocus"}));
    EXPECT_EQ(FolderMode(RelayFolder()), 0700u);
    EXPECT_EQ(FileBytes(RelayFolder() + "/ProgramParameters"), "a|b");

    TRegistrySettings settings;
    ASSERT_TRUE(ReadRegistrySettings(u"Tickora", settings));
    EXPECT_EQ(settings, MakeRegistrySettings(u"a|b", u"1", u"zu"));
    // Nothing left: the folder itself is gone.
    EXPECT_FALSE(QFileInfo::exists(RelayFolder()));
    EXPECT_FALSE(ReadRegistrySettings(u"Tickora", settings));
}

TEST(RelayStoreTest, WritesOnlyTheSetFieldsAndNothingForNone)
{
    EXPECT_TRUE(WriteRegistrySettings(u"Tickora", TRegistrySettings{}));
    EXPECT_FALSE(QFileInfo::exists(RelayFolder()));

    ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeSetFocusSettings(u"")));
    EXPECT_EQ(RelayEntries(), QStringList{"ProgramSetFocus"});
    EXPECT_EQ(FileBytes(RelayFolder() + "/ProgramSetFocus"), "1");

    // A second write replaces the value as a whole.
    ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeSetFocusSettings(u"Grüße")));
    EXPECT_EQ(RelayEntries(), QStringList{"ProgramSetFocus"});
    TRegistrySettings settings;
    ASSERT_TRUE(ReadRegistrySettings(u"Tickora", settings));
    EXPECT_EQ(settings.SetFocus, u"Grüße");
}

TEST(RelayStoreTest, MissingFolderAnswersFalseAndEmptiesTheFields)
{
    TRegistrySettings settings{u"alt", u"alt", u"alt"};
    EXPECT_FALSE(ReadRegistrySettings(u"Tickora", settings));
    EXPECT_EQ(settings, TRegistrySettings{});
    // An empty folder holds no command either, and goes away.
    QDir().mkpath(RelayFolder());
    EXPECT_FALSE(ReadRegistrySettings(u"Tickora", settings));
    EXPECT_FALSE(QFileInfo::exists(RelayFolder()));
}

TEST(RelayStoreTest, EmptyValueCountsAsFoundAndIsDeleted)
{
    WriteValueFile("ProgramSetFocus", "");
    TRegistrySettings settings{u"alt", u"alt", u"alt"};
    EXPECT_TRUE(ReadRegistrySettings(u"Tickora", settings));
    EXPECT_EQ(settings, TRegistrySettings{});
    EXPECT_FALSE(QFileInfo::exists(RelayFolder()));
}

// A value written in place ("printf 1 > ProgramClose") is an empty file from its making until its
// writer's first write. A read then leaves it to its writer and takes it once written; one that
// stays empty goes on a later read.
TEST(RelayStoreTest, AnEmptyValueJustMadeIsLeftForItsWriter)
{
    ASSERT_TRUE(QDir().mkpath(RelayFolder()));
    QFile value(RelayFolder() + "/ProgramClose");
    ASSERT_TRUE(value.open(QIODevice::WriteOnly));
    TRegistrySettings settings;
    EXPECT_FALSE(ReadRegistrySettings(u"Tickora", settings));
    EXPECT_EQ(RelayEntries(), QStringList{"ProgramClose"});
    ASSERT_EQ(value.write("1"), 1);
    value.close();
    ASSERT_TRUE(ReadRegistrySettings(u"Tickora", settings));
    EXPECT_EQ(settings.Close, u"1");
    EXPECT_FALSE(QFileInfo::exists(RelayFolder()));

    ASSERT_TRUE(QDir().mkpath(RelayFolder()));
    ASSERT_TRUE(QFile(RelayFolder() + "/ProgramSetFocus").open(QIODevice::WriteOnly));
    EXPECT_FALSE(ReadRegistrySettings(u"Tickora", settings));
    ASSERT_TRUE(MakeOld(RelayFolder() + "/ProgramSetFocus"));
    EXPECT_TRUE(ReadRegistrySettings(u"Tickora", settings));
    EXPECT_EQ(settings, TRegistrySettings{});
    EXPECT_FALSE(QFileInfo::exists(RelayFolder()));
}

TEST(RelayStoreTest, ValueOfAnotherNameKeepsTheFolder)
{
    WriteValueFile("ProgramSetFocus", "1");
    WriteValueFile("Fremd", "bleibt");
    TRegistrySettings settings;
    EXPECT_TRUE(ReadRegistrySettings(u"Tickora", settings));
    EXPECT_EQ(settings.SetFocus, u"1");
    EXPECT_EQ(RelayEntries(), QStringList{"Fremd"});
    EXPECT_EQ(FileBytes(RelayFolder() + "/Fremd"), "bleibt");
}

TEST(RelayStoreTest, ValueOfExactlyTheLargestSizeIsText)
{
    WriteValueFile("ProgramParameters", QByteArray(64 * 1024, 'x'));
    TRegistrySettings settings;
    ASSERT_TRUE(ReadRegistrySettings(u"Tickora", settings));
    EXPECT_EQ(settings.Parameters, std::u16string(64 * 1024, u'x'));
}

// How each kind of value that is not a text is put in place of "ProgramSetFocus".
enum class TBadValue { bvLinkToOutside, bvDanglingLink, bvTooLarge, bvOverlong, bvEncodedSurrogate, bvCutSequence, bvFolder, bvPipe };

struct TNotTextCase {
    const char* Name;
    TBadValue Kind;
};

void PrintTo(const TNotTextCase& ACase, std::ostream* AStream)
{
    *AStream << ACase.Name;
}

class RelayNotTextTest : public testing::TestWithParam<TNotTextCase> {};

TEST_P(RelayNotTextTest, AnswersFalseLeavesTheRestAndTouchesNothingOutside)
{
    const QString outside = TestEnvironment::TempRoot() + "/outside.txt";
    {
        QFile file(outside);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("geheim");
    }
    WriteValueFile("ProgramParameters", "p");
    WriteValueFile("ProgramClose", "1");
    const QString bad = RelayFolder() + "/ProgramSetFocus";
    const QByteArray badPath = QFile::encodeName(bad);
    switch (GetParam().Kind) {
    case TBadValue::bvLinkToOutside:
        ASSERT_TRUE(QFile::link(outside, bad));
        break;
    case TBadValue::bvDanglingLink:
        ASSERT_TRUE(QFile::link(TestEnvironment::TempRoot() + "/nirgends", bad));
        break;
    case TBadValue::bvTooLarge:
        WriteValueFile("ProgramSetFocus", QByteArray(64 * 1024 + 1, '1'));
        break;
    case TBadValue::bvOverlong:
        WriteValueFile("ProgramSetFocus", QByteArray("\xC0\xAF", 2));
        break;
    case TBadValue::bvEncodedSurrogate:
        WriteValueFile("ProgramSetFocus", QByteArray("\xED\xA0\x80", 3));
        break;
    case TBadValue::bvCutSequence:
        WriteValueFile("ProgramSetFocus", QByteArray("1\xC3", 2));
        break;
    case TBadValue::bvFolder:
        ASSERT_TRUE(QDir().mkpath(bad));
        break;
    case TBadValue::bvPipe:
        ASSERT_EQ(::mkfifo(badPath.constData(), 0600), 0);
        break;
    }

    TRegistrySettings settings;
    EXPECT_FALSE(ReadRegistrySettings(u"Tickora", settings));
    // Taken before the bad value; the bad one and the one after it stay for later.
    EXPECT_EQ(RelayEntries(), (QStringList{"ProgramClose", "ProgramSetFocus"}));
    EXPECT_EQ(FileBytes(RelayFolder() + "/ProgramClose"), "1");
    EXPECT_EQ(FileBytes(outside), "geheim");
    // The same again: still false, still nothing lost.
    EXPECT_FALSE(ReadRegistrySettings(u"Tickora", settings));
    EXPECT_EQ(RelayEntries(), (QStringList{"ProgramClose", "ProgramSetFocus"}));

    // Once the bad value is cleared away, the rest is taken.
    ::unlink(badPath.constData());
    ::rmdir(badPath.constData());
    EXPECT_TRUE(ReadRegistrySettings(u"Tickora", settings));
    EXPECT_EQ(settings, MakeRegistrySettings(u"", u"", u"1"));
    EXPECT_TRUE(QFileInfo::exists(outside));
}

INSTANTIATE_TEST_SUITE_P(Kinds, RelayNotTextTest,
                         testing::Values(TNotTextCase{"LinkToOutside", TBadValue::bvLinkToOutside},
                                         TNotTextCase{"DanglingLink", TBadValue::bvDanglingLink},
                                         TNotTextCase{"TooLarge", TBadValue::bvTooLarge},
                                         TNotTextCase{"Overlong", TBadValue::bvOverlong},
                                         TNotTextCase{"EncodedSurrogate", TBadValue::bvEncodedSurrogate},
                                         TNotTextCase{"CutSequence", TBadValue::bvCutSequence},
                                         TNotTextCase{"Folder", TBadValue::bvFolder},
                                         TNotTextCase{"Pipe", TBadValue::bvPipe}),
                         [](const testing::TestParamInfo<TNotTextCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST(RelayStoreTest, RelayFolderThatIsALinkIsNeitherReadNorWrittenThrough)
{
    const QString tmp = TestEnvironment::TempRoot() + "/tmp";
    ASSERT_TRUE(QDir().mkpath(tmp));
    const TestEnvironment::TScopedEnv tmpEnv("TMPDIR", QFile::encodeName(tmp));
    const QString elsewhere = TestEnvironment::TempRoot() + "/elsewhere";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    {
        QFile file(elsewhere + "/ProgramSetFocus");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1");
    }
    ASSERT_TRUE(QFile::link(elsewhere, RelayFolder()));

    TRegistrySettings settings;
    EXPECT_FALSE(ReadRegistrySettings(u"Tickora", settings));
    // Written to the private folder in the temporary folder instead.
    EXPECT_TRUE(WriteRegistrySettings(u"Tickora", MakeRegistrySettings(u"", u"", u"1")));
    EXPECT_EQ(FileBytes(FallbackRelayFolder(tmp) + "/ProgramClose"), "1");
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files | QDir::Hidden), QStringList{"ProgramSetFocus"});
    EXPECT_EQ(FileBytes(elsewhere + "/ProgramSetFocus"), "1");
    EXPECT_TRUE(QFileInfo(RelayFolder()).isSymLink());
}

class RelayInTheWayTest : public testing::TestWithParam<TInTheWay> {};

// Something the user may not use in the relay folder's place: the values go to the user's own
// folder in the temporary folder, where the lock goes when the runtime folder is unusable, and what
// is in the way is neither written into nor removed. When that place is taken too, nothing is
// written, and the problem names the folder.
TEST_P(RelayInTheWayTest, ValuesGoToThePrivateFolderInTheTemporaryFolder)
{
    if (GetParam().NeedsRoot && ::getuid() != 0)
        GTEST_SKIP() << "only root can make a folder of another user";
    const QString tmp = TestEnvironment::TempRoot() + "/tmp";
    ASSERT_TRUE(QDir().mkpath(tmp));
    const TestEnvironment::TScopedEnv tmpEnv("TMPDIR", QFile::encodeName(tmp));
    ASSERT_TRUE(GetParam().Make(RelayFolder()));

    ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeRegistrySettings(u"/a", u"", u"zu")));
    EXPECT_EQ(FileBytes(FallbackRelayFolder(tmp) + "/ProgramParameters"), "/a");
    EXPECT_EQ(FolderMode(FallbackRelayFolder(tmp)), 0700u);
    TRegistrySettings settings;
    ASSERT_TRUE(ReadRegistrySettings(u"Tickora", settings));
    EXPECT_EQ(settings, MakeRegistrySettings(u"/a", u"", u"zu"));
    EXPECT_FALSE(QFileInfo::exists(FallbackRelayFolder(tmp)));
    EXPECT_TRUE(GetParam().Unchanged(RelayFolder()));

    ASSERT_TRUE(GetParam().Make(FallbackRelayFolder(tmp)));
    EXPECT_FALSE(WriteRegistrySettings(u"Tickora", MakeSetFocusSettings(u"")));
    EXPECT_FALSE(ReadRegistrySettings(u"Tickora", settings));
    const QString problem = QString::fromStdU16String(RelayStoreProblem(u"Tickora"));
    EXPECT_TRUE(problem.contains(QString::fromUtf8("\u201E") + FallbackRelayFolder(tmp) + QString::fromUtf8("\u201C")))
        << problem.toStdString();
    EXPECT_TRUE(GetParam().Unchanged(RelayFolder()));
    EXPECT_TRUE(GetParam().Unchanged(FallbackRelayFolder(tmp)));
}

INSTANTIATE_TEST_SUITE_P(Things, RelayInTheWayTest, testing::ValuesIn(ThingsInTheWay()),
                         [](const testing::TestParamInfo<TInTheWay>& AInfo) { return std::string(AInfo.param.Name); });

TEST(RelayStoreTest, FolderMadeByAShellIsMadePrivate)
{
    ASSERT_TRUE(QDir().mkpath(RelayFolder()));
    ASSERT_EQ(::chmod(QFile::encodeName(RelayFolder()).constData(), 0755), 0);
    ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeSetFocusSettings(u"")));
    EXPECT_EQ(FolderMode(RelayFolder()), 0700u);
}

TEST(RelayStoreTest, LeadingBackslashIsDroppedAndUnsafeNamesAreRefused)
{
    ASSERT_TRUE(WriteRegistrySettings(u"\\Tickora", MakeSetFocusSettings(u"")));
    EXPECT_EQ(RelayEntries(), QStringList{"ProgramSetFocus"});
    TRegistrySettings settings;
    EXPECT_TRUE(ReadRegistrySettings(u"\\Tickora", settings));

    const QStringList before = QDir(TestEnvironment::TempRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const std::u16string name : {u"", u"\\", u".", u"..", u"\\..", u"a/b", u"../runtime", u"a\\b"}) {
        SCOPED_TRACE(QString::fromStdU16String(name).toStdString());
        EXPECT_FALSE(WriteRegistrySettings(name, MakeSetFocusSettings(u"")));
        EXPECT_FALSE(ReadRegistrySettings(name, settings));
    }
    EXPECT_EQ(QDir(TestEnvironment::TempRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_TRUE(QDir(RuntimeFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
