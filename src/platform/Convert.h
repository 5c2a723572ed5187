#pragma once

#include <QString>
#include <cstdint>
#include <stdexcept>
#include <string_view>

// Text that should hold a number but does not. The operation in progress is abandoned; the window that
// started it shows Message() and keeps what the user typed.
class ConvertError : public std::runtime_error {
public:
    enum class Kind { Integer, Float };

    ConvertError(Kind kind, const QString& text);

    Kind What() const { return kind_; }
    const QString& Text() const { return text_; }
    QString Message() const;

private:
    Kind kind_;
    QString text_;
};

// The strict conversions every lenient parser ends in. Blanks may lead; anything else that is not part of
// the number, an empty text or a value out of range throws ConvertError.
int32_t StrToInt(const QString& text);
int64_t StrToInt64(const QString& text);
// Decimal point ".", optional sign and exponent; blanks may lead and trail.
double StrToFloat(const QString& text);
// The same for ASCII text without blanks around it, as the lenient readers collect it.
double AsciiToFloat(std::string_view text);
