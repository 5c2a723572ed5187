/*
 * Pins the rounding helpers. RoundByMode applies one mode code to a double. RoundPayment,
 * RoundReduction and RoundDeduction multiply two values and round by the first, second and third
 * mode of a TRoundingModes. The two insurance helpers round premiums by their own half-yen rules.
 * The cases show that products are kept in double precision, that binary error under a millionth
 * of a yen is absorbed while a real fraction is kept, and that any result outside 32 bits throws
 * OverflowError.
 */
#include "payroll/calc/Rounding.h"
#include "platform/CheckedMath.h"

#include <cmath>
#include <gtest/gtest.h>

namespace payroll {

// Truncation treats a value within a millionth below a whole yen as that yen, so 2.9999995 becomes
// 3 but 2.999998 stays 2. Mode codes other than the three named ones, such as 7 and -1, fall back
// to truncation.
TEST(RoundByMode, AppliesTheChosenModeToHalvesAndNegatives) {
    struct Case {
        int32_t mode;
        double value;
        int32_t expected;
    } const cases[] = {
        {kHasuuRound, 2.5, 3},
        {kHasuuRound, -2.5, -3},
        {kHasuuRound, 2.4999, 2},
        {kHasuuRound, -34.5, -35},
        {kHasuuCeil, 2.25, 3},
        {kHasuuCeil, -2.75, -2},
        {kHasuuCeil, -34.5, -34},
        {kHasuuCeil, 3.0, 3},
        {kHasuuTruncate, -34.9, -34},
        {kHasuuTruncate, 2.9999995, 3},        // within the millionth tolerance
        {kHasuuTruncate, 2.999998, 2},         //
        {7, 2.9, 2},                           // an unknown mode truncates
        {-1, -2.9, -2},                        //
        {kHasuuCeil, 495.00000000000006, 495}, // binary noise of a decimal product
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundByMode(c.mode, c.value), c.expected) << "mode " << c.mode << " value " << c.value;
    }
}

TEST(RoundPayment, TheBinaryErrorOfADecimalProductIsAbsorbed) {
    const TRoundingModes ceil{kHasuuCeil, kHasuuTruncate, kHasuuTruncate};
    // 900 × 0.55 is 495.00000000000006 in double precision, whose ceiling would be 496.
    ASSERT_EQ(std::ceil(900 * 0.55), 496);
    // 495.00000000000006 is only binary noise, so the ceiling stays 495; 1,542.5 is a real half
    // and rises to 1,543 under both ceiling and rounding.
    EXPECT_EQ(RoundPayment(ceil, 900, 0.55), 495);
    EXPECT_EQ(RoundPayment(ceil, 1000, 1.25), 1250);
    EXPECT_EQ(RoundPayment(ceil, 1234, 1.25), 1543); // 1542.5
    const TRoundingModes round{kHasuuRound, kHasuuRound, kHasuuRound};
    EXPECT_EQ(RoundPayment(round, 1234, 1.25), 1543);
    EXPECT_EQ(RoundPayment(round, 1000, 0.0005), 1); // 0.5
}

TEST(RoundDeduction, ATrueFractionCloseToAWholeYenIsKept) {
    const TRoundingModes truncate{kHasuuCeil, kHasuuTruncate, kHasuuTruncate};
    const TRoundingModes ceil{kHasuuCeil, kHasuuTruncate, kHasuuCeil};
    // 23,619 × 20.42 % = 4,822.9998: the published monthly table truncates it to 4,822.
    EXPECT_EQ(RoundDeduction(truncate, 23619, 0.2042), 4822);
    // The tolerance never swallows a true fraction: 4,822.9998 lies 0.0002 below the yen, well
    // outside it. 8,500,000.3 still rises under ceiling.
    EXPECT_EQ(RoundDeduction(ceil, 8500000.3, 1), 8500001);
    EXPECT_EQ(RoundDeduction(truncate, 4194304.75, 1), 4194304);
}

TEST(RoundPayment, ProductsAboveTwoToTheTwentyFourthStayExact) {
    const TRoundingModes truncate{kHasuuTruncate, kHasuuTruncate, kHasuuTruncate};
    const TRoundingModes ceil{kHasuuCeil, kHasuuTruncate, kHasuuTruncate};
    const TRoundingModes round{kHasuuRound, kHasuuRound, kHasuuRound};
    // Single precision would make 20,000,001 into 20,000,000.
    ASSERT_EQ(static_cast<float>(20000001.0), 20000000.0f);
    EXPECT_EQ(RoundPayment(truncate, 20000001, 1), 20000001);
    EXPECT_EQ(RoundPayment(ceil, 16777217, 1), 16777217);
    EXPECT_EQ(RoundPayment(truncate, 16777216, 1), 16777216);
    // 40,000,001 × 0.5 is exactly 20,000,000.5 in double, so half-away rounding and ceiling both
    // give 20,000,001.
    EXPECT_EQ(RoundPayment(round, 40000001, 0.5), 20000001); // 20,000,000.5
    EXPECT_EQ(RoundPayment(ceil, 40000001, 0.5), 20000001);
    EXPECT_EQ(RoundByMode(kHasuuTruncate, 30000001.0), 30000001);
}

// Only the second mode moves the reduction (-34.5 to -35 when rounded). Only the third moves the
// deduction (1,260.4245 to 1,261 under ceiling).
TEST(RoundReductionAndDeduction, UseTheirOwnModes) {
    // Reductions are negative products: 69 × -0.5 = -34.5.
    const struct {
        TRoundingModes modes;
        int32_t reduction;
        int32_t deduction;
    } cases[] = {
        {{kHasuuCeil, kHasuuTruncate, kHasuuTruncate}, -34, 1260},
        {{kHasuuCeil, kHasuuRound, kHasuuTruncate}, -35, 1260},
        {{kHasuuCeil, kHasuuCeil, kHasuuCeil}, -34, 1261},
        {{kHasuuCeil, kHasuuTruncate, kHasuuRound}, -34, 1260},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundReduction(c.modes, 69, -0.5), c.reduction);
        EXPECT_EQ(RoundDeduction(c.modes, 12345, 0.1021), c.deduction); // 1260.4245
    }
}

// The 32-bit check covers negative results and the insurance helper as well as products.
TEST(RoundByMode, ResultsBeyondThirtyTwoBitsAreAnError) {
    const TRoundingModes ceil{kHasuuCeil, kHasuuTruncate, kHasuuTruncate};
    EXPECT_THROW(RoundPayment(ceil, 3e9, 1), OverflowError);
    EXPECT_THROW(RoundByMode(kHasuuRound, -3e9), OverflowError);
    EXPECT_THROW(RoundSocialInsurance(1e12), OverflowError);
}

TEST(InsuranceRounding, HalfAYenRoundsDown) {
    struct Case {
        double value;
        int32_t social;
        int32_t employment;
    } const cases[] = {
        {34.50, 34, 34},
        {34.51, 35, 35},   // 34.51 + 0.49 is just below 35 at extended precision, exactly
                           // 35 as a double
        {-10.5, -10, -10}, //
        {-10.51, -11, -11},
        {0.5, 0, 0},
        {0.501, 0, 1},
        {-0.501, 0, -1},
        {0.0, 0, 0},
        {12345.509, 12345, 12346},
    };
    // Social insurance rounds up only from 0.51 of a yen, so 0.501 and 12,345.509 go down.
    // Employment insurance rounds up anything above a half. Both take exactly 0.5 down and mirror
    // the rule for negatives.
    for (const Case& c : cases) {
        EXPECT_EQ(RoundSocialInsurance(c.value), c.social) << c.value;
        EXPECT_EQ(RoundEmploymentInsurance(c.value), c.employment) << c.value;
    }
}

} // namespace payroll
