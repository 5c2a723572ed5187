/*
 * Checks two conversions to int32_t. TruncateAmount takes a double and treats a value within a
 * millionth of a whole number as that number. TruncToInt32 takes a long double and cuts toward
 * zero. Both throw OverflowError for NaN and for results past the 32-bit range.
 */
#include "platform/Truncate.h"
#include "platform/CheckedMath.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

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

// 2147483648.0 is one past INT32_MAX and -2147483649.0 one below INT32_MIN, so both throw, as do a
// huge value and NaN.
TEST(TruncateAmount, ValuesBeyondThirtyTwoBitsAreAnError) {
    EXPECT_THROW(TruncateAmount(2147483648.0), OverflowError);
    EXPECT_THROW(TruncateAmount(-2147483649.0), OverflowError);
    EXPECT_THROW(TruncateAmount(1e300), OverflowError);
    EXPECT_THROW(TruncateAmount(std::nan("")), OverflowError);
}

// The bits of the extended value are read directly: every exponent range and both signs at the edges.
TEST(TruncToInt32, CutsTowardZeroUpToTheThirtyTwoBitEdges) {
    struct Case {
        long double value;
        int32_t expected;
    } const cases[] = {
        {0.0L, 0},
        {-0.0L, 0},
        {std::numeric_limits<long double>::denorm_min(), 0},
        {0.999999999L, 0},
        {-0.999999999L, 0},
        {1.0L, 1},
        {-1.0L, -1},
        {1.5L, 1},
        {-1.5L, -1},
        {12345.678L, 12345},
        {-12345.678L, -12345},
        {1073741824.5L, 1073741824}, // 2^30
        {2147483647.999L, INT32_MAX},
        {-2147483648.999L, INT32_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TruncToInt32(c.value), c.expected) << static_cast<double>(c.value);
    }
    // Cutting each of these toward zero would leave the int32 range, or the value is infinite or
    // NaN. -2147483648.999 in the cases above stays inside, since it cuts to INT32_MIN.
    const long double outside[] = {2147483648.0L,
                                   -2147483649.0L,
                                   3e9L,
                                   -3e9L,
                                   4294967296.0L,
                                   1e30L,
                                   std::numeric_limits<long double>::infinity(),
                                   -std::numeric_limits<long double>::infinity(),
                                   std::numeric_limits<long double>::quiet_NaN()};
    for (long double x : outside) {
        EXPECT_THROW(TruncToInt32(x), OverflowError) << static_cast<double>(x);
    }
}
