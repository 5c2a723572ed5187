#include "platform/Truncate.h"

#include "platform/CheckedMath.h"

#include <cmath>
#include <cstring>
#include <limits>

// Read straight from the bits of the 80-bit extended format (64-bit significand with its integer bit,
// 15-bit biased exponent, sign): truncating through the x87 unit switches its rounding mode twice per
// value, which costs more than the whole rest of an amount's calculation.
int32_t TruncToInt32(long double x) {
    static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended precision");
    uint64_t significand = 0;
    uint16_t signAndExponent = 0;
    std::memcpy(&significand, &x, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&x) + sizeof significand,
                sizeof signAndExponent);
    const int exponent = (signAndExponent & 0x7FFF) - 16383;
    if (exponent < 0) {
        return 0; // |x| < 1, zero and subnormals
    }
    // From 2^32 on (infinities and NaNs included) nothing fits.
    if (exponent > 31) {
        throw OverflowError();
    }
    const uint64_t magnitude = significand >> (63 - exponent);
    const bool negative = (signAndExponent & 0x8000) != 0;
    if (magnitude > (negative ? uint64_t(1) << 31 : uint64_t(INT32_MAX))) {
        throw OverflowError();
    }
    return static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude)
                                         : static_cast<int64_t>(magnitude));
}

int32_t TruncateAmount(double x) {
    static_assert(sizeof(long double) > sizeof(double), "the tolerance is added at extended precision");
    const long double v = static_cast<long double>(x);
    return TruncToInt32(x >= 0 ? v + 0.000001L : v - 0.000001L);
}
