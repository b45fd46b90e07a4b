/*
 * Tests FindTextEditors, which finds the paths of Notepad and WordPad. It asks three things of its
 * caller: a lookup of environment variables, a program-files folder and a test for whether a file
 * exists. FakeMachine answers all three from its map and set, so the expected paths come only from
 * the test's data. The tests check the search order: the standard places come before the folders
 * of the path variable. Relative, drive-relative and empty entries are never searched. A miss
 * leaves an empty path. SplitFolderList and EditorWindowTitles are checked on their own.
 */
#include "system/OpenTextFile.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace TextEditors;

// A Windows machine made of an environment and a set of existing files.
struct FakeMachine {
    // A name that is not in the map answers an empty string, as an unset variable would.
    std::map<std::u16string, std::u16string> Environment;
    // Paths are compared exactly, so a file counts only under the spelling the finder probes.
    std::set<std::u16string> Files;

    // With the default empty program-files folder, the entries below that folder are not searched
    // (see the last check of FallbackListsInTheirOrder).
    TEditors Find(const std::u16string& AProgramFilesDir = u"") const
    {
        return FindTextEditors(
            [this](const std::u16string& AName) {
                const auto it = Environment.find(AName);
                return it == Environment.end() ? std::u16string() : it->second;
            },
            AProgramFilesDir, [this](const std::u16string& APath) { return Files.count(APath) > 0; });
    }
};

// Both editors also exist in C:\Tools, which is on the path. The System32 notepad and the
// Accessories wordpad under ProgramFiles still win.
TEST(EditorSearchTest, StandardPlacesComeFirst)
{
    FakeMachine machine;
    machine.Environment = {{u"SystemRoot", u"C:\\Windows"}, {u"ProgramFiles", u"C:\\Program Files"},
                           {u"path", u"C:\\Tools;C:\\Windows"}};
    machine.Files = {u"C:\\Windows\\System32\\notepad.exe", u"C:\\Tools\\notepad.exe", u"C:\\Tools\\WordPad.exe",
                     u"C:\\Program Files\\Windows NT\\Accessories\\wordpad.exe"};
    const TEditors editors = machine.Find();
    EXPECT_EQ(editors.Notepad, u"C:\\Windows\\System32\\notepad.exe");
    EXPECT_EQ(editors.WordPad, u"C:\\Program Files\\Windows NT\\Accessories\\wordpad.exe");
}

TEST(EditorSearchTest, FallbackListsInTheirOrder)
{
    FakeMachine machine;
    // Traced: the path ";relative;C:\Tools;D:;C:\More\" yields C:\More\notepad.exe. The files
    // "relative\notepad.exe" and "D:notepad.exe" exist, but their entries are skipped. For
    // WordPad, the fixed "Program Files (x86)" location beats C:\Tools\WordPad.exe.
    machine.Environment = {{u"SystemRoot", u"C:\\Windows"}, {u"path", u";relative;C:\\Tools;D:;C:\\More\\"}};
    machine.Files = {u"C:\\More\\notepad.exe", u"c:\\Program Files (x86)\\Windows Nt\\Accessories\\WordPad.exe",
                     u"C:\\Tools\\WordPad.exe", u"relative\\notepad.exe", u"D:notepad.exe"};
    TEditors editors = machine.Find(u"C:\\PF\\");
    EXPECT_EQ(editors.Notepad, u"C:\\More\\notepad.exe");
    EXPECT_EQ(editors.WordPad, u"c:\\Program Files (x86)\\Windows Nt\\Accessories\\WordPad.exe");

    // Order within the program-files folder: "Windows Nt\Accessories" beats a plain "Zubehör"
    // folder. "Windows Nt\Zubehör" beats both once it exists, and a plain "Zubehör" is used when
    // it is the only one.
    machine.Files = {u"C:\\PF\\Windows Nt\\Accessories\\WordPad.exe", u"C:\\PF\\Zubeh\u00f6r\\WordPad.exe"};
    EXPECT_EQ(machine.Find(u"C:\\PF\\").WordPad, u"C:\\PF\\Windows Nt\\Accessories\\WordPad.exe");
    machine.Files.insert(u"C:\\PF\\Windows Nt\\Zubeh\u00f6r\\WordPad.exe");
    EXPECT_EQ(machine.Find(u"C:\\PF\\").WordPad, u"C:\\PF\\Windows Nt\\Zubeh\u00f6r\\WordPad.exe");
    machine.Files = {u"C:\\PF\\Zubeh\u00f6r\\WordPad.exe"};
    EXPECT_EQ(machine.Find(u"C:\\PF\\").WordPad, u"C:\\PF\\Zubeh\u00f6r\\WordPad.exe");
    // Without a program-files folder its entries would be relative: not searched.
    machine.Files = {u"Zubeh\u00f6r\\WordPad.exe", u"Windows Nt\\Accessories\\WordPad.exe"};
    EXPECT_EQ(machine.Find().WordPad, u"");
}

// There is no environment at all, and files in the current folder are not searched.
TEST(EditorSearchTest, NothingFoundLeavesBothEmpty)
{
    FakeMachine machine;
    machine.Files = {u"notepad.exe", u"WordPad.exe"}; // the current folder never counts
    const TEditors editors = machine.Find();
    EXPECT_EQ(editors.Notepad, u"");
    EXPECT_EQ(editors.WordPad, u"");
}

// Empty entries are dropped, including the ones at the ends, and "b\" keeps its trailing
// backslash. The titles come in a fixed order: WordPad first, then Editor, then Editor with a
// leading asterisk.
TEST(EditorSearchTest, FolderListsAndTitles)
{
    EXPECT_EQ(SplitFolderList(u";a;;b\\;"), (std::vector<std::u16string>{u"a", u"b\\"}));
    EXPECT_TRUE(SplitFolderList(u"").empty());
    const auto titles = EditorWindowTitles(u"Kurztasten.txt");
    EXPECT_EQ(titles[0], u"Kurztasten.txt - WordPad");
    EXPECT_EQ(titles[1], u"Kurztasten.txt - Editor");
    EXPECT_EQ(titles[2], u"*Kurztasten.txt - Editor");
}

} // namespace
