// A second program writing while the watcher reads: the watcher deletes the emptied key, and a
// writer that had opened it just before must open it again rather than fail.
//
// This test asks that no write fails and that what arrives arrives whole and in order.
#include "system/LxRegistry.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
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

} // namespace
