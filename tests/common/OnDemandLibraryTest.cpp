#include "common/OnDemandLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <utility>

namespace {

constinit TOnDemandLibrary MathLibrary("libm.so.6");
constinit TOnDemandLibrary MissingLibrary("libtickora-does-not-exist.so.0");

} // namespace

TEST(OnDemandLibrary, FindsARealFunctionAndAnswersNullForWhatIsMissing)
{
    using TCos = double (*)(double);
    const auto cosine = reinterpret_cast<TCos>(MathLibrary.Function("cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(MathLibrary.Function("tickora_no_such_function"), nullptr);

    // A library that cannot be opened answers null for every function, every time.
    EXPECT_EQ(MissingLibrary.Function("cos"), nullptr);
    EXPECT_EQ(MissingLibrary.Function("cos"), nullptr);
}

namespace {

// A library this test program does not link: whether it is mapped shows whether it is open.
constinit TOnDemandLibrary SoundFileLibrary("libsndfile.so.1");

bool SoundFileLibraryMapped()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find("libsndfile.so") != std::string::npos)
            return true;
    }
    return false;
}

// A wrapper as the …OnDemand.cpp files write them, keeping its function between calls.
const char* SoundFileVersion()
{
    static constinit TOnDemandFunction Slot;
    using TVersion = const char* (*)();
    const auto real = reinterpret_cast<TVersion>(SoundFileLibrary.Function(Slot, "sf_version_string"));
    return real ? real() : nullptr;
}

std::string Version()
{
    const char* version = SoundFileVersion();
    return version ? version : "";
}

} // namespace

TEST(OnDemandLibrary, AClosedLibraryIsUnmappedAndOpensAgainOnTheNextCall)
{
    ASSERT_FALSE(SoundFileLibraryMapped()) << "the test program must not link libsndfile";
    const std::string version = Version();
    ASSERT_NE(version.find("libsndfile"), std::string::npos);
    EXPECT_TRUE(SoundFileLibraryMapped());
    EXPECT_TRUE(SoundFileLibrary.IsOpen());

    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(SoundFileLibrary.Close());
        EXPECT_FALSE(SoundFileLibrary.IsOpen());
        EXPECT_FALSE(SoundFileLibraryMapped()) << "round " << round;
        // The same wrapper looks its function up anew in the library opened again.
        EXPECT_EQ(Version(), version);
        EXPECT_TRUE(SoundFileLibraryMapped());
    }
    EXPECT_TRUE(SoundFileLibrary.Close());
    EXPECT_TRUE(SoundFileLibrary.Close()) << "a closed library closes again without harm";
}

TEST(OnDemandLibrary, ACloseWhileSomethingHoldsTheLibraryIsRefused)
{
    ASSERT_FALSE(Version().empty());
    {
        const TOnDemandLibrary::THold first(SoundFileLibrary);
        TOnDemandLibrary::THold second(SoundFileLibrary);
        EXPECT_FALSE(SoundFileLibrary.Close());
        EXPECT_TRUE(SoundFileLibraryMapped());
        EXPECT_FALSE(Version().empty());
        {
            // A hold handed on still holds; the one it came from holds nothing.
            const TOnDemandLibrary::THold moved(std::move(second));
            EXPECT_FALSE(SoundFileLibrary.Close());
        }
        EXPECT_FALSE(SoundFileLibrary.Close()) << "the first hold is still there";
    }
    EXPECT_TRUE(SoundFileLibrary.Close());
    EXPECT_FALSE(SoundFileLibraryMapped());

    // A hold does not open the library, and a missing library closes as closed.
    {
        const TOnDemandLibrary::THold hold(SoundFileLibrary);
        EXPECT_FALSE(SoundFileLibraryMapped());
    }
    EXPECT_EQ(MissingLibrary.Function("cos"), nullptr);
    EXPECT_TRUE(MissingLibrary.Close());
    EXPECT_EQ(MissingLibrary.Function("cos"), nullptr);
}
