/*
 * Exercises SafeFileWrite in a data folder below the temp root. It checks how file permissions are
 * kept, that failed writes leave the old content in place and that a symlinked target is handled
 * as TLinkHandling asks. It also checks how the hidden temporaries left by killed saves are
 * removed. The local wrapper converts QString and QByteArray into the UTF-16 path and byte view
 * the real function takes, so tests can pass literals.
 */
#include "ScheduleTestSupport.h"
#include "TestEnvironment.h"
#include "schedule/SafeFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using ScheduleTestSupport::ReadFileBytes;
using ScheduleTestSupport::WriteFileBytes;

namespace {

bool SafeFileWrite(const QString& APath, const QByteArray& ABytes,
                   TLinkHandling ALinks = TLinkHandling::lhWriteThrough)
{
    return ::SafeFileWrite(APath.toStdU16String(), std::string_view(ABytes.constData(), std::size_t(ABytes.size())),
                           ALinks);
}

class SafeSave : public testing::Test {
protected:
    // Fresh per run because TempRoot belongs to the test environment; SetUp creates it before each
    // test.
    QString Folder() const { return TestEnvironment::TempRoot() + QStringLiteral("/data"); }
    QString Path() const { return Folder() + QStringLiteral("/Tickora.ini"); }
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(Folder())); }
    // Nothing but the settings file itself is left in the folder.
    void ExpectNoLeftovers() const
    {
        // Hidden is needed to see the dot-prefixed temporaries a save could leave.
        EXPECT_EQ(QDir(Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("Tickora.ini")});
    }
};

} // namespace

TEST_F(SafeSave, ReplacesTheFileKeepingItsPermissions)
{
    ASSERT_TRUE(SafeFileWrite(Path(), "neu"));
    EXPECT_EQ(ReadFileBytes(Path()), "neu");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(Path()).constData(), &st), 0);
    // Only the permission bits are compared.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "a new settings file is private";

    // Once the file exists, its mode is carried over to the replacement.
    ASSERT_EQ(::chmod(QFile::encodeName(Path()).constData(), 0640), 0);
    ASSERT_TRUE(SafeFileWrite(Path(), "zweiter Inhalt"));
    EXPECT_EQ(ReadFileBytes(Path()), "zweiter Inhalt");
    ASSERT_EQ(::stat(QFile::encodeName(Path()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ExpectNoLeftovers();
}

TEST_F(SafeSave, FailuresAnswerFalseAndKeepTheOldFile)
{
    ASSERT_TRUE(WriteFileBytes(Path(), "alt"));

    // Write-protected, also for a user who could override it.
    ASSERT_EQ(::chmod(QFile::encodeName(Path()).constData(), 0444), 0);
    EXPECT_FALSE(SafeFileWrite(Path(), "neu"));
    EXPECT_EQ(ReadFileBytes(Path()), "alt");
    ASSERT_EQ(::chmod(QFile::encodeName(Path()).constData(), 0644), 0);

    // The disk runs full in the middle of the write: the file size limit stands in for it.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool full = SafeFileWrite(Path(), QByteArray(5000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(full);
    EXPECT_EQ(ReadFileBytes(Path()), "alt");
    ExpectNoLeftovers();

    // A missing folder, a folder as the target and an empty path each answer false.
    EXPECT_FALSE(SafeFileWrite(Folder() + QStringLiteral("/fehlt/Tickora.ini"), "neu"));
    EXPECT_FALSE(SafeFileWrite(Folder(), "ein Ordner"));
    EXPECT_FALSE(SafeFileWrite(QString(), "neu"));
    EXPECT_EQ(ReadFileBytes(Path()), "alt");
}

TEST_F(SafeSave, ALinkIsWrittenThroughOrReplacedAsAsked)
{
    struct Case {
        const char* Name;
        TLinkHandling Links;
        bool TargetExists;
        bool LinkStays;
    };
    // Write-through keeps a link to an existing file and writes into its target; a link leading
    // nowhere, or any link under lhReplaceLink, becomes a regular file.
    const Case cases[] = {
        {"the user's link to a file", TLinkHandling::lhWriteThrough, true, true},
        {"the user's link leading nowhere", TLinkHandling::lhWriteThrough, false, false},
        {"a planted link to a file", TLinkHandling::lhReplaceLink, true, false},
        {"a planted link leading nowhere", TLinkHandling::lhReplaceLink, false, false},
    };
    const QString real = Folder() + QStringLiteral("/echt.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(Path());
        QFile::remove(real);
        if (c.TargetExists) {
            ASSERT_TRUE(WriteFileBytes(real, "alt"));
        }
        // QFile::link makes Path() a symlink pointing at real.
        ASSERT_TRUE(QFile::link(real, Path()));

        ASSERT_TRUE(SafeFileWrite(Path(), "neu", c.Links));

        EXPECT_EQ(QFileInfo(Path()).isSymLink(), c.LinkStays);
        EXPECT_EQ(ReadFileBytes(Path()), "neu");
        if (c.LinkStays) {
            EXPECT_EQ(ReadFileBytes(real), "neu");
        } else if (c.TargetExists) {
            EXPECT_EQ(ReadFileBytes(real), "alt") << "the link's target is left alone";
        } else {
            EXPECT_FALSE(QFileInfo::exists(real)) << "the link's target is not made";
        }
    }
}

TEST_F(SafeSave, TheNextSaveRemovesWhatKilledSavesLeftAndNothingElse)
{
    ASSERT_TRUE(WriteFileBytes(Path(), "alt"));
    // These names fit the leftover pattern: a dot, the file name, a dot and six letters or digits.
    const QStringList leftovers{".Tickora.ini.Ab3dE9", ".Tickora.ini.zzzzzz", ".Tickora.ini.000000"};
    // Names near the pattern, another file's leftovers, and what is no regular file.
    const QStringList others{".Tickora.ini.abc",    ".Tickora.ini.Ab3dE9x",  ".Tickora.ini.ab-dE9",
                             "Tickora.ini.Ab3dE9",  ".Other.ini.Ab3dE9",     ".tickora.ini.Ab3dE9",
                             ".Tickora.ini.Ab3dE9.bak", "Notizen.txt"};
    for (const QString& name : leftovers + others)
        ASSERT_TRUE(WriteFileBytes(Folder() + u'/' + name, "rest"));
    ASSERT_TRUE(QDir(Folder()).mkdir(QStringLiteral(".Tickora.ini.Dir123")));
    ASSERT_TRUE(QFile::link(Folder() + QStringLiteral("/Notizen.txt"), Folder() + QStringLiteral("/.Tickora.ini.Lnk123")));
    // A save running elsewhere holds its temporary file locked: it is no leftover.
    const QString busy = Folder() + QStringLiteral("/.Tickora.ini.Busy12");
    ASSERT_TRUE(WriteFileBytes(busy, "im Gange"));
    // An exclusive flock marks the temporary as belonging to a save in progress, so the cleanup
    // must pass it by.
    const int busyFd = ::open(QFile::encodeName(busy).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(busyFd, 0);
    ASSERT_EQ(::flock(busyFd, LOCK_EX), 0);

    ASSERT_TRUE(SafeFileWrite(Path(), "neu"));
    ::close(busyFd);

    EXPECT_EQ(ReadFileBytes(Path()), "neu");
    QStringList expected = others + QStringList{".Tickora.ini.Dir123", ".Tickora.ini.Lnk123", ".Tickora.ini.Busy12",
                                                "Tickora.ini"};
    expected.sort();
    // System lists entries such as symlinks beside plain files and folders, so nothing escapes the
    // comparison.
    QStringList present = QDir(Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    present.sort();
    EXPECT_EQ(present, expected);
    EXPECT_EQ(ReadFileBytes(Folder() + QStringLiteral("/Notizen.txt")), "rest");
}

TEST_F(SafeSave, SavesKilledHalfWayLeaveNothingBehindAfterTheNextSave)
{
    ASSERT_TRUE(WriteFileBytes(Path(), "alt"));
    // 4 MiB makes each save long enough for the kill to land mid-write.
    const QByteArray big(4 * 1024 * 1024, 'x');
    for (int round = 0; round < 20; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child saves forever and never returns; only the SIGKILL ends it.
        if (child == 0) {
            for (;;)
                SafeFileWrite(Path(), big);
        }
        // Killed while one of its saves is writing.
        const auto saving = [this] {
            return !QDir(Folder()).entryList({QStringLiteral(".Tickora.ini.*")}, QDir::Files | QDir::Hidden).isEmpty();
        };
        // Waits, for at most a million yields, until a temporary shows up, then kills the child
        // while it is writing.
        for (int spin = 0; spin < 1000000 && !saving(); ++spin)
            ::sched_yield();
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    // This one save must clear the temporaries of all twenty killed children.
    ASSERT_TRUE(SafeFileWrite(Path(), "neu"));
    EXPECT_EQ(ReadFileBytes(Path()), "neu");
    ExpectNoLeftovers();
}
