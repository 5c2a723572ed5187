#include "platform/Convert.h"

#include <charconv>
#include <limits>
#include <string>

ConvertError::ConvertError(Kind kind, const QString& text)
    : std::runtime_error("not a number: " + text.toStdString()), kind_(kind), text_(text) {}

QString ConvertError::Message() const {
    if (kind_ == Kind::Integer) {
        return QStringLiteral("'%1' は有効な整数値ではありません。").arg(text_);
    }
    return QStringLiteral("'%1' は有効な数値ではありません。").arg(text_);
}

namespace {

int64_t ParseInteger64(const QString& text, int64_t min, int64_t max) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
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
        if (__builtin_mul_overflow(value, 10, &value) || __builtin_sub_overflow(value, c - u'0', &value)) {
            throw ConvertError(ConvertError::Kind::Integer, text);
        }
    }
    if (!negative) {
        if (value == std::numeric_limits<int64_t>::min()) {
            throw ConvertError(ConvertError::Kind::Integer, text);
        }
        value = -value;
    }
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

double StrToFloat(const QString& text) {
    const QString trimmed = text.trimmed();
    // Only the plain form: sign, digits, point, digits, exponent. from_chars alone would also take
    // "inf", "nan" and hexadecimal text.
    std::string s;
    qsizetype i = 0;
    auto digitsFrom = [&](qsizetype from) {
        qsizetype j = from;
        while (j < trimmed.size() && trimmed[j] >= u'0' && trimmed[j] <= u'9') {
            ++j;
        }
        return j;
    };
    if (i < trimmed.size() && (trimmed[i] == u'+' || trimmed[i] == u'-')) {
        if (trimmed[i] == u'-') {
            s += '-';
        }
        ++i;
    }
    qsizetype end = digitsFrom(i);
    qsizetype mantissaDigits = end - i;
    i = end;
    if (i < trimmed.size() && trimmed[i] == u'.') {
        end = digitsFrom(i + 1);
        mantissaDigits += end - i - 1;
        i = end;
    }
    if (mantissaDigits == 0) {
        throw ConvertError(ConvertError::Kind::Float, text);
    }
    if (i < trimmed.size() && (trimmed[i] == u'e' || trimmed[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < trimmed.size() && (trimmed[j] == u'+' || trimmed[j] == u'-')) {
            ++j;
        }
        end = digitsFrom(j);
        if (end == j) {
            throw ConvertError(ConvertError::Kind::Float, text);
        }
        i = end;
    }
    if (i != trimmed.size()) {
        throw ConvertError(ConvertError::Kind::Float, text);
    }
    const qsizetype signEnd = (!trimmed.isEmpty() && (trimmed[0] == u'+' || trimmed[0] == u'-')) ? 1 : 0;
    // Checked above to be digits, a point and an exponent: ASCII, copied as it is.
    for (qsizetype k = signEnd; k < trimmed.size(); ++k) {
        s += static_cast<char>(trimmed[k].unicode());
    }
    // A point with no digits before it is fine for the user but not for from_chars.
    if (s.starts_with('.') || s.starts_with("-.")) {
        s.insert(s.find('.'), "0");
    }
    double value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (ec != std::errc() || ptr != s.data() + s.size()) {
        throw ConvertError(ConvertError::Kind::Float, text);
    }
    return value;
}
