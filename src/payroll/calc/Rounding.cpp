#include "payroll/calc/Rounding.h"

#include <cmath>

namespace payroll {

namespace {

int32_t ApplyMode(int32_t mode, long double x) {
    switch (mode) {
    case kHasuuCeil:
        return TruncToInt32(std::ceil(x));
    case kHasuuRound:
        // Exact: x has at most 53 significant bits.
        return TruncToInt32(x >= 0 ? x + 0.5L : x - 0.5L);
    default:
        return TruncateAmount(static_cast<double>(x));
    }
}

int32_t RoundProduct(int32_t mode, double a, double b) {
    return ApplyMode(mode, RoundingValue(static_cast<long double>(a) * static_cast<long double>(b)));
}

int32_t RoundPremium(double x, long double allowance) {
    const long double v = static_cast<long double>(x);
    const double y = static_cast<double>(x >= 0 ? v + allowance : v - allowance);
    return TruncToInt32(y);
}

} // namespace

long double RoundingValue(long double x) {
    // rint rounds exactly as nearbyint in the default mode (halves to even); it differs only in raising
    // the inexact flag, which nothing reads, and it is one instruction where nearbyint saves and restores
    // the whole floating-point environment.
    return std::rint(x * 10000000.0L) / 10000000.0L;
}

int32_t RoundByMode(int32_t mode, double x) {
    return ApplyMode(mode, RoundingValue(x));
}

int32_t RoundPayment(const TRoundingModes& modes, double a, double b) {
    return RoundProduct(modes.HasuuSik, a, b);
}

int32_t RoundReduction(const TRoundingModes& modes, double a, double b) {
    return RoundProduct(modes.HasuuGen, a, b);
}

int32_t RoundDeduction(const TRoundingModes& modes, double a, double b) {
    return RoundProduct(modes.HasuuKou, a, b);
}

int32_t RoundSocialInsurance(double x) {
    return RoundPremium(x, 0.49L);
}

int32_t RoundEmploymentInsurance(double x) {
    return RoundPremium(x, 0.499L);
}

} // namespace payroll
