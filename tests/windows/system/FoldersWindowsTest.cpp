// Special, program-files and temporary folders, and the machine-wide Run value.
#include "WinTestSupport.h"

#include "system/RunValue.h"
#include "system/ShellRun.h"
#include "system/KnownFolders.h"
#include "system/SystemPaths.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

using namespace WinTest;

void ExpectExistingFolder(const std::u16string& APath)
{
    // The ASSERT leaves only this helper, not the calling test, so back() below is never reached
    // with an empty path.
    ASSERT_FALSE(APath.empty());
    EXPECT_EQ(APath.back(), u'\\');
    const DWORD attributes = GetFileAttributesW(Wide(APath).c_str());
    EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES) << std::string(APath.begin(), APath.end());
    // INVALID_FILE_ATTRIBUTES has every bit set, so this check alone would pass for a missing
    // path; the check above catches that case.
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(FoldersWindowsTest, FoldersExistAndEndWithBackslash)
{
    ExpectExistingFolder(GetSpecialFolderPath(TSpecialFolder::sfAppData));
    ExpectExistingFolder(GetSpecialFolderPath(TSpecialFolder::sfStartup));
    ExpectExistingFolder(GetTempDirectory());
    ExpectExistingFolder(GetProgramFilesDir());
    // The two folders must differ, so the lookup does not give the same folder for every kind it
    // is asked for.
    EXPECT_NE(GetSpecialFolderPath(TSpecialFolder::sfAppData), GetSpecialFolderPath(TSpecialFolder::sfStartup));
}

TEST(FoldersWindowsTest, SixtyFourBitBuildSeesSixtyFourBitWindows)
{
    // The test runs only where the host is 64-bit Windows; on a 32-bit host this check fails.
    EXPECT_TRUE(IsWindows64Bit());
    // The 64-bit view: the plain "Program Files", not the one for 32-bit programs.
    const std::u16string programFiles = GetProgramFilesDir();
    // A path containing "(x86)" would be the folder for 32-bit programs.
    EXPECT_EQ(programFiles.find(u"(x86)"), std::u16string::npos);
}

TEST(FoldersWindowsTest, TemporaryFolderFollowsTmp)
{
    TempFolder folder;
    wchar_t old[MAX_PATH + 1] = {};
    // A return of zero means TMP was unset; a nonzero return is taken as a value to put back.
    const DWORD hadOld = GetEnvironmentVariableW(L"TMP", old, MAX_PATH + 1);
    SetEnvironmentVariableW(L"TMP", folder.Path().c_str());
    const std::u16string temp = GetTempDirectory();
    // Longer than the system's path limit: no usable answer.
    SetEnvironmentVariableW(L"TMP", (L"C:\\" + std::wstring(300, L'x')).c_str());
    const std::u16string tooLong = GetTempDirectory();
    // TMP is restored before any check, or removed again with nullptr when it was unset.
    SetEnvironmentVariableW(L"TMP", hadOld ? old : nullptr);

    EXPECT_EQ(temp, U(folder.Path() + L"\\"));
    EXPECT_EQ(tooLong, u"");
}

TEST(FoldersWindowsTest, PathPartsUseWindowsDelimiters)
{
    using namespace SystemPaths;
    // The drive colon counts as a delimiter too, so "C:Tickora.exe" gives just the name.
    EXPECT_EQ(ExtractFileName(u"C:\\Programme\\Tickora.exe"), u"Tickora.exe");
    EXPECT_EQ(ExtractFileName(u"C:Tickora.exe"), u"Tickora.exe");
    EXPECT_EQ(ExtractFileDir(u"C:\\Programme\\Tickora.exe"), u"C:\\Programme");
    // At a root the backslash is kept, giving "C:\" rather than "C:".
    EXPECT_EQ(ExtractFileDir(u"C:\\Tickora.exe"), u"C:\\");
    // A forward slash is also taken as a delimiter.
    EXPECT_EQ(ExtractFileDir(u"D:/a/b.exe"), u"D:/a");
    // The dot in the folder name "x.y" is not taken for an extension; a name without one gets the
    // new extension appended.
    EXPECT_EQ(ChangeFileExt(u"C:\\x.y\\Tickora.exe", u".lnk"), u"C:\\x.y\\Tickora.lnk");
    EXPECT_EQ(ChangeFileExt(u"C:\\x.y\\Tickora", u".lnk"), u"C:\\x.y\\Tickora.lnk");
    EXPECT_EQ(IncludeTrailingPathDelimiter(u"C:"), u"C:\\");
    EXPECT_EQ(IncludeTrailingPathDelimiter(u"C:\\a\\"), u"C:\\a\\");
}

TEST(FoldersWindowsTest, QuotingOfProgramPaths)
{
    EXPECT_EQ(QuoteIfSpaced(u"C:\\Program Files\\Windows NT\\Accessories\\wordpad.exe"),
              u"\"C:\\Program Files\\Windows NT\\Accessories\\wordpad.exe\"");
    EXPECT_EQ(QuoteIfSpaced(u"C:\\Windows\\notepad.exe"), u"C:\\Windows\\notepad.exe");
    // Embedded quotes are doubled and the whole is then wrapped: a "b" becomes "a ""b""".
    EXPECT_EQ(QuoteIfSpaced(u"a \"b\""), u"\"a \"\"b\"\"\"");
}

class RunValueWindowsTest : public testing::Test {
protected:
    static constexpr wchar_t kRun[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

    void SetUp() override
    {
        // Writing under HKEY_LOCAL_MACHINE needs rights the run may lack; the assert stops the
        // test body there.
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kRun, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &FKey, nullptr),
                  ERROR_SUCCESS)
            << "the test prefix must allow writing the Run key";
    }
    void TearDown() override
    {
        // Both probe values are removed whatever the test did, so a failed run leaves none behind.
        RegDeleteValueW(FKey, L"TickoraProbe");
        RegDeleteValueW(FKey, L"TickoraProbeOther");
        RegCloseKey(FKey);
    }
    void Write(const wchar_t* AName)
    {
        const std::wstring value = L"C:\\x\\tickora.exe";
        // The size counts the terminating null: (16 + 1) * 2 = 34 bytes.
        RegSetValueExW(FKey, AName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       DWORD((value.size() + 1) * sizeof(wchar_t)));
    }
    // With every output pointer null, the query only tells whether the value exists.
    bool Has(const wchar_t* AName) { return RegQueryValueExW(FKey, AName, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS; }

    HKEY FKey = nullptr;
};

TEST_F(RunValueWindowsTest, RemovesOnlyTheNamedValue)
{
    Write(L"TickoraProbe");
    Write(L"TickoraProbeOther");
    DeleteRunValue(u"TickoraProbe");
    EXPECT_FALSE(Has(L"TickoraProbe"));
    EXPECT_TRUE(Has(L"TickoraProbeOther"));
    // Deleting a value that is already gone must neither fail loudly nor touch the other value.
    DeleteRunValue(u"TickoraProbe"); // gone already: nothing happens
    EXPECT_TRUE(Has(L"TickoraProbeOther"));
}

} // namespace
