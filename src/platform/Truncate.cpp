#include "platform/Truncate.h"

#include "platform/CheckedMath.h"

#include <cmath>

int32_t TruncToInt32(long double x) {
    const long double t = std::trunc(x);
    if (!(t >= static_cast<long double>(INT32_MIN) && t <= static_cast<long double>(INT32_MAX))) {
        throw OverflowError();
    }
    return static_cast<int32_t>(t);
}

int32_t TruncateAmount(double x) {
    static_assert(sizeof(long double) > sizeof(double), "the tolerance is added at extended precision");
    const long double v = static_cast<long double>(x);
    return TruncToInt32(x >= 0 ? v + 0.000001L : v - 0.000001L);
}
