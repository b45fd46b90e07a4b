/*
 * Tests for THelpCommands: opening help texts by tag and language, opening the maker's addresses,
 * the info box, and starting the updater after a configuration file is written into the folder
 * TMPDIR names. The fixture builds a program folder and a temp folder under
 * TestEnvironment::TempRoot, points TMPDIR at the temp folder and records message boxes instead of
 * showing them. Help() builds a fresh THelpCommands on each call, with a wait callback that
 * records each wait instead of sleeping. UrlRecorder takes over the desktop's URL handling, and
 * InEnglish switches translator and UI locale for as long as it lives.
 */
#include "TestEnvironment.h"

#include "mainwindow/HelpCommands.h"

#include "common/MessageBoxes.h"
#include "common/UiLanguage.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QTest>
#include <QTranslator>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <unistd.h>

namespace {

// Stands in for the desktop: records what would have been opened instead of opening it.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    UrlRecorder()
    {
        // QDesktopServices invokes the handler's slot by the name "Open", so that slot must keep
        // this name and its QUrl parameter.
        for (const char* scheme : kSchemes)
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~UrlRecorder() override
    {
        // Unregistering in the destructor keeps later tests from having URLs sent to a destroyed
        // object.
        for (const char* scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> Opened;

public slots:
    void Open(const QUrl& AUrl) { Opened << AUrl; }

private:
    static constexpr const char* kSchemes[] = {"file", "mailto", "https", "http"};
};

struct Message {
    TMessageKind Kind;
    QString Text;
};

// An empty array when the file cannot be opened, so a missing file compares equal to empty
// content.
QByteArray ReadAll(const QString& APath)
{
    QFile file(APath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& APath, const QByteArray& ABytes)
{
    QFile file(APath);
    // True only if the file opens and every byte is written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(ABytes) == ABytes.size();
}

// A program folder and a temporary folder of the test's own; the message boxes and the retry waits
// are recorded instead of shown and slept.
class HelpCommandsTest : public testing::Test {
protected:
    void SetUp() override
    {
        FProgramFolder = TestEnvironment::TempRoot() + "/program";
        FTempFolder = TestEnvironment::TempRoot() + "/tmp";
        ASSERT_TRUE(QDir().mkpath(FProgramFolder));
        ASSERT_TRUE(QDir().mkpath(FTempFolder));
        // The old value and whether it was set at all are both kept, so TearDown can tell an unset
        // TMPDIR from an empty one and restore either.
        FOldTmpDir = qgetenv("TMPDIR");
        FHadTmpDir = qEnvironmentVariableIsSet("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(FTempFolder));
        // Every message box is answered with maOk and stored with its kind, so tests can check
        // count, kind and text.
        SetMessageHandler([this](TMessageKind AKind, const QString& AText) {
            Messages.push_back({AKind, AText});
            return TMessageAnswer::maOk;
        });
    }

    void TearDown() override
    {
        if (FHadTmpDir)
            qputenv("TMPDIR", FOldTmpDir);
        else
            qunsetenv("TMPDIR");
    }

    // Every shown test expects the configuration file under this name in the folder TMPDIR points
    // to.
    QString ConfigPath() const { return FTempFolder + "/Tickora.cfg"; }

    // The commands against the test's program folder and maker's settings, recording the waits.
    THelpCommands Help()
    {
        // OnWait receives the number of waits so far, e.g. 2 on the second wait, so a test can
        // change the folder between attempts.
        return THelpCommands(FProgramFolder, FMaker, [this](int AMs) {
            Waits << AMs;
            if (OnWait)
                OnWait(Waits.size());
        });
    }

    // An updater that writes its arguments and its working folder beside itself, so the test sees
    // what the real start handed over.
    QString InstallRecordingUpdater()
    {
        const QString updater = FProgramFolder + "/Nachschub";
        // The script writes the argument count, then each argument on its own line, into a ".part"
        // file and moves it into place. The result file therefore appears only complete, and tests
        // poll for its existence.
        const QByteArray script = "#!/bin/sh\n"
                                  "out=\"$(dirname \"$0\")/updater-run.txt\"\n"
                                  "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"$out.part\"\n"
                                  "mv \"$out.part\" \"$out\"\n";
        EXPECT_TRUE(WriteFile(updater, script));
        // Only the owner may run it, which is enough for UpdaterExists and for starting it.
        QFile::setPermissions(updater, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return FProgramFolder + "/updater-run.txt";
    }

    static TFont Font(const QString& AFamily, int APointSize)
    {
        TFont font;
        font.Font.setFamily(AFamily);
        font.Font.setPointSize(APointSize);
        return font;
    }

    QString FProgramFolder;
    // Tests overwrite this with five fields in this order: mail, homepage, donation page, rights
    // line, contact line. Help() is called after each change, so it is built with the current
    // values.
    TMakerSettings FMaker = BuiltMakerSettings();
    QString FTempFolder;
    QByteArray FOldTmpDir;
    bool FHadTmpDir = false;
    QList<int> Waits;
    std::function<void(int)> OnWait;
    std::vector<Message> Messages;
};

// Five CRLF-ended lines in UTF-8: the fixed program line, the caption, this test program's path,
// "Tickora" and the font line, e.g. "12 Tahoma" as point size then family.
QByteArray ExpectedConfig(const QString& ACaption, const QString& AFontLine)
{
    return (QStringLiteral("Tickora V1.01\r\n") + ACaption + "\r\n" + QCoreApplication::applicationFilePath()
            + "\r\nTickora\r\n" + AFontLine + "\r\n")
        .toUtf8();
}

TEST_F(HelpCommandsTest, EachTagFindsAndOpensItsOwnHelpText)
{
    struct Case {
        int Tag;
        const char* File;
    };
    // Tags 0, 2 and 7, besides HelpTagHistory, are all expected to open History.txt.
    const Case cases[] = {{HelpTagHilfe, "Tickora-Hilfe.txt"},
                          {HelpTagKurztasten, "Kurztasten.txt"},
                          {HelpTagHistory, "History.txt"},
                          {0, "History.txt"},
                          {2, "History.txt"},
                          {7, "History.txt"}};
    UrlRecorder desktop;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Tag);
        const QString path = FProgramFolder + "/" + c.File;
        QFile::remove(path);
        // With the file removed, the tag must report no help text and open nothing; once the file
        // is written, it must open exactly once, as a file URL.
        EXPECT_FALSE(Help().HelpTextExists(c.Tag));
        Help().OpenHelpText(c.Tag);
        EXPECT_TRUE(desktop.Opened.isEmpty()) << "a missing help text does nothing";

        ASSERT_TRUE(WriteFile(path, "Hilfe\n"));
        EXPECT_TRUE(Help().HelpTextExists(c.Tag));
        Help().OpenHelpText(c.Tag);
        ASSERT_EQ(desktop.Opened.size(), 1);
        EXPECT_EQ(desktop.Opened.front(), QUrl::fromLocalFile(path));
        desktop.Opened.clear();
        QFile::remove(path);
    }
}

// The program in English, with its translation installed, for as long as the object lives.
class InEnglish {
public:
    InEnglish()
    {
        // Loaded is true only if the translation is found in "translations" beside the test
        // program and also installs.
        Loaded = FTranslator.load(QStringLiteral("tickora_en"), QCoreApplication::applicationDirPath() + "/translations")
              && QCoreApplication::installTranslator(&FTranslator);
        SetUiLocale(TUiLocale{QStringLiteral("en"), QStringLiteral("en_US")});
    }
    ~InEnglish()
    {
        QCoreApplication::removeTranslator(&FTranslator);
        // A default TUiLocale sets the locale back for the tests that follow.
        SetUiLocale(TUiLocale{});
    }
    bool Loaded = false;

private:
    QTranslator FTranslator;
};

// In English each text opens in English where it is there, else in German; in German always the
// German one, even with an English one beside it.
TEST_F(HelpCommandsTest, EachHelpTextOpensInTheProgramsLanguageElseInGerman)
{
    struct Case {
        bool English;
        int Tag;
        std::vector<const char*> Present;
        const char* Opened; // nullptr: nothing to open
    };
    // In English a ".en.txt" is preferred and the plain name is the fallback; a ".de.txt" or
    // another tag's file does not count. In German only the plain name counts.
    const Case cases[] = {
        {true, HelpTagHilfe, {"Tickora-Hilfe.txt", "Tickora-Hilfe.en.txt"}, "Tickora-Hilfe.en.txt"},
        {true, HelpTagKurztasten, {"Kurztasten.txt", "Kurztasten.en.txt"}, "Kurztasten.en.txt"},
        {true, HelpTagKurztasten, {"Kurztasten.en.txt"}, "Kurztasten.en.txt"},
        {true, HelpTagHilfe, {"Tickora-Hilfe.txt"}, "Tickora-Hilfe.txt"},
        {true, HelpTagHistory, {"History.txt"}, "History.txt"},
        {true, HelpTagHilfe, {"Kurztasten.en.txt", "Tickora-Hilfe.de.txt"}, nullptr},
        {false, HelpTagHilfe, {"Tickora-Hilfe.txt", "Tickora-Hilfe.en.txt"}, "Tickora-Hilfe.txt"},
        {false, HelpTagKurztasten, {"Kurztasten.en.txt"}, nullptr},
    };
    UrlRecorder desktop;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.English ? "English, " : "German, ") << c.Tag << ", opens "
                                        << (c.Opened ? c.Opened : "nothing"));
        // Each case starts from an empty program folder, so files from earlier cases cannot decide
        // the result.
        ASSERT_TRUE(QDir(FProgramFolder).removeRecursively() && QDir().mkpath(FProgramFolder));
        for (const char* file : c.Present)
            ASSERT_TRUE(WriteFile(FProgramFolder + "/" + file, "Help\n"));
        // The optional object ends the English mode at the end of each iteration, also on
        // continue, when its destructor runs.
        std::optional<InEnglish> english;
        if (c.English)
            english.emplace();
        // Whether a help text exists must agree with whether one opens.
        EXPECT_EQ(Help().HelpTextExists(c.Tag), c.Opened != nullptr);
        Help().OpenHelpText(c.Tag);
        if (!c.Opened) {
            EXPECT_TRUE(desktop.Opened.isEmpty());
            continue;
        }
        ASSERT_EQ(desktop.Opened.size(), 1);
        EXPECT_EQ(desktop.Opened.front(), QUrl::fromLocalFile(FProgramFolder + "/" + c.Opened));
        desktop.Opened.clear();
    }
}

// The texts the commands show are English in English; the maker's own lines are as they are set.
TEST_F(HelpCommandsTest, TheInfoBoxAndTheUpdateErrorAreEnglishInEnglish)
{
    InEnglish english;
    ASSERT_TRUE(english.Loaded) << "the translation lies beside the tests";
    // With the rights line set and the contact line empty, the info box has three lines.
    FMaker.RightsLine = "(c) Beispiel";
    FMaker.ContactLine.clear();
    Help().ShowInfoBox();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text.toStdString(), "Tickora V1.01\nThis program plays sounds at set times.\n(c) Beispiel");

    // A folder at the configuration's path makes the write fail, so the translated error box
    // appears.
    ASSERT_TRUE(QDir().mkpath(ConfigPath())) << "a folder in the way: the file cannot be written";
    Help().StartUpdater(nullptr, "Tickora V1.01", Font("Sans", 12));
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[1].Kind, TMessageKind::mkError);
    EXPECT_EQ(Messages[1].Text.toStdString(),
              ("An error occurred while updating.\r\nThe file \"" + ConfigPath() + "\" could not be saved.").toStdString());
}

TEST_F(HelpCommandsTest, AFolderNamedLikeAHelpTextIsNoHelpText)
{
    // A folder with a help text's name does not count as a help text.
    ASSERT_TRUE(QDir().mkpath(FProgramFolder + "/Kurztasten.txt"));
    EXPECT_FALSE(Help().HelpTextExists(HelpTagKurztasten));
}

TEST_F(HelpCommandsTest, UpdaterCountsOnlyAsAProgramFileBesideTheProgram)
{
    EXPECT_FALSE(Help().UpdaterExists());
    const QString updater = FProgramFolder + "/Nachschub";
    ASSERT_TRUE(WriteFile(updater, "#!/bin/sh\n"));
    // Without the execute bit the file does not count as an updater; it counts once ExeOwner is
    // set, and a folder under the same name does not count.
    QFile::setPermissions(updater, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(Help().UpdaterExists()) << "a file that cannot run is no updater";
    QFile::setPermissions(updater, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(Help().UpdaterExists());
    ASSERT_TRUE(QFile::remove(updater));
    ASSERT_TRUE(QDir().mkpath(updater));
    EXPECT_FALSE(Help().UpdaterExists()) << "a folder is no updater";
}

TEST_F(HelpCommandsTest, EmptyMakerAddressesDisableTheirItemsAndOpenNothing)
{
    // The homepage is two spaces and still counts as unset, as do the empty mail and donation
    // fields.
    FMaker = {"", "  ", "", "", ""};
    UrlRecorder desktop;
    for (int tag : {MakerTagMail, MakerTagHomepage, MakerTagSpenden}) {
        EXPECT_FALSE(Help().MakerAddressSet(tag)) << tag;
        // Opening an unset address with a null owner must open nothing and show no box.
        Help().OpenMakerAddress(nullptr, tag);
    }
    EXPECT_TRUE(desktop.Opened.isEmpty());
}

TEST_F(HelpCommandsTest, MakerAddressesOpenInTheDefaultProgramsEachWhereItsSettingIs)
{
    FMaker = {"autor@example.org", "https://example.org/", "example.org/spenden.htm", "", ""};
    UrlRecorder desktop;
    QWidget owner;
    for (int tag : {MakerTagMail, MakerTagHomepage, MakerTagSpenden}) {
        EXPECT_TRUE(Help().MakerAddressSet(tag)) << tag;
        Help().OpenMakerAddress(&owner, tag);
    }
    ASSERT_EQ(desktop.Opened.size(), 3);
    const QUrl mail = desktop.Opened[0];
    EXPECT_EQ(mail.scheme(), "mailto");
    EXPECT_EQ(mail.path(), "autor@example.org");
    // The mail is opened with the program line as its subject.
    EXPECT_EQ(QUrlQuery(mail).queryItemValue("subject", QUrl::FullyDecoded), "Tickora V1.01");
    EXPECT_EQ(desktop.Opened[1], QUrl("https://example.org/"));
    // Without a scheme the address is still a web page, never a program name.
    EXPECT_EQ(desktop.Opened[2], QUrl("https://example.org/spenden.htm"));

    // Only the one setting that is empty disables its item.
    FMaker = {"", "https://example.org/", "https://example.org/spenden.htm", "", ""};
    EXPECT_FALSE(Help().MakerAddressSet(MakerTagMail));
    EXPECT_TRUE(Help().MakerAddressSet(MakerTagHomepage));
    EXPECT_TRUE(Help().MakerAddressSet(MakerTagSpenden));
}

TEST_F(HelpCommandsTest, InfoBoxNamesTheProgramAndTheMakersLinesThatAreSet)
{
    // The first call runs with BuiltMakerSettings, which in this build add no lines; the second
    // adds the rights and contact lines in that order.
    Help().ShowInfoBox();
    FMaker = {"", "", "", "© 2026 Beispiel", "Kontakt: autor@example.org"};
    Help().ShowInfoBox();
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[0].Kind, TMessageKind::mkInformation);
    EXPECT_EQ(Messages[0].Text, "Tickora V1.01\nDieses Programm spielt Sounds zu einer festgelegten Zeit ab.");
    EXPECT_EQ(Messages[1].Text, "Tickora V1.01\nDieses Programm spielt Sounds zu einer festgelegten Zeit ab.\n"
                                "© 2026 Beispiel\nKontakt: autor@example.org");
}

TEST_F(HelpCommandsTest, UpdaterGetsTheFiveLinesAndOnlyTheBareFileName)
{
    const QString run = InstallRecordingUpdater();
    // The updater starts with a null owner, and the recording script is expected to receive a
    // single argument, the configuration's bare file name with no folder.
    Help().StartUpdater(nullptr, "Tickora V1.01", Font("Tahoma", 12));

    EXPECT_EQ(ReadAll(ConfigPath()), ExpectedConfig("Tickora V1.01", "12 Tahoma"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(run), 10000);
    EXPECT_EQ(ReadAll(run), "1\nTickora.cfg\n");
    EXPECT_TRUE(Messages.empty());
    // A first attempt that succeeds waits not at all and shows no message.
    EXPECT_TRUE(Waits.isEmpty());
    // Nothing else is left in the shared folder.
    EXPECT_EQ(QDir(FTempFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"Tickora.cfg"}));
}

TEST_F(HelpCommandsTest, ConfigurationIsWrittenInUtf8WithTheCaptionAndFontOfTheMoment)
{
    // The en dash and the umlaut must come out as UTF-8 bytes in the caption line.
    Help().StartUpdater(nullptr, "Tickora V1.01 – Änderung", Font("DejaVu Sans Mono", 9));
    EXPECT_EQ(ReadAll(ConfigPath()), ExpectedConfig("Tickora V1.01 – Änderung", "9 DejaVu Sans Mono"));
}

TEST_F(HelpCommandsTest, StaleReadOnlyConfigurationIsReplaced)
{
    ASSERT_TRUE(WriteFile(ConfigPath(), "alt\r\nalt\r\nalt\r\nalt\r\nalt\r\nalt\r\n"));
    // A read-only file, left from an earlier start, does not stop the new configuration from being
    // written, and no error is shown.
    ASSERT_TRUE(QFile::setPermissions(ConfigPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    Help().StartUpdater(nullptr, "Tickora V1.01", Font("Tahoma", 12));

    EXPECT_EQ(ReadAll(ConfigPath()), ExpectedConfig("Tickora V1.01", "12 Tahoma"));
    EXPECT_TRUE(Messages.empty());
}

TEST_F(HelpCommandsTest, PlantedSymbolicLinkIsReplacedNeverFollowed)
{
    struct Case {
        const char* Name;
        bool TargetExists;
    };
    for (const Case& c : {Case{"existing target", true}, Case{"dangling link", false}}) {
        SCOPED_TRACE(c.Name);
        const QString victim = TestEnvironment::TempRoot() + "/victim.txt";
        QFile::remove(victim);
        QFile::remove(ConfigPath());
        if (c.TargetExists) {
            ASSERT_TRUE(WriteFile(victim, "keep me"));
        }
        // A symbolic link at the configuration's path, pointing at an existing file or at nothing.
        ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(), QFile::encodeName(ConfigPath()).constData()), 0);

        Help().StartUpdater(nullptr, "Tickora V1.01", Font("Tahoma", 12));

        const QFileInfo config(ConfigPath());
        // Afterwards the path is a plain file, the existing target keeps its text and a dangling
        // link's target is not created.
        EXPECT_FALSE(config.isSymLink());
        EXPECT_TRUE(config.isFile());
        EXPECT_EQ(ReadAll(ConfigPath()), ExpectedConfig("Tickora V1.01", "12 Tahoma"));
        if (c.TargetExists) {
            EXPECT_EQ(ReadAll(victim), "keep me");
        } else {
            EXPECT_FALSE(QFileInfo::exists(victim)) << "the link's target must not be created";
        }
        EXPECT_TRUE(Messages.empty());
    }
}

// What an earlier start left when it was killed half-way goes; in the shared folder nothing is
// followed or touched that only looks like it.
TEST_F(HelpCommandsTest, LeftoversOfAKilledWriteAreRemovedAndPlantedLookalikesLeftAlone)
{
    const QString victim = TestEnvironment::TempRoot() + "/victim.txt";
    ASSERT_TRUE(WriteFile(victim, "keep me"));
    // A regular file named ".Tickora.cfg." plus six characters is expected to be removed; a link
    // with the same pattern and another program's file are expected to stay.
    ASSERT_TRUE(WriteFile(FTempFolder + "/.Tickora.cfg.Ab3dE9", "half"));
    ASSERT_TRUE(QFile::link(victim, FTempFolder + "/.Tickora.cfg.Lnk123"));
    ASSERT_TRUE(WriteFile(FTempFolder + "/.Other.cfg.Ab3dE9", "someone else's"));

    Help().StartUpdater(nullptr, "Tickora V1.01", Font("Tahoma", 12));

    EXPECT_EQ(ReadAll(ConfigPath()), ExpectedConfig("Tickora V1.01", "12 Tahoma"));
    // QDir::System is added so that special entries such as links are listed too.
    QStringList left = QDir(FTempFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    left.sort();
    EXPECT_EQ(left, QStringList({".Other.cfg.Ab3dE9", ".Tickora.cfg.Lnk123", "Tickora.cfg"}));
    EXPECT_EQ(ReadAll(victim), "keep me");
}

TEST_F(HelpCommandsTest, UnwritableConfigurationGivesUpAfterFiveAttemptsWithTheErrorBox)
{
    // A folder in the file's place cannot be replaced by a file, not even by root.
    ASSERT_TRUE(QDir().mkpath(ConfigPath() + "/inside"));
    const QString run = InstallRecordingUpdater();

    Help().StartUpdater(nullptr, "Tickora V1.01", Font("Tahoma", 12));

    // Five attempts with a 250 ms wait between each, four waits in all, then a single error box in
    // German.
    EXPECT_EQ(Waits, QList<int>({250, 250, 250, 250}));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Kind, TMessageKind::mkError);
    EXPECT_EQ(Messages[0].Text, "Es ist ein Fehler beim Aktualisieren aufgetreten!\r\nDie Datei \"" + ConfigPath()
                                    + "\" konnte nicht gespeichert werden.");
    EXPECT_TRUE(QFileInfo(ConfigPath()).isDir());
    // No temporary file is left behind, and the updater was not started.
    EXPECT_EQ(QDir(FTempFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"Tickora.cfg"}));
    // Processing events gives any started process a chance to run before the test checks that
    // nothing ran.
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFileInfo::exists(run));
}

TEST_F(HelpCommandsTest, AFailedAttemptIsRetriedAfterTheWait)
{
    ASSERT_TRUE(QDir().mkpath(ConfigPath()));
    // The folder goes during the second wait, so the third attempt succeeds after two waits and no
    // box appears.
    OnWait = [this](int AWaitCount) {
        if (AWaitCount == 2)
            QDir(ConfigPath()).removeRecursively();
    };
    const QString run = InstallRecordingUpdater();

    Help().StartUpdater(nullptr, "Tickora V1.01", Font("Tahoma", 12));

    EXPECT_EQ(Waits, QList<int>({250, 250}));
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(ReadAll(ConfigPath()), ExpectedConfig("Tickora V1.01", "12 Tahoma"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(run), 10000);
}

} // namespace

#include "HelpCommandsTest.moc"
