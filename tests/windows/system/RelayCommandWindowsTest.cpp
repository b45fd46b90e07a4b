// Commands with an answer over the registry: callers at the same moment each get their own answer,
// no instance, and an instance that does not answer.
#include "system/LxRegistry.h"
#include "system/RelayCommand.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace {

// The request key under HKEY_CURRENT_USER carries the same name as kApp, once as wide and once as
// UTF-16 text.
constexpr wchar_t kKey[] = L"TickoraRelayCommandTest";
// The answers key is expected to be gone once every answer has been collected.
constexpr wchar_t kAnswerKey[] = L"TickoraRelayCommandTest-Antworten";
constexpr char16_t kApp[] = u"TickoraRelayCommandTest";
constexpr wchar_t kCaption[] = L"Befehlsprobe V9.99";
// Must match kCaption, since callers find the instance by this caption.
constexpr char16_t kCaption16[] = u"Befehlsprobe V9.99";

bool KeyExists(const wchar_t* AKey)
{
    HKEY key = nullptr;
    // The key is only opened for reading, so the check never creates it.
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, AKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

// The running instance's window, found by its caption.
class TInstanceWindow {
public:
    // A second test registers the class again and RegisterClassW fails, but the class stays
    // registered, so CreateWindowExW still succeeds.
    TInstanceWindow()
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"TickoraCommandProbe";
        ::RegisterClassW(&windowClass);
        // The window is never shown; only its caption matters.
        FWindow = ::CreateWindowExW(0, L"TickoraCommandProbe", kCaption, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                    nullptr, windowClass.hInstance, nullptr);
    }
    ~TInstanceWindow()
    {
        // FWindow stays null when creation failed.
        if (FWindow)
            ::DestroyWindow(FWindow);
    }
    bool Exists() const { return FWindow != nullptr; }

private:
    HWND FWindow = nullptr;
};

class RelayCommandWindowsTest : public testing::Test {
protected:
    // Both keys are removed before and after, so leftovers from an aborted run cannot feed a test.
    void SetUp() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kAnswerKey);
    }
    void TearDown() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kAnswerKey);
    }
};

TEST_F(RelayCommandWindowsTest, CallersAtTheSameMomentEachGetTheirOwnAnswer)
{
    TInstanceWindow window;
    ASSERT_TRUE(window.Exists());
    // The instance's side: every request read is answered with its words.
    std::atomic<bool> stop{false};
    std::thread instance([&stop] {
        while (!stop) {
            TRegistrySettings settings;
            if (ReadRegistrySettings(kApp, settings)) {
                for (const TRelayRequest& request : settings.Commands) {
                    std::u16string words;
                    for (const std::u16string& word : request.Words)
                        words += u' ' + word;
                    WriteRelayAnswer(kApp, request.Token, TRelayAnswer{0, u"erledigt:" + words});
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    // std::launch::async gives each caller its own thread, so the three requests are pending at
    // once.
    std::vector<std::future<TRelayCall>> calls;
    const std::vector<std::u16string> words{u"eins", u"zwei", u"drei"};
    for (const std::u16string& word : words)
        calls.push_back(std::async(std::launch::async, [word] {
            return CallRunningInstance(kApp, kCaption16, {u"--probe", word}, std::chrono::seconds(20));
        }));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // A caller reads the window's caption, which the window's own thread answers here (a caller
        // of another process reads it without).
        while (calls[i].wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
            MSG message;
            while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                ::DispatchMessageW(&message);
        }
        const TRelayCall call = calls[i].get();
        EXPECT_EQ(call.Result, TRelayCallResult::rcAnswered);
        // Future i is checked against word i, so answers swapped between callers fail.
        EXPECT_EQ(call.Answer, (TRelayAnswer{0, u"erledigt: --probe " + words[i]}));
    }
    // The instance thread is stopped only after every caller has its answer.
    stop = true;
    instance.join();
    EXPECT_FALSE(KeyExists(kAnswerKey));
}

TEST_F(RelayCommandWindowsTest, WithoutTheWindowNothingIsSent)
{
    // Without the window, the call ends before writing any request, as the next check shows.
    const TRelayCall call = CallRunningInstance(kApp, kCaption16, {u"--probe"});
    EXPECT_EQ(call.Result, TRelayCallResult::rcNoInstance);
    EXPECT_FALSE(KeyExists(kKey));
}

TEST_F(RelayCommandWindowsTest, AnInstanceThatDoesNotAnswerIsGivenUpAndItsRequestTakenBack)
{
    TInstanceWindow window;
    ASSERT_TRUE(window.Exists());
    // No thread reads requests here, so the 200 ms limit runs out.
    const TRelayCall call = CallRunningInstance(kApp, kCaption16, {u"--probe"}, std::chrono::milliseconds(200));
    EXPECT_EQ(call.Result, TRelayCallResult::rcNoAnswer);
    TRegistrySettings settings;
    // The return value is ignored; only an empty Commands list matters, showing the timed-out
    // caller removed its request.
    ReadRegistrySettings(kApp, settings);
    EXPECT_TRUE(settings.Commands.empty());
}

} // namespace
