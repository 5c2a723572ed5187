#pragma once

#include "platform/Truncate.h"

#include <cstdint>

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

// Above 2^24 single precision no longer holds every whole number; larger values keep double precision.
constexpr long double kSinglePrecisionLimit = 16777216.0L;

// The value a mode is applied to: rounded to single precision (24-bit significand, to nearest even),
// so that a product lying within half a single step of a whole number becomes that number
// (900 × 0.55 is 495, not 495.00000000000006); beyond kSinglePrecisionLimit rounded to double.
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
