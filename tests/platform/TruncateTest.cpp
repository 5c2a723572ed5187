#include "platform/Truncate.h"
#include "platform/CheckedMath.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(TruncateAmount, CutsTowardZeroAfterAMillionthTolerance) {
    struct Case {
        double value;
        int32_t expected;
    } const cases[] = {
        {2.9999995, 3},
        {2.999998, 2},
        {-2.9999995, -3},
        {-2.999998, -2},
        {34.9, 34},
        {-34.9, -34},
        {0.0, 0},
        {-0.0000005, 0},
        {1e-7, 0},
        // 0.1 + 0.2 is 0.30000000000000004; × 10 it is just above 3, and 2.9999999999999996 counts as 3.
        {(0.1 + 0.2) * 10, 3},
        {2.9999999999999996, 3},
        {2147483646.9999995, 2147483647},
        {-2147483648.0, INT32_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TruncateAmount(c.value), c.expected) << c.value;
    }
}

TEST(TruncateAmount, ValuesBeyondThirtyTwoBitsAreAnError) {
    EXPECT_THROW(TruncateAmount(2147483648.0), OverflowError);
    EXPECT_THROW(TruncateAmount(-2147483649.0), OverflowError);
    EXPECT_THROW(TruncateAmount(1e300), OverflowError);
    EXPECT_THROW(TruncateAmount(std::nan("")), OverflowError);
}
