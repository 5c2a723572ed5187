#pragma once

#include <QString>
#include <cstdint>
#include <stdexcept>

// Sums of yen amounts are 32-bit; an overflow abandons the operation with this error,
// which the window shows as a message.
class OverflowError : public std::overflow_error {
public:
    OverflowError() : std::overflow_error("integer overflow") {}
    static QString Message() { return QStringLiteral("整数オーバーフローが発生しました。"); }
};

inline int32_t CheckedAdd(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_add_overflow(a, b, &r)) {
        throw OverflowError();
    }
    return r;
}

inline int32_t CheckedSub(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_sub_overflow(a, b, &r)) {
        throw OverflowError();
    }
    return r;
}

inline int32_t CheckedMul(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_mul_overflow(a, b, &r)) {
        throw OverflowError();
    }
    return r;
}

// A value computed wider (double, int64) that must fit a yen amount.
inline int32_t CheckedInt32(int64_t v) {
    if (v < INT32_MIN || v > INT32_MAX) {
        throw OverflowError();
    }
    return static_cast<int32_t>(v);
}
