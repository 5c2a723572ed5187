#pragma once

#include "platform/Cp932.h"

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <variant>

// Fixed formatting of numbers and padded texts in the C locale: "," groups thousands, "." is the
// decimal point. Widths and text precisions count code page 932 bytes, so columns of mixed text line up
// the way the printed forms and the list lines expect.

// One argument of Format.
class FormatArg {
public:
    template <typename T>
    requires std::is_integral_v<T> FormatArg(T v) : value_(static_cast<int64_t>(v)) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(const QString& v) : value_(v) {}
    FormatArg(const char16_t* v) : value_(QString::fromUtf16(v)) {}
    FormatArg(const Cp932String& v) : value_(v.ToUnicode()) {}

    const std::variant<int64_t, double, QString>& Value() const { return value_; }

private:
    std::variant<int64_t, double, QString> value_;
};

// printf-like formatting: "%[-][width][.precision]type" with type d (integer; precision = at least
// that many digits), s (text; precision = at most that many bytes), f (fixed, two decimals unless given),
// n (as f with thousands separators), x (hexadecimal), and "%%". A "*" for the width or the precision
// takes the next argument. A pattern that does not fit its arguments throws std::logic_error.
QString Format(QStringView pattern, std::initializer_list<FormatArg> args = {});

// The digits of value with the given number of decimals, rounded half away from zero on its 18
// significant decimal digits (so 0.125 gives "0.13" and 1.005, which is stored just below, "1.00").
// A value that rounds to zero has no minus sign.
QString FormatFixed(double value, int decimals, int width = 0);
// As FormatFixed with thousands separators ("%*.*n").
QString FormatThousands(double value, int decimals, int width = 0);

// The longest start of text that fits in maxBytes code page 932 bytes, never splitting a character.
QString LeftBytes(const QString& text, int maxBytes);

// text padded with blanks to width code page 932 bytes, in front or behind; a longer text is kept whole.
QString PadLeftBytes(const QString& text, int width);
QString PadRightBytes(const QString& text, int width);
