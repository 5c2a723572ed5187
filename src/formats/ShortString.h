#pragma once

#include "platform/Cp932.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "the data files are little-endian byte images");

#pragma pack(push, 1)

// A string field of a record: one length byte, then up to N bytes of code page 932.
// Storing a text zeroes the bytes behind it, so a saved record is always in its canonical form.
template <std::size_t N>
struct ShortString {
    static_assert(N >= 1 && N <= 255);
    uint8_t Length;
    char Data[N];

    Cp932String Text() const { return Cp932String(Data, std::min<std::size_t>(Length, N)); }
    QString ToUnicode() const { return Text().ToUnicode(); }

    // Longer texts are cut to N bytes without splitting a double-byte character.
    void Assign(const Cp932String& text) {
        Cp932String cut = text.Left(N);
        std::memset(Data, 0, N);
        std::memcpy(Data, cut.Bytes().data(), cut.Size());
        Length = static_cast<uint8_t>(cut.Size());
    }
    void Assign(const QString& text) { Assign(Cp932String::FromUnicode(text)); }

    bool Empty() const { return Length == 0; }
    void Clear() { std::memset(this, 0, sizeof *this); }
};

#pragma pack(pop)

static_assert(sizeof(ShortString<44>) == 45);
