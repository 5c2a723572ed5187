/*
 * Formats numbers and pads text by width counted in code page 932 bytes. Fixed turns a double into
 * decimal digits with ToDecimal, rounds them half away from zero with RoundDecimal, and writes the
 * whole part, optional thousands commas and the fraction. FormatFixed, FormatThousands and
 * Format's f and n conversions all go through Fixed. Format reads a printf-like pattern against a
 * list of typed arguments and throws logic_error when a conversion lacks an argument of the right
 * type. Each result is then padded by Pad.
 */
#include "platform/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

// value = 0.d1d2d3... × 10^point, at most 18 significant digits.
struct Decimal {
    bool negative = false;
    // Significant digits without trailing zeros; an empty string means zero.
    std::string digits;
    int point = 0;
};

Decimal ToDecimal(double value) {
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0) {
        return d;
    }
    // A double converts exactly to long double, and glibc prints it correctly rounded to 18 digits.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", static_cast<long double>(std::fabs(value)));
    const std::string text = buffer; // d.ddddddddddddddddde±xx
    const std::size_t e = text.find('e');
    // Drops the point after the first digit: "1.2345…e+03" becomes the digits "12345…" and point
    // 4, since 1.2345e3 = 0.12345 × 10^4.
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.point = std::stoi(text.substr(e + 1)) + 1;
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    return d;
}

// Keeps `decimals` digits after the point, rounding the rest half away from zero.
void RoundDecimal(Decimal& d, int decimals) {
    // keep is the number of digits left of the cut. Example: 0.996 to 2 decimals has digits "996",
    // point 0 and keep 2. The '6' rounds up, "99" carries to "00", and a new '1' raises point to
    // 1, giving 1.00.
    const int keep = d.point + decimals;
    // The first dropped digit lies at least two places past the last kept one, so the value rounds
    // to zero: 0.0004 to 2 decimals has point -3 and keep -1.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    if (keep >= static_cast<int>(d.digits.size())) {
        return;
    }
    // Only the first dropped digit decides, and the sign is kept apart, so halves round away from
    // zero.
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
    }
}

std::string Fixed(double value, int decimals, bool thousands) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    Decimal d = ToDecimal(value);
    RoundDecimal(d, decimals);
    std::string whole;
    // Positions past the stored digits are zeros: digits "12" with point 4 give "1200". A point of
    // 0 or less gives no whole digits, hence "0".
    for (int i = 0; i < d.point; ++i) {
        whole += i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
    }
    if (whole.empty()) {
        whole = "0";
    }
    if (thousands) {
        // Inserting from the right leaves the positions still to visit unchanged: "1234567" takes
        // a comma at 4, then at 1, giving "1,234,567".
        for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) {
            whole.insert(static_cast<std::size_t>(i), 1, ',');
        }
    }
    // A value that rounded to zero loses its sign: -0.004 to 2 decimals prints "0.00".
    std::string out = (d.negative && !d.digits.empty()) ? "-" + whole : whole;
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i) {
            const int index = d.point + i;
            // A negative index covers the zeros between the point and the first digit, as in 0.05,
            // whose point is -1.
            out += (index >= 0 && index < static_cast<int>(d.digits.size())) ? d.digits[index] : '0';
        }
    }
    return out;
}

QString Pad(const QString& text, int width, bool left) {
    // Width counts bytes, not characters. A text already as wide or wider is returned uncut, and a
    // width of -1 (none given in Format) never pads.
    const int length = static_cast<int>(Cp932Length(text));
    if (length >= width) {
        return text;
    }
    const QString blanks(width - length, u' ');
    return left ? blanks + text : text + blanks;
}

} // namespace

QString LeftBytes(const QString& text, int maxBytes) {
    int bytes = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        // A surrogate pair is measured as one character; a character whose bytes would pass
        // maxBytes is left out whole, never split.
        const qsizetype width = text[end].isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
        bytes += static_cast<int>(Cp932Length(text.mid(end, width)));
        if (bytes > maxBytes) {
            break;
        }
        end += width;
    }
    return text.left(end);
}

namespace {

[[noreturn]] void BadPattern(QStringView pattern) {
    throw std::logic_error("Format pattern does not fit its arguments: " + pattern.toString().toStdString());
}

} // namespace

QString FormatFixed(double value, int decimals, int width) {
    return PadLeftBytes(QString::fromStdString(Fixed(value, decimals, false)), width);
}

QString FormatThousands(double value, int decimals, int width) {
    return PadLeftBytes(QString::fromStdString(Fixed(value, decimals, true)), width);
}

QString PadLeftBytes(const QString& text, int width) {
    return Pad(text, width, true);
}

QString PadRightBytes(const QString& text, int width) {
    return Pad(text, width, false);
}

QString Format(QStringView pattern, std::initializer_list<FormatArg> args) {
    QString out;
    const FormatArg* next = args.begin();
    // Arguments are consumed strictly in order; running out throws.
    auto take = [&]() -> const FormatArg& {
        if (next == args.end()) {
            BadPattern(pattern);
        }
        return *next++;
    };
    auto takeInt = [&]() -> int64_t {
        const auto* v = std::get_if<int64_t>(&take().Value());
        if (!v) {
            BadPattern(pattern);
        }
        return *v;
    };

    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i++];
        if (c != u'%') {
            out += c;
            continue;
        }
        if (i < pattern.size() && pattern[i] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        bool leftAlign = false;
        if (i < pattern.size() && pattern[i] == u'-') {
            leftAlign = true;
            ++i;
        }
        auto number = [&]() -> int {
            // A '*' takes the width or precision from the next argument, which must be an integer,
            // before the value itself: Format("%*d", {6, 42}) gives "    42".
            if (i < pattern.size() && pattern[i] == u'*') {
                ++i;
                return static_cast<int>(takeInt());
            }
            // -1 means no number was written.
            int n = -1;
            while (i < pattern.size() && pattern[i].isDigit()) {
                n = (n < 0 ? 0 : n * 10) + pattern[i].digitValue();
                ++i;
            }
            return n;
        };
        const int width = number();
        int precision = -1;
        if (i < pattern.size() && pattern[i] == u'.') {
            ++i;
            // A '.' with no digits after it means precision 0.
            precision = std::max(number(), 0);
        }
        if (i >= pattern.size()) {
            BadPattern(pattern);
        }
        // Type letters are case-insensitive.
        const char16_t type = pattern[i++].toLower().unicode();
        const FormatArg& arg = take();
        QString text;
        switch (type) {
        case u'd':
        case u'x': {
            const auto* v = std::get_if<int64_t>(&arg.Value());
            if (!v) {
                BadPattern(pattern);
            }
            // For x a negative value prints as its 64-bit two's-complement pattern; only d prints
            // a minus sign. Negating in unsigned arithmetic keeps the smallest int64_t
            // representable. Precision pads the digits with zeros after the sign is set apart, so
            // "%.4d" of -7 gives "-0007".
            const bool negative = *v < 0 && type == u'd';
            const uint64_t magnitude =
                type == u'x' ? static_cast<uint64_t>(*v)
                             : (negative ? 0 - static_cast<uint64_t>(*v) : static_cast<uint64_t>(*v));
            QString digits = QString::number(magnitude, type == u'x' ? 16 : 10).toUpper();
            if (precision > digits.size()) {
                digits = QString(precision - digits.size(), u'0') + digits;
            }
            text = negative ? u'-' + digits : digits;
            break;
        }
        case u'f':
        case u'n': {
            double v = 0;
            if (const auto* d = std::get_if<double>(&arg.Value())) {
                v = *d;
            } else if (const auto* n = std::get_if<int64_t>(&arg.Value())) {
                v = static_cast<double>(*n);
            } else {
                BadPattern(pattern);
            }
            // Integers are accepted and converted. Without a precision two decimals are used, and
            // n adds thousands commas.
            text = QString::fromStdString(Fixed(v, precision < 0 ? 2 : precision, type == u'n'));
            break;
        }
        case u's': {
            const auto* s = std::get_if<QString>(&arg.Value());
            if (!s) {
                BadPattern(pattern);
            }
            // Precision cuts the string to that many bytes.
            text = precision < 0 ? *s : LeftBytes(*s, precision);
            break;
        }
        default:
            BadPattern(pattern);
        }
        // A leading '-' in the pattern pads on the right; otherwise the blanks go on the left.
        out += leftAlign ? PadRightBytes(text, width) : PadLeftBytes(text, width);
    }
    // Arguments left over are ignored.
    return out;
}
