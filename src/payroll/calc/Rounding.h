#pragma once

#include "platform/Truncate.h"

#include <cstdint>

namespace payroll {

// Whole yen from real values. Every result is a 32-bit amount; a value outside that range throws
// OverflowError.

// The three rounding modes below one yen chosen in the options (payments, reductions, deductions).
constexpr int32_t kHasuuTruncate = 0; // 切り捨て: toward zero; any unknown mode acts as this
constexpr int32_t kHasuuCeil = 1;     // 切り上げ: toward plus infinity
constexpr int32_t kHasuuRound = 2;    // 四捨五入: half away from zero

struct TRoundingModes {
    int32_t HasuuSik = kHasuuCeil;     // payments
    int32_t HasuuGen = kHasuuTruncate; // reductions (absence, lateness)
    int32_t HasuuKou = kHasuuTruncate; // deductions (income tax)
};

// The value a mode is applied to: the product rounded to a ten-millionth of a yen. That takes away
// the error of binary fractions (900 × 0.55 is 495, not 495.00000000000006, so 切り上げ gives 495) without
// moving a true decimal value: 23,619 × 20.42 % stays 4,822.9998 and truncates to the published 4,822,
// where a single-precision value (a step of 1/2048 at that size) would have made it 4,823.
long double RoundingValue(long double x);

// Applies mode to RoundingValue(x).
int32_t RoundByMode(int32_t mode, double x);

// mode applied to the product a × b, formed at 64-bit significand precision.
int32_t RoundPayment(const TRoundingModes& modes, double a, double b);
int32_t RoundReduction(const TRoundingModes& modes, double a, double b);
int32_t RoundDeduction(const TRoundingModes& modes, double a, double b);

// Insurance premiums: x ± 0.49 rounded to a double, then toward zero, so half a yen rounds down and
// 0.51 up (34.51 gives 35 although 34.51 + 0.49 is just below 35 at extended precision).
int32_t RoundSocialInsurance(double x);
// The same with 0.499.
int32_t RoundEmploymentInsurance(double x);

} // namespace payroll
