// Programs writing while the watcher reads: the watcher deletes the emptied key, and a writer that
// had opened it just before must open it again rather than fail; no value may be deleted unread.
//
// These tests ask that no write fails and that what arrives arrives whole and in order.
#include "system/LxRegistry.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr char16_t kApp[] = u"TickoraRelayRaceTest";

std::u16string NumberText(int ANumber)
{
    const std::string digits = std::to_string(ANumber);
    return std::u16string(digits.begin(), digits.end()) + u":" + std::u16string(2000, u'x') + u":"
        + std::u16string(digits.begin(), digits.end());
}

// The number of a whole value; -1 for anything else.
int NumberOf(const std::u16string& AText)
{
    const std::size_t first = AText.find(u':');
    const std::size_t last = AText.rfind(u':');
    if (first == std::u16string::npos || last == first || AText.substr(0, first) != AText.substr(last + 1)
        || last - first - 1 != 2000)
        return -1;
    return std::stoi(std::string(AText.begin(), AText.begin() + static_cast<std::ptrdiff_t>(first)));
}

TEST(RelayRegistryConcurrencyTest, WritesNeverFailWhileTheReaderDeletesTheKey)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"TickoraRelayRaceTest");
    constexpr int kCount = 2000;
    std::vector<int> received;
    std::atomic<int> failedWrites{0};
    std::atomic<bool> written{false};

    std::thread reader([&] {
        for (;;) {
            const bool done = written.load();
            TRegistrySettings settings;
            if (ReadRegistrySettings(kApp, settings) && !settings.SetFocus.empty())
                received.push_back(NumberOf(settings.SetFocus));
            else if (done)
                break;
        }
    });
    for (int number = 1; number <= kCount; ++number) {
        if (!WriteRegistrySettings(kApp, MakeSetFocusSettings(NumberText(number))))
            ++failedWrites;
    }
    written = true;
    reader.join();

    EXPECT_EQ(failedWrites.load(), 0);
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(std::count(received.begin(), received.end(), -1), 0);
    EXPECT_TRUE(std::is_sorted(received.begin(), received.end())
                && std::adjacent_find(received.begin(), received.end()) == received.end());
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"TickoraRelayRaceTest");
}

// A writer racing the reader's take: a value written between the reader's look at a value and its
// delete, or between its look at the emptied key and the key's delete, must wait for the next
// take. Each burst's last value has nothing after it to stand in for it, so it has to arrive.
TEST(RelayRegistryConcurrencyTest, AValueWrittenWhileTheReaderTakesIsKeptForTheNextTake)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"TickoraRelayRaceTest");
    constexpr int kRounds = 400;
    std::atomic<int> lastReceived{0};
    std::atomic<bool> finished{false};
    std::atomic<int> outOfOrder{0};

    std::thread reader([&] {
        int previous = 0;
        while (!finished.load()) {
            TRegistrySettings settings;
            if (ReadRegistrySettings(kApp, settings) && !settings.SetFocus.empty()) {
                const int number = NumberOf(settings.SetFocus);
                if (number <= previous)
                    ++outOfOrder;
                previous = number;
                lastReceived = number;
            }
        }
    });
    int number = 0;
    int lost = 0;
    int failedWrites = 0;
    for (int round = 0; round < kRounds && lost == 0; ++round) {
        // One to three values in a row, the later replacing the earlier.
        for (int burst = 0; burst <= round % 3; ++burst) {
            if (!WriteRegistrySettings(kApp, MakeSetFocusSettings(NumberText(++number))))
                ++failedWrites;
        }
        // Bounded: a value that was deleted unread never arrives.
        const DWORD deadline = ::GetTickCount() + 5000;
        while (lastReceived.load() != number && static_cast<LONG>(deadline - ::GetTickCount()) > 0)
            ::SwitchToThread();
        if (lastReceived.load() != number)
            ++lost;
    }
    finished = true;
    reader.join();

    EXPECT_EQ(failedWrites, 0);
    EXPECT_EQ(lost, 0) << "value " << number << " was deleted unread";
    EXPECT_EQ(outOfOrder.load(), 0);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"TickoraRelayRaceTest");
}

// Two writing programs at once, each with a value of its own, and the watcher taking what they
// write. Each writer waits until its value has been taken before it writes the next one, so every
// value must arrive: one that the watcher deleted unread (with the emptied key, say) never does.
// The second writer spells the key in capitals, as the registry lets it.
constexpr char16_t kTwoWritersApp[] = u"TickoraRelayTwoWriters";
constexpr wchar_t kTwoWritersKey[] = L"TickoraRelayTwoWriters";
constexpr int kValuesPerWriter = 300;

bool ValueIsThere(const wchar_t* AValue)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kTwoWritersKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    const bool there = ::RegQueryValueExW(key, AValue, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    ::RegCloseKey(key);
    return there;
}

// The writing program: "parameters" writes ProgramParameters, "close" writes ProgramClose.
TEST(RelayTwoWritersChild, Writes)
{
    const char* role = std::getenv("TICKORA_RELAY_WRITER");
    if (!role || !*role)
        GTEST_SKIP() << "runs only as a child of the test below";
    const bool parameters = std::string(role) == "parameters";
    const std::u16string app = parameters ? std::u16string(kTwoWritersApp) : u"TICKORARELAYTWOWRITERS";
    for (int number = 1; number <= kValuesPerWriter; ++number) {
        const std::u16string text = NumberText(number);
        const TRegistrySettings settings = parameters ? MakeRegistrySettings(text, u"", u"")
                                                      : MakeRegistrySettings(u"", u"", text);
        ASSERT_TRUE(WriteRegistrySettings(app, settings)) << "value " << number;
        const DWORD deadline = ::GetTickCount() + 10000;
        while (ValueIsThere(parameters ? L"ProgramParameters" : L"ProgramClose")
               && static_cast<LONG>(deadline - ::GetTickCount()) > 0)
            ::SwitchToThread();
    }
}

HANDLE StartWriter(const wchar_t* ARole)
{
    wchar_t program[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(program) + L"\" --gtest_filter=RelayTwoWritersChild.*";
    ::SetEnvironmentVariableW(L"TICKORA_RELAY_WRITER", ARole);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const BOOL started = ::CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                          &startup, &process);
    ::SetEnvironmentVariableW(L"TICKORA_RELAY_WRITER", nullptr);
    if (!started)
        return nullptr;
    ::CloseHandle(process.hThread);
    return process.hProcess;
}

TEST(RelayRegistryConcurrencyTest, TwoProgramsWritingAtOnceLoseNoValue)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kTwoWritersKey);
    const HANDLE writers[] = {StartWriter(L"parameters"), StartWriter(L"close")};
    ASSERT_NE(writers[0], nullptr);
    ASSERT_NE(writers[1], nullptr);

    std::vector<int> parameters;
    std::vector<int> closes;
    // Bounded: each writer gives up on a value after ten seconds.
    const DWORD deadline = ::GetTickCount() + 2 * kValuesPerWriter * 10000;
    for (;;) {
        const bool ended = ::WaitForMultipleObjects(2, writers, TRUE, 0) == WAIT_OBJECT_0;
        TRegistrySettings settings;
        if (ReadRegistrySettings(kTwoWritersApp, settings)) {
            if (!settings.Parameters.empty())
                parameters.push_back(NumberOf(settings.Parameters));
            if (!settings.Close.empty())
                closes.push_back(NumberOf(settings.Close));
        } else if (ended || static_cast<LONG>(deadline - ::GetTickCount()) <= 0) {
            break;
        }
    }
    for (const HANDLE writer : writers) {
        ::WaitForSingleObject(writer, 60000);
        DWORD exitCode = 1;
        ::GetExitCodeProcess(writer, &exitCode);
        EXPECT_EQ(exitCode, 0u) << "a write failed";
        ::CloseHandle(writer);
    }

    for (const std::vector<int>* received : {&parameters, &closes}) {
        std::vector<int> missing;
        for (int number = 1; number <= kValuesPerWriter; ++number) {
            if (std::find(received->begin(), received->end(), number) == received->end())
                missing.push_back(number);
        }
        EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing) << " deleted unread";
        EXPECT_TRUE(std::is_sorted(received->begin(), received->end())
                    && std::adjacent_find(received->begin(), received->end()) == received->end());
    }
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kTwoWritersKey);
}

} // namespace
