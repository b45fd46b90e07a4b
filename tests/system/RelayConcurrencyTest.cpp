// Writers and a reader on the relay store at the same time, as a second program and the watcher
// are: no value is half-read, none is lost, and no write fails because the reader removed the
// emptied folder under it.
#include "RelayTestSupport.h"

#include "system/LxRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// The three fields, indexed 0 Parameters, 1 SetFocus, 2 Close by OneField and Field; each gets its
// own writer thread.
constexpr std::size_t kFieldCount = 3;

// A large value whose two ends both carry its number, so a half-read value shows.
std::u16string NumberedValue(int ANumber)
{
    const std::u16string number = QString::number(ANumber).toStdU16String();
    // The middle run's length depends on the number: 10 gives "10:", then 8003 'ä' (10 % 7 = 3),
    // then ":10", so values of neighbouring numbers differ in length.
    return number + u":" + std::u16string(8000 + ANumber % 7, u'\u00e4') + u":" + number;
}

// The number of a whole value; -1 for anything else.
int NumberOf(const std::u16string& AValue)
{
    const QString text = QString::fromStdU16String(AValue);
    // Anything but exactly three parts with equal ends is not a whole value.
    const QStringList parts = text.split(':');
    if (parts.size() != 3 || parts[0] != parts[2])
        return -1;
    bool ok = false;
    const int number = parts[0].toInt(&ok);
    // The run length is checked against the number as well, so a value cut short or spliced from
    // two writes yields -1.
    if (!ok || parts[1] != QString(8000 + number % 7, QChar(0x00e4)))
        return -1;
    return number;
}

// Only one field is set and the others stay empty, so each writer's write carries only its own
// field.
TRegistrySettings OneField(std::size_t AField, const std::u16string& AValue)
{
    TRegistrySettings settings;
    (AField == 0 ? settings.Parameters : AField == 1 ? settings.SetFocus : settings.Close) = AValue;
    return settings;
}

// Returns a reference into ASettings, valid only while that record lives.
const std::u16string& Field(const TRegistrySettings& ASettings, std::size_t AField)
{
    return AField == 0 ? ASettings.Parameters : AField == 1 ? ASettings.SetFocus : ASettings.Close;
}

// State shared by the reader and the writers: Numbers is appended under Lock, Last is atomic so
// writers can poll it without the lock, Broken counts values that were not whole.
struct TReceived {
    std::mutex Lock;
    std::array<std::vector<int>, kFieldCount> Numbers;
    // Value-initialised to 0, below the first number 1, so a writer waits until its first value
    // has really been read.
    std::array<std::atomic<int>, kFieldCount> Last{};
    std::atomic<int> Broken{0};
};

// Reads until every field has brought ALast, or the deadline passes.
void ReadUntil(TReceived& AReceived, int ALast)
{
    // The deadline keeps a lost value from hanging the test; ReadUntil then returns and the
    // comparisons fail instead.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        // Checked before each read, so the reader stops only once every field has brought ALast.
        bool complete = true;
        for (const auto& last : AReceived.Last)
            complete = complete && last.load() == ALast;
        if (complete)
            return;
        TRegistrySettings settings;
        // Nothing taken: the loop retries at once, spinning until a value appears or the deadline
        // passes.
        if (!ReadRegistrySettings(u"Tickora", settings))
            continue;
        for (std::size_t field = 0; field < kFieldCount; ++field) {
            // An empty field was not written since the last read and is neither counted nor
            // broken.
            if (Field(settings, field).empty())
                continue;
            const int number = NumberOf(Field(settings, field));
            if (number < 0) {
                ++AReceived.Broken;
                continue;
            }
            const std::lock_guard<std::mutex> lock(AReceived.Lock);
            AReceived.Numbers[field].push_back(number);
            // Last is set after the push, so a writer that sees its number can rely on it being in
            // Numbers.
            AReceived.Last[field] = number;
        }
    }
}

// Each writer waits until the reader has taken its value before writing the next, so no value can
// be overwritten and all 150 must arrive, once each and in order.
TEST(RelayConcurrencyTest, WriterWaitingForEachValueGetsEveryOneThrough)
{
    constexpr int kCount = 150;
    TReceived received;
    std::atomic<int> failedWrites{0};
    std::vector<std::thread> writers;
    for (std::size_t field = 0; field < kFieldCount; ++field) {
        writers.emplace_back([&, field] {
            for (int number = 1; number <= kCount; ++number) {
                if (!WriteRegistrySettings(u"Tickora", OneField(field, NumberedValue(number))))
                    ++failedWrites;
                // On timeout the writer stops, Last stays below kCount, the reader runs to its own
                // deadline and the comparison with expected fails.
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while (received.Last[field].load() < number && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::yield();
                if (received.Last[field].load() < number)
                    return;
            }
        });
    }
    std::thread reader([&] { ReadUntil(received, kCount); });
    for (auto& writer : writers)
        writer.join();
    reader.join();

    EXPECT_EQ(failedWrites.load(), 0);
    EXPECT_EQ(received.Broken.load(), 0);
    // expected holds 1, 2, ..., kCount.
    std::vector<int> expected(kCount);
    for (int i = 0; i < kCount; ++i)
        expected[i] = i + 1;
    for (std::size_t field = 0; field < kFieldCount; ++field)
        EXPECT_EQ(received.Numbers[field], expected) << "field " << field;
}

TEST(RelayConcurrencyTest, FastWritersNeverLoseTheLatestValue)
{
    // Here writers do not wait, so values are overwritten; three rounds, each with fresh state,
    // vary the interleaving.
    constexpr int kCount = 400;
    for (int round = 0; round < 3; ++round) {
        TReceived received;
        std::atomic<int> failedWrites{0};
        std::vector<std::thread> writers;
        for (std::size_t field = 0; field < kFieldCount; ++field) {
            writers.emplace_back([&, field] {
                for (int number = 1; number <= kCount; ++number) {
                    if (!WriteRegistrySettings(u"Tickora", OneField(field, NumberedValue(number))))
                        ++failedWrites;
                }
            });
        }
        std::thread reader([&] { ReadUntil(received, kCount); });
        for (auto& writer : writers)
            writer.join();
        reader.join();

        EXPECT_EQ(failedWrites.load(), 0);
        EXPECT_EQ(received.Broken.load(), 0);
        for (std::size_t field = 0; field < kFieldCount; ++field) {
            const std::vector<int>& numbers = received.Numbers[field];
            // Overwritten values may be skipped, but each is taken once, in order, and the last
            // one always arrives.
            ASSERT_FALSE(numbers.empty());
            EXPECT_EQ(numbers.back(), kCount) << "field " << field;
            // Sorted and without equal neighbours means strictly increasing: skips are allowed,
            // repeats and reorderings are not.
            EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end())
                        && std::adjacent_find(numbers.begin(), numbers.end()) == numbers.end())
                << "field " << field;
        }
        // Once the last values are read, the relay folder must hold nothing, so the next round
        // starts empty.
        EXPECT_TRUE(RelayTest::RelayEntries().isEmpty());
    }
}

} // namespace
