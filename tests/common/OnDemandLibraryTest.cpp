#include "common/OnDemandLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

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
