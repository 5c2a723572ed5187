#pragma once

#include <cstdint>

// Whole yen from a real value, toward zero. A value outside the 32-bit range (or not a number) throws
// OverflowError, which abandons the operation with its message.
int32_t TruncToInt32(long double x);

// Whole yen from a typed or computed amount: toward zero after a tolerance of 0.000001 (subtracted for
// negative values), so that 2.9999995 counts as 3. The tolerance is added at 64-bit significand
// precision and the sum is truncated without passing through a double.
int32_t TruncateAmount(double x);
