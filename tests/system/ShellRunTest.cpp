/*
 * Tests that ShellRun starts programs with their parameters passed untouched, hands URLs and
 * documents to the desktop, and fails on what it cannot start. OpenTextFile is tested alongside,
 * and QuoteIfSpaced by a table of cases. UrlRecorder takes over the desktop's URL handling for the
 * four schemes while it exists, so each test can count and compare what would have been opened.
 * The program tests run /usr/bin/touch and check the file it leaves behind.
 */
#include "TestEnvironment.h"

#include "system/OpenTextFile.h"
#include "system/ShellRun.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// ShellRun and OpenTextFile take std::u16string, while the paths are built as QString.
std::u16string U(const QString& AText)
{
    return AText.toStdU16String();
}

// Stands in for the desktop: records what would have been opened instead of opening it.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // setUrlHandler is process-wide and calls the slot by its name, so Open must be a slot; hence
    // Q_OBJECT and the moc include at the end.
    UrlRecorder()
    {
        for (const char* scheme : {"file", "mailto", "https", "http"})
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    // Unsetting on destruction keeps one test's recorder from catching a later test's URLs.
    ~UrlRecorder() override
    {
        for (const char* scheme : {"file", "mailto", "https", "http"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    // Filled in call order, so tests can index the calls.
    QList<QUrl> Opened;

public slots:
    void Open(const QUrl& AUrl) { Opened << AUrl; }
};

TEST(QuoteIfSpacedTest, QuotesOnlyTextWithBlanks)
{
    struct Case {
        std::u16string Text, Quoted;
    };
    // Only a space makes text quoted, and a tab does not; inner quotes are doubled only then. For
    // example, a "b" becomes "a ""b""", while say"hi" stays as it is.
    for (const Case& c : {Case{u"", u""}, Case{u"C:\\Windows\\notepad.exe", u"C:\\Windows\\notepad.exe"},
                          Case{u"C:\\Program Files\\x.exe", u"\"C:\\Program Files\\x.exe\""},
                          Case{u"a \"b\"", u"\"a \"\"b\"\"\""}, Case{u"say\"hi\"", u"say\"hi\""},
                          Case{u" ", u"\" \""}, Case{u"tab\there", u"tab\there"}})
        EXPECT_EQ(QuoteIfSpaced(c.Text), c.Quoted);
}

TEST(ShellRunTest, ProgramGetsTheParametersAsOneUninterpretedArgument)
{
    // touch creates a file named exactly as its argument: any splitting or expansion would show.
    const QString touch = QStringLiteral("/usr/bin/touch");
    // The test needs touch at this path; without it the test stops here instead of failing later.
    ASSERT_TRUE(QFileInfo(touch).isExecutable());
    // The working folder has a space in its name, so ShellRun must not split it either.
    const QString folder = TestEnvironment::TempRoot() + "/work dir";
    ASSERT_TRUE(QDir().mkpath(folder));
    // Spaces, a semicolon, $HOME, backticks, quotes, a glob star and %1 would each change the file
    // name if a shell or an argument splitter saw them.
    const QString name = QStringLiteral("a b;$HOME `id` 'q' * %1.cfg");

    ASSERT_TRUE(ShellRun(0, U(touch), U(name), U(folder), u"open", TShowCommand::scNormal));
    // The program runs on its own, so the check polls for up to 10000 ms.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(folder + "/" + name), 10000);
    // Exactly one entry shows the name reached touch as a single argument.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({name}));
}

TEST(ShellRunTest, BareProgramNameIsFoundAlongPath)
{
    const QString folder = TestEnvironment::TempRoot();
    // An empty verb is accepted as well.
    ASSERT_TRUE(ShellRun(0, u"touch", u"Tickora.cfg", U(folder), u"", TShowCommand::scNormal));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(folder + "/Tickora.cfg"), 10000);
}

TEST(ShellRunTest, UrlsAndDocumentsGoToTheDesktop)
{
    UrlRecorder desktop;
    const QString document = TestEnvironment::TempRoot() + "/Hilfe Text.txt";
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // Only the address counts as the path; the query after ? is not part of it.
    EXPECT_TRUE(ShellRun(0, u"mailto:info@example.org?subject=Tickora V1.01", u"", u"", u"open", TShowCommand::scNormal));
    EXPECT_TRUE(ShellRun(0, u"https://example.org/spenden.htm", u"", u"", u"open", TShowCommand::scNormal));
    EXPECT_TRUE(ShellRun(0, U(document), u"", u"", u"open", TShowCommand::scNormal));
    // Exactly three calls means each ShellRun reached the handler once.
    ASSERT_EQ(desktop.Opened.size(), 3);
    EXPECT_EQ(desktop.Opened[0].scheme(), "mailto");
    EXPECT_EQ(desktop.Opened[0].path(), "info@example.org");
    EXPECT_EQ(desktop.Opened[1], QUrl("https://example.org/spenden.htm"));
    EXPECT_EQ(desktop.Opened[2], QUrl::fromLocalFile(document));
}

TEST(ShellRunTest, UnknownFilesAndVerbsStartNothing)
{
    UrlRecorder desktop;
    // An empty name, a missing file, an unknown program and a verb other than open on a URL all
    // answer false.
    EXPECT_FALSE(ShellRun(0, u"", u"", u"", u"open", TShowCommand::scNormal));
    EXPECT_FALSE(ShellRun(0, U(TestEnvironment::TempRoot() + "/fehlt.txt"), u"", u"", u"open", TShowCommand::scNormal));
    EXPECT_FALSE(ShellRun(0, u"kein-solches-programm-xyz", u"", u"", u"open", TShowCommand::scNormal));
    EXPECT_FALSE(ShellRun(0, u"https://example.org", u"", u"", u"print", TShowCommand::scNormal));
    // None of those failures reached the desktop.
    EXPECT_TRUE(desktop.Opened.isEmpty());
}

TEST(OpenTextFileTest, ExistingFileOpensInTheDefaultApplication)
{
    UrlRecorder desktop;
    const QString text = TestEnvironment::TempRoot() + "/Tickora-Hilfe.txt";
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    EXPECT_TRUE(OpenTextFile(U(text)));
    // The file goes to the desktop as a file URL, once.
    EXPECT_EQ(desktop.Opened, QList<QUrl>({QUrl::fromLocalFile(text)}));
}

TEST(OpenTextFileTest, MissingFileOrFolderDoesNothing)
{
    UrlRecorder desktop;
    // A missing file, a folder and an empty path all answer false without opening anything.
    EXPECT_FALSE(OpenTextFile(U(TestEnvironment::TempRoot() + "/History.txt")));
    EXPECT_FALSE(OpenTextFile(U(TestEnvironment::TempRoot())));
    EXPECT_FALSE(OpenTextFile(u""));
    EXPECT_TRUE(desktop.Opened.isEmpty());
}

} // namespace

#include "ShellRunTest.moc"
