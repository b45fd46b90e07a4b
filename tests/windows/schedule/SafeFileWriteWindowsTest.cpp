// Replacing a file in one step on Windows: the temporary file beside it, the clean-up of what
// killed saves left, and failures that leave the old file as it was. The test program starts
// itself as the saving process that gets killed.
#include "schedule/SafeFileWrite.h"

#include "windows/system/WinTestSupport.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using WinTest::U;

std::string ReadBytes(const std::wstring& APath)
{
    const HANDLE file = ::CreateFileW(APath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "<missing>";
    std::string result;
    char buffer[65536];
    DWORD read = 0;
    while (::ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        result.append(buffer, read);
    ::CloseHandle(file);
    return result;
}

bool WriteBytes(const std::wstring& APath, const std::string& ABytes)
{
    const HANDLE file = ::CreateFileW(APath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                      nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = ::WriteFile(file, ABytes.data(), static_cast<DWORD>(ABytes.size()), &written, nullptr)
        && written == ABytes.size();
    ::CloseHandle(file);
    return ok;
}

bool Save(const std::wstring& APath, const std::string& ABytes, TLinkHandling ALinks = TLinkHandling::lhWriteThrough)
{
    return SafeFileWrite(U(APath), ABytes, ALinks);
}

std::vector<std::wstring> Entries(const std::wstring& AFolder, const wchar_t* APattern = L"*")
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW((AFolder + L"\\" + APattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(name);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

// A folder of the test's own with the settings file's name in it.
class SafeSaveWindows : public testing::Test {
protected:
    std::wstring Path() const { return FFolder.File(L"Tickora.ini"); }
    std::vector<std::wstring> AllEntries() const { return Entries(FFolder.Path()); }
    void ExpectNoLeftovers() const { EXPECT_EQ(AllEntries(), std::vector<std::wstring>{L"Tickora.ini"}); }

    WinTest::TempFolder FFolder;
};

TEST_F(SafeSaveWindows, ReplacesTheFileKeepingItsAttributes)
{
    ASSERT_TRUE(Save(Path(), "neu"));
    EXPECT_EQ(ReadBytes(Path()), "neu");

    ASSERT_TRUE(::SetFileAttributesW(Path().c_str(), FILE_ATTRIBUTE_HIDDEN));
    // Paths come with forward slashes from the rest of the program.
    std::wstring forward = Path();
    std::replace(forward.begin(), forward.end(), L'\\', L'/');
    ASSERT_TRUE(Save(forward, std::string(100000, 'x')));
    EXPECT_EQ(ReadBytes(Path()), std::string(100000, 'x'));
    EXPECT_TRUE(::GetFileAttributesW(Path().c_str()) & FILE_ATTRIBUTE_HIDDEN);

    ASSERT_TRUE(Save(Path(), ""));
    EXPECT_EQ(ReadBytes(Path()), "");
    ExpectNoLeftovers();
}

TEST_F(SafeSaveWindows, FailuresAnswerFalseAndKeepTheOldFile)
{
    ASSERT_TRUE(WriteBytes(Path(), "alt"));
    ASSERT_TRUE(::SetFileAttributesW(Path().c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(Save(Path(), "neu")) << "a write-protected file stays";
    EXPECT_EQ(ReadBytes(Path()), "alt");
    ASSERT_TRUE(::SetFileAttributesW(Path().c_str(), FILE_ATTRIBUTE_NORMAL));

    EXPECT_FALSE(Save(FFolder.File(L"fehlt\\Tickora.ini"), "neu"));
    EXPECT_FALSE(Save(FFolder.Path(), "ein Ordner"));
    EXPECT_FALSE(Save(FFolder.Path() + L"\\", "kein Name"));
    EXPECT_FALSE(Save(L"", "neu"));
    EXPECT_EQ(ReadBytes(Path()), "alt");
    ExpectNoLeftovers();
}

TEST_F(SafeSaveWindows, TheNextSaveRemovesWhatKilledSavesLeftAndNothingElse)
{
    ASSERT_TRUE(WriteBytes(Path(), "alt"));
    // Names ignore case on Windows: ".tickora.INI.*" is a leftover of the same file.
    const std::vector<std::wstring> leftovers{L".Tickora.ini.Ab3dE9", L".tickora.INI.zzzzzz", L".Tickora.ini.000000"};
    // Names near the pattern, another file's leftovers, and what is no plain file.
    std::vector<std::wstring> others{L".Tickora.ini.abc",    L".Tickora.ini.Ab3dE9x", L".Tickora.ini.ab-dE9",
                                     L"Tickora.ini.Ab3dE9",  L".Other.ini.Ab3dE9",    L".Tickora.ini.Ab3dE9.bak",
                                     L"Notizen.txt"};
    for (const std::wstring& name : leftovers)
        ASSERT_TRUE(WriteBytes(FFolder.File(name), "rest"));
    for (const std::wstring& name : others)
        ASSERT_TRUE(WriteBytes(FFolder.File(name), "rest"));
    ASSERT_TRUE(::CreateDirectoryW(FFolder.File(L".Tickora.ini.Dir123").c_str(), nullptr));
    ASSERT_TRUE(WriteBytes(FFolder.File(L".Tickora.ini.RdOnly"), "rest"));
    ASSERT_TRUE(::SetFileAttributesW(FFolder.File(L".Tickora.ini.RdOnly").c_str(), FILE_ATTRIBUTE_READONLY));
    // A save running elsewhere holds its temporary file open for writing: it is no leftover.
    const HANDLE busy = ::CreateFileW(FFolder.File(L".Tickora.ini.Busy12").c_str(), GENERIC_WRITE | DELETE,
                                      FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                      nullptr);
    ASSERT_NE(busy, INVALID_HANDLE_VALUE);

    ASSERT_TRUE(Save(Path(), "neu"));
    ::CloseHandle(busy);

    EXPECT_EQ(ReadBytes(Path()), "neu");
    others.insert(others.end(), {L".Tickora.ini.Dir123", L".Tickora.ini.RdOnly", L".Tickora.ini.Busy12", L"Tickora.ini"});
    std::sort(others.begin(), others.end());
    EXPECT_EQ(AllEntries(), others);
    EXPECT_EQ(ReadBytes(FFolder.File(L"Notizen.txt")), "rest");
}

// Two saves of the same file at once: neither takes the other's temporary file for a leftover,
// and a reader always finds one of them in full. (A save may fail while the other's rename holds
// the file for an instant: Windows does not replace a file that is open.)
TEST_F(SafeSaveWindows, SavesAtTheSameTimeNeverSpoilEachOther)
{
    constexpr int kSaves = 150;
    const std::string first(20000, 'a');
    const std::string second(30000, 'b');
    ASSERT_TRUE(Save(Path(), first));
    std::atomic<int> succeeded{0};
    std::atomic<int> torn{0};
    const auto saver = [&](const std::string& ABytes) {
        for (int i = 0; i < kSaves; ++i) {
            if (Save(Path(), ABytes))
                ++succeeded;
            const std::string now = ReadBytes(Path());
            if (now != first && now != second)
                ++torn;
        }
    };
    std::thread other(saver, second);
    saver(first);
    other.join();

    EXPECT_EQ(torn.load(), 0);
    EXPECT_GT(succeeded.load(), kSaves);
    ExpectNoLeftovers();
}

// The saving process for the test below: saves the file it is given until it is killed.
TEST(SafeSaveWindowsChild, SavesUntilKilled)
{
    const char* path = std::getenv("TICKORA_SAVE_UNTIL_KILLED");
    if (!path || !*path)
        GTEST_SKIP() << "runs only as the child of the test below";
    const std::string narrow(path);
    const std::u16string target(narrow.begin(), narrow.end());
    const std::string big(4 * 1024 * 1024, 'x');
    for (;;)
        SafeFileWrite(target, big);
}

TEST_F(SafeSaveWindows, SavesKilledHalfWayLeaveNothingBehindAfterTheNextSave)
{
    ASSERT_TRUE(WriteBytes(Path(), "alt"));
    wchar_t program[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(program) + L"\" --gtest_filter=SafeSaveWindowsChild.*";
    // The folder's name is plain ASCII, so it goes through the environment as it is.
    const std::wstring path = Path();
    ASSERT_TRUE(std::all_of(path.begin(), path.end(), [](wchar_t c) { return c < 128; }));
    ::SetEnvironmentVariableW(L"TICKORA_SAVE_UNTIL_KILLED", path.c_str());

    int roundsWithLeftover = 0;
    for (int round = 0; round < 8; ++round) {
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(::CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                     &startup, &process));
        // Killed while one of its saves is writing; bounded in case it never gets that far.
        const DWORD deadline = ::GetTickCount() + 20000;
        while (Entries(FFolder.Path(), L".Tickora.ini.*").empty()
               && static_cast<LONG>(deadline - ::GetTickCount()) > 0)
            ::SwitchToThread();
        ::TerminateProcess(process.hProcess, 9);
        ::WaitForSingleObject(process.hProcess, 60000);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
        if (!Entries(FFolder.Path(), L".Tickora.ini.*").empty())
            ++roundsWithLeftover;
    }
    ::SetEnvironmentVariableW(L"TICKORA_SAVE_UNTIL_KILLED", nullptr);
    EXPECT_GT(roundsWithLeftover, 0) << "no save was ever killed half-way";

    ASSERT_TRUE(Save(Path(), "neu"));
    EXPECT_EQ(ReadBytes(Path()), "neu");
    ExpectNoLeftovers();
}

// Where the system lets the test make links (not every Windows does for a plain user).
TEST_F(SafeSaveWindows, ALinkIsWrittenThroughOrReplacedAsAsked)
{
    const std::wstring real = FFolder.File(L"echt.ini");
    ASSERT_TRUE(WriteBytes(real, "alt"));
    constexpr DWORD kUnprivileged = 0x2; // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
    const bool made = ::CreateSymbolicLinkW(Path().c_str(), real.c_str(), kUnprivileged)
        || ::CreateSymbolicLinkW(Path().c_str(), real.c_str(), 0);
    const DWORD attributes = ::GetFileAttributesW(Path().c_str());
    if (!made || attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        GTEST_SKIP() << "this system makes no symbolic links for the test";

    ASSERT_TRUE(Save(Path(), "durch", TLinkHandling::lhWriteThrough));
    EXPECT_TRUE(::GetFileAttributesW(Path().c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) << "the user's link stays";
    EXPECT_EQ(ReadBytes(real), "durch");

    ASSERT_TRUE(Save(Path(), "ersetzt", TLinkHandling::lhReplaceLink));
    EXPECT_FALSE(::GetFileAttributesW(Path().c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) << "a planted link goes";
    EXPECT_EQ(ReadBytes(Path()), "ersetzt");
    EXPECT_EQ(ReadBytes(real), "durch");
}

} // namespace
