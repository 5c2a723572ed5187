/*
 * Converts text to integers and doubles strictly, throwing ConvertError with the offending text on
 * failure. Integers go through one 64-bit parser that takes leading spaces, one sign and decimal
 * digits, then checks the target type's range. Floats go through PlainFloat, which checks the
 * plain decimal form before std::from_chars computes the value.
 */
#include "platform/Convert.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

ConvertError::ConvertError(Kind kind, const QString& text)
    : std::runtime_error("not a number: " + text.toStdString()), kind_(kind), text_(text) {}

QString ConvertError::Message() const {
    if (kind_ == Kind::Integer) {
        // The two messages differ only in naming an integer or a number, and both quote the text
        // as the user typed it.
        return QStringLiteral("'%1' は有効な整数値ではありません。").arg(text_);
    }
    return QStringLiteral("'%1' は有効な数値ではありません。").arg(text_);
}

namespace {

int64_t ParseInteger64(const QString& text, int64_t min, int64_t max) {
    qsizetype i = 0;
    // Only U+0020 spaces may lead; trailing blanks or any other whitespace make the text invalid.
    while (i < text.size() && text[i] == u' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // A text that is empty, all spaces, or only a sign has no digits and is refused.
    if (i == text.size()) {
        throw ConvertError(ConvertError::Kind::Integer, text);
    }
    // Accumulated negatively so that the smallest value fits.
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') {
            throw ConvertError(ConvertError::Kind::Integer, text);
        }
        // Each step computes value * 10 - digit, with both operations checked for overflow. For
        // "-9223372036854775808" the value lands exactly on the int64 minimum, which a positive
        // accumulator could not hold.
        if (__builtin_mul_overflow(value, 10, &value) || __builtin_sub_overflow(value, c - u'0', &value)) {
            throw ConvertError(ConvertError::Kind::Integer, text);
        }
    }
    if (!negative) {
        // Without a minus, the minimum cannot be negated, so "9223372036854775808" is out of
        // range.
        if (value == std::numeric_limits<int64_t>::min()) {
            throw ConvertError(ConvertError::Kind::Integer, text);
        }
        value = -value;
    }
    // The range is checked after the sign is applied: StrToInt passes the int32 limits, so
    // "2147483648" throws even though it fits in 64 bits.
    if (value < min || value > max) {
        throw ConvertError(ConvertError::Kind::Integer, text);
    }
    return value;
}

} // namespace

int32_t StrToInt(const QString& text) {
    return static_cast<int32_t>(
        ParseInteger64(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int64_t StrToInt64(const QString& text) {
    return ParseInteger64(text, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

namespace {

// The value of s in the plain form only: sign, digits, point, digits, exponent, nothing around it;
// nullopt for anything else. from_chars alone would also take "inf", "nan" and hexadecimal text.
std::optional<double> PlainFloat(std::string_view s) {
    std::size_t i = 0;
    auto digitsFrom = [&](std::size_t from) {
        std::size_t j = from;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            ++j;
        }
        return j;
    };
    const bool negative = !s.empty() && s[0] == '-';
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        ++i;
    }
    const std::size_t signEnd = i;
    std::size_t end = digitsFrom(i);
    // Digits before and after the point are counted together, so "." and "-" alone have none and
    // are refused, while "5." and ".5" each have one.
    std::size_t mantissaDigits = end - i;
    i = end;
    if (i < s.size() && s[i] == '.') {
        end = digitsFrom(i + 1);
        mantissaDigits += end - i - 1;
        i = end;
    }
    if (mantissaDigits == 0) {
        return std::nullopt;
    }
    // An exponent needs at least one digit after its optional sign, so "1e" and "1e+" are refused.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            ++j;
        }
        end = digitsFrom(j);
        if (end == j) {
            return std::nullopt;
        }
        i = end;
    }
    if (i != s.size()) {
        return std::nullopt;
    }
    // from_chars takes no "+" and no point without a digit before it, which the user may type.
    char buffer[64];
    std::string heap;
    // The rewritten text holds at most a minus, an added "0" and the text after the sign, hence
    // two extra bytes; longer texts use the heap string.
    const std::size_t size = s.size() - signEnd + 2;
    char* out = size <= sizeof buffer ? buffer : (heap.resize(size), heap.data());
    char* p = out;
    if (negative) {
        *p++ = '-';
    }
    // "+.5" is written out as "0.5" and "-.5" as "-0.5".
    if (s[signEnd] == '.') {
        *p++ = '0';
    }
    for (std::size_t k = signEnd; k < s.size(); ++k) {
        *p++ = s[k];
    }
    double value = 0;
    const auto [ptr, ec] = std::from_chars(out, p, value, std::chars_format::general);
    // A value outside the range of double makes from_chars report an error, which also refuses the
    // text.
    if (ec != std::errc() || ptr != p) {
        return std::nullopt;
    }
    return value;
}

} // namespace

double StrToFloat(const QString& text) {
    // Surrounding whitespace is removed by QString::trimmed before any check.
    const QString trimmed = text.trimmed();
    std::string ascii;
    ascii.reserve(static_cast<std::size_t>(trimmed.size()));
    for (QChar c : trimmed) {
        // Nothing beyond ASCII belongs to a number.
        if (c.unicode() >= 0x80) {
            throw ConvertError(ConvertError::Kind::Float, text);
        }
        ascii += static_cast<char>(c.unicode());
    }
    if (const std::optional<double> value = PlainFloat(ascii)) {
        return *value;
    }
    throw ConvertError(ConvertError::Kind::Float, text);
}

double AsciiToFloat(std::string_view text) {
    if (const std::optional<double> value = PlainFloat(text)) {
        return *value;
    }
    // The error keeps the text as Latin-1 for its message.
    throw ConvertError(ConvertError::Kind::Float, QString::fromLatin1(text.data(), qsizetype(text.size())));
}
