#pragma once

#include <QColor>
#include <cstdint>

// Colours stored or specified as Windows colour integers keep their byte order 0x00BBGGRR: red is
// the low byte. Writing such a value into QColor(0xRRGGBB) would swap red and blue.
inline QColor WinColor(uint32_t value) {
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                  static_cast<int>((value >> 16) & 0xFFu));
}

inline uint32_t ToWinColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return static_cast<uint32_t>(rgb.red()) | static_cast<uint32_t>(rgb.green()) << 8 |
           static_cast<uint32_t>(rgb.blue()) << 16;
}
