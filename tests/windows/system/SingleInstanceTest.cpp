// The named mutex seen from a second process, the window lookup by caption, and the second start
// asking the running instance to come to the front through the registry. The test program starts
// itself as the second process, running only the child test below.
#include "system/LxRegistry.h"
#include "system/SingleInstance.h"
#include "system/WindowLookup.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr char16_t kMutexName[] = u"Tickora V1.01 Probe";
constexpr char16_t kAppName[] = u"TickoraProbe";

// Starts this program again with the child test and the role in TICKORA_CHILD; its exit code.
DWORD RunChild(const wchar_t* ARole)
{
    wchar_t program[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(program) + L"\" --gtest_filter=SingleInstanceChild.*";
    ::SetEnvironmentVariableW(L"TICKORA_CHILD", ARole);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const BOOL started = ::CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                          &startup, &process);
    ::SetEnvironmentVariableW(L"TICKORA_CHILD", nullptr);
    if (!started)
        return 1000;
    ::WaitForSingleObject(process.hProcess, 60000);
    DWORD exitCode = 1001;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return exitCode;
}

std::string ChildRole()
{
    const char* role = std::getenv("TICKORA_CHILD");
    return role ? role : "";
}

// The child: what a second start sees.
TEST(SingleInstanceChild, Probe)
{
    const std::string role = ChildRole();
    if (role.empty())
        GTEST_SKIP() << "runs only as the child of the tests below";
    const TSingleInstanceLock lock(kMutexName);
    if (role == "expect-running") {
        EXPECT_TRUE(lock.AlreadyExisted());
        EXPECT_FALSE(lock.Held());
    } else if (role == "expect-free") {
        EXPECT_FALSE(lock.AlreadyExisted());
        EXPECT_TRUE(lock.Held());
    } else if (role == "second-start") {
        EXPECT_FALSE(SingleInstanceCheck(lock, kMutexName, kAppName));
        // Its own command line is not what is relayed.
        ASSERT_FALSE(ProgramParameters().empty());
        EXPECT_EQ(ProgramParameters().front(), u"--gtest_filter=SingleInstanceChild.*");
    } else {
        ADD_FAILURE() << "unknown role " << role;
    }
}

// A plain top-level window with a caption, destroyed with the object.
class TCaptionWindow {
public:
    explicit TCaptionWindow(const wchar_t* ACaption)
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"TickoraCaptionProbe";
        ::RegisterClassW(&windowClass);
        FWindow = ::CreateWindowExW(0, L"TickoraCaptionProbe", ACaption, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                    nullptr, windowClass.hInstance, nullptr);
    }
    ~TCaptionWindow()
    {
        if (FWindow)
            ::DestroyWindow(FWindow);
    }
    HWND Handle() const { return FWindow; }

private:
    HWND FWindow = nullptr;
};

TEST(SingleInstanceTest, SecondProcessSeesTheMutexUntilItIsReleased)
{
    auto lock = std::make_unique<TSingleInstanceLock>(kMutexName);
    ASSERT_TRUE(lock->Held());
    EXPECT_FALSE(lock->AlreadyExisted());
    EXPECT_EQ(RunChild(L"expect-running"), 0u);
    lock.reset();
    EXPECT_EQ(RunChild(L"expect-free"), 0u);
}

TEST(WindowLookupTest, FindsAHiddenWindowWhoseCaptionEndsWithTheText)
{
    EXPECT_EQ(FindWindowByCaption(u"Tickora V1.01 Probe"), 0u);
    {
        const TCaptionWindow window(L"Zeitplan - Tickora V1.01 Probe");
        ASSERT_NE(window.Handle(), nullptr);
        EXPECT_EQ(FindWindowByCaption(u"Tickora V1.01 Probe"), reinterpret_cast<std::uintptr_t>(window.Handle()));
    }
    {
        const TCaptionWindow window(L"Tickora V1.01 Probe - Hilfe");
        ASSERT_NE(window.Handle(), nullptr);
        EXPECT_EQ(FindWindowByCaption(u"Tickora V1.01 Probe"), 0u);
    }
    EXPECT_EQ(FindWindowByCaption(u"Tickora V1.01 Probe"), 0u);
}

TEST(SingleInstanceTest, SecondStartAsksTheRunningWindowThroughTheRegistry)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"TickoraProbe");
    const TSingleInstanceLock lock(kMutexName);
    ASSERT_TRUE(lock.Held());

    // No window yet: nothing is written.
    EXPECT_EQ(RunChild(L"second-start"), 0u);
    TRegistrySettings settings;
    EXPECT_FALSE(ReadRegistrySettings(kAppName, settings));

    const TCaptionWindow window(L"Tickora V1.01 Probe");
    ASSERT_NE(window.Handle(), nullptr);
    EXPECT_EQ(RunChild(L"second-start"), 0u);
    ASSERT_TRUE(ReadRegistrySettings(kAppName, settings));
    EXPECT_EQ(settings, MakeRegistrySettings(u"", u"1", u""));
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"TickoraProbe");
}

} // namespace
