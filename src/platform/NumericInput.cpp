/*
 * Checks the text of a typed numeric field byte by byte and rebuilds it in a normal form. Each
 * rejection is shown as an error message with OK, and an empty string is returned. Separators and
 * blanks go first; then the separator and sign counts, the minutes and the sign position are
 * checked. Last, the integer digits are measured against the field's Tag.
 */
#include "platform/NumericInput.h"

#include "platform/Convert.h"
#include "platform/DecimalScan.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "platform/NumericBytes.h"
#include "platform/NumericText.h"

#include <string>
#include <string_view>

using namespace NumericBytes;

namespace {

void InputError(const QString& text) {
    ShowMessage(MsgKind::Error, text, mbOK);
}

} // namespace

double ScanDecimal(const QString& s) {
    return ScanDecimal(s, ScreenReporter());
}

QString NormalizeNumericInput(const QString& text, int tag) {
    // Separators and blanks are dropped before the cut to 9 bytes, so "1,234,567" keeps all seven
    // digits.
    const std::string s = TrimBytes(WithoutSeparators(Sjis(text).Bytes())).substr(0, 9);
    if (s.empty()) {
        return {};
    }
    int separators = 0;
    int minuses = 0;
    for (char c : s) {
        separators += (c == '.' || c == ':') ? 1 : 0;
        minuses += c == '-' ? 1 : 0;
    }
    if (separators > 1 || minuses > 1) {
        InputError(QStringLiteral("．や：又は符号(－)が重複しています。"));
        return {};
    }
    try {
        const std::size_t colon = s.find(':');
        // "2:" has no minutes yet; it means 2 hours.
        if (colon != std::string::npos && colon + 1 < s.size() &&
            StrToInt(Ascii(s.substr(colon + 1, 9))) > 59) {
            InputError(QStringLiteral("分の入力が59を超えています。"));
            return {};
        }
        const std::size_t minus = s.find('-');
        if (minus != std::string::npos && minus != 0) {
            InputError(QStringLiteral("符号(－)の位置が不正です。"));
            return {};
        }

        // The integer part starts with a 0, so "5.3" gives "05.3" and "-7" gives "-07". A minus
        // can only stand first, so it resets this text before any digit is added.
        std::string integerText = "0";
        std::string decimalText;
        char separator = 0;
        for (char c : s) {
            if (c == '.' || c == ':') {
                separator = c;
            } else if (c == '-') {
                integerText = "-0";
            } else if (separator) {
                decimalText += c;
            } else {
                integerText += c;
            }
        }
        decimalText = decimalText.substr(0, static_cast<std::size_t>(DecimalsOfTag(tag)));

        const int32_t value = StrToInt(Ascii(integerText));
        // Leading zeros and the sign drop out through the integer. For Tag 72, "01234.56" has 4
        // digits, which is the limit of 7 - 2 - 1.
        const int digits = static_cast<int>(QString::number(value).remove(u'-').size());
        if (digits > IntegerDigitsOfTag(tag)) {
            InputError(QStringLiteral("入力した数値が上限を超えました。"));
            return {};
        }
        return Ascii(integerText + (separator ? std::string(1, separator) : std::string()) + decimalText);
    } catch (const ConvertError& e) {
        // The message names the text as the user typed it, not the digits this check made of it.
        InputError(ConvertError(e.What(), text).Message());
        return {};
    }
}
