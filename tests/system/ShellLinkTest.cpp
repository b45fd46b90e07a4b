/*
 * Tests that CreateShortcut writes an autostart desktop entry which reads back through
 * DesktopEntryReader exactly as intended: the Exec line yields the program and its arguments
 * unchanged, and Path and Comment unescape to the given folder and description. The entry file is
 * always named by EntryFile under the test's temporary root, and U converts Qt strings into the
 * UTF-16 strings the shortcut functions take. Further tests cover the link's extension, failing
 * input and how a shortcut becomes a hot key.
 */
#include "DesktopEntryReader.h"
#include "TestEnvironment.h"

#include "system/ShellLink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

std::u16string U(const QString& AText)
{
    return AText.toStdU16String();
}

QString EntryFile()
{
    return TestEnvironment::TempRoot() + QStringLiteral("/config/autostart/tickora.desktop");
}

// Program folders whose names the launcher would otherwise split, expand or interpret.
struct FolderCase {
    const char* Name;
    const char16_t* Folder;
};

void PrintTo(const FolderCase& ACase, std::ostream* AStream)
{
    *AStream << ACase.Name;
}

// Each case puts the program inside a folder named by FolderCase, so the folder name appears in
// both Exec and Path.
class ExecLineTest : public testing::TestWithParam<FolderCase> {};

TEST_P(ExecLineTest, StartsExactlyTheProgramWithTheOneArgument)
{
    const QString folder = TestEnvironment::TempRoot() + QString::fromStdU16String(GetParam().Folder);
    const QString program = folder + QStringLiteral("/tickora");
    ASSERT_TRUE(CreateShortcut(U(EntryFile()), U(program), u"/systemstartup", u"", u"", 0, TShowCommand::scNormal));

    // An empty optional means the Exec line could not be read under the Desktop Entry rules, so
    // the assertion stops the case before its arguments are compared.
    const auto arguments = DesktopEntryReader::ExecArguments(EntryFile());
    ASSERT_TRUE(arguments.has_value()) << "Exec line breaks the Desktop Entry rules";
    // The folder must come back as part of one argument, whatever blanks, quotes or field codes it
    // holds, and the one argument must stay whole.
    EXPECT_EQ(*arguments, QStringList({program, QStringLiteral("/systemstartup")}));

    const auto group = DesktopEntryReader::ReadGroup(EntryFile());
    // Path is stored escaped, so it is compared only after UnescapeValue.
    EXPECT_EQ(DesktopEntryReader::UnescapeValue(group.value("Path")), folder);
    EXPECT_EQ(group.value("Type"), "Application");
    EXPECT_EQ(group.value("Name"), "Tickora");
}

INSTANTIATE_TEST_SUITE_P(Paths, ExecLineTest,
    testing::Values(FolderCase{"Plain", u"/plain"}, FolderCase{"Blank", u"/Tickora Programm"},
                    FolderCase{"DoubleQuotes", u"/say \"hi\""}, FolderCase{"Dollar", u"/$HOME"},
                    FolderCase{"Percent", u"/100%"}, FolderCase{"FieldCode", u"/%f"},
                    FolderCase{"Backslash", u"/back\\slash"}, FolderCase{"TwoBackslashes", u"/back\\\\two"},
                    FolderCase{"SingleQuote", u"/it's"}, FolderCase{"Backticks", u"/`id`"},
                    FolderCase{"ShellOperators", u"/a;b&c|d"}, FolderCase{"Tab", u"/tab\there"},
                    FolderCase{"LineBreak", u"/line\nbreak"}, FolderCase{"Umlauts", u"/uml\u00e4ut \u00df"},
                    FolderCase{"TrailingBlank", u"/trailing "}, FolderCase{"Wildcards", u"/*?~#()<>"}),
    [](const testing::TestParamInfo<FolderCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST(ShellLinkTest, ArgumentsStayOneArgumentAndDescriptionIsTheComment)
{
    const QString program = TestEnvironment::TempRoot() + "/bin/tickora";
    // Blanks and "$x" in the arguments must still reach the program as one argument, neither split
    // nor expanded; the hot key and window state are passed along but not checked here.
    ASSERT_TRUE(CreateShortcut(U(EntryFile()), U(program), u"a b $x", u"Startet Tickora", u"/srv/work dir",
                               scCtrl | 'T', TShowCommand::scMinimized));
    EXPECT_EQ(DesktopEntryReader::ExecArguments(EntryFile()), QStringList({program, "a b $x"}));
    const auto group = DesktopEntryReader::ReadGroup(EntryFile());
    EXPECT_EQ(DesktopEntryReader::UnescapeValue(group.value("Comment")), "Startet Tickora");
    EXPECT_EQ(DesktopEntryReader::UnescapeValue(group.value("Path")), "/srv/work dir");
}

TEST(ShellLinkTest, EmptyArgumentsStartTheProgramAlone)
{
    const QString program = TestEnvironment::TempRoot() + "/bin/tickora";
    ASSERT_TRUE(CreateShortcut(U(EntryFile()), U(program), u"", u"", u"", 0, TShowCommand::scNormal));
    EXPECT_EQ(DesktopEntryReader::ExecArguments(EntryFile()), QStringList({program}));
    // An empty description writes no Comment key at all, not an empty one.
    EXPECT_FALSE(DesktopEntryReader::ReadGroup(EntryFile()).contains("Comment"));
}

TEST(ShellLinkTest, ExtensionIsAppendedOnlyWhenMissing)
{
    const QString program = TestEnvironment::TempRoot() + "/bin/tickora";
    const QString bare = TestEnvironment::TempRoot() + "/links/tickora";
    // A name without an extension is written with ".desktop" added, and nothing is created under
    // the bare name.
    ASSERT_TRUE(CreateShortcut(U(bare), U(program), u"/systemstartup", u"", u"", 0, TShowCommand::scNormal));
    EXPECT_TRUE(QFileInfo::exists(bare + ".desktop"));
    EXPECT_FALSE(QFileInfo::exists(bare));

    struct Case {
        std::u16string Link, Expected;
    };
    // Only the last path part counts: "/a.desktop/x" still gets ".desktop", while ".DESKTOP" in
    // capitals is kept as it is and ".lnk" is treated as a missing extension.
    for (const Case& c : {Case{u"/a/tickora", u"/a/tickora.desktop"}, Case{u"/a/tickora.desktop", u"/a/tickora.desktop"},
                          Case{u"/a/tickora.DESKTOP", u"/a/tickora.DESKTOP"}, Case{u"/a.desktop/x", u"/a.desktop/x.desktop"},
                          Case{u"/a/tickora.lnk", u"/a/tickora.lnk.desktop"}})
        EXPECT_EQ(EnsureLnkExtension(c.Link), c.Expected);
}

TEST(ShellLinkTest, MissingNamesOrAnUnwritablePlaceFail)
{
    const std::u16string program = U(TestEnvironment::TempRoot() + "/bin/tickora");
    // An empty link name or an empty program fails without leaving an entry behind.
    EXPECT_FALSE(CreateShortcut(u"", program, u"/systemstartup", u"", u"", 0, TShowCommand::scNormal));
    EXPECT_FALSE(CreateShortcut(U(EntryFile()), u"", u"/systemstartup", u"", u"", 0, TShowCommand::scNormal));
    EXPECT_FALSE(QFileInfo::exists(EntryFile()));

    // A file where the folder should be: no entry can be written there, whoever runs the test.
    const QString blocker = TestEnvironment::TempRoot() + "/blocker";
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(CreateShortcut(U(blocker + "/tickora.desktop"), program, u"/systemstartup", u"", u"", 0,
                                TShowCommand::scNormal));
}

TEST(ShellLinkTest, HotKeyMovesModifiersIntoTheHighByte)
{
    struct Case {
        TShortCut ShortCut;
        std::uint16_t HotKey;
    };
    // The key code stays in the low byte and the modifiers land in the high byte: Shift gives
    // 0x01, Ctrl 0x02 and Alt 0x04. For example, Shift with 'A' (0x41) gives 0x0141, and all three
    // modifiers with 'K' give 0x074B.
    for (const Case& c : {Case{0, 0}, Case{'A', 0x0041}, Case{TShortCut(scShift | 'A'), 0x0141},
                          Case{TShortCut(scCtrl | 0x70), 0x0270}, Case{TShortCut(scAlt | 'Z'), 0x045A},
                          Case{TShortCut(scShift | scCtrl | scAlt | 'K'), 0x074B}})
        EXPECT_EQ(ShortCutToHotKey(c.ShortCut), c.HotKey) << c.ShortCut;
}

} // namespace
