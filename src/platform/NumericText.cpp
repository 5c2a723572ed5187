#include "platform/NumericText.h"

#include "platform/Convert.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"

#include <cstring>
#include <string>

namespace {

std::string WithoutSeparators(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c != ',' && c != ' ') {
            out += c;
        }
    }
    return out;
}

// Trimming takes away control characters and blanks, not the ideographic space.
std::string TrimBytes(const std::string& s) {
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && static_cast<unsigned char>(s[begin]) <= ' ') {
        ++begin;
    }
    while (end > begin && static_cast<unsigned char>(s[end - 1]) <= ' ') {
        --end;
    }
    return s.substr(begin, end - begin);
}

QString Ascii(const std::string& s) {
    return Cp932String(s).ToUnicode();
}

void InputError(const QString& text) {
    ShowMessage(MsgKind::Error, text, mbOK);
}

} // namespace

QString StripSeparators(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        if (c != u',' && c != u' ') {
            out += c;
        }
    }
    return out;
}

bool SameBytes(const void* a, const void* b, int n) {
    return n < 1 || std::memcmp(a, b, static_cast<std::size_t>(n)) == 0;
}

void FillBytes(void* dest, uint8_t value, int n) {
    if (n > 0) {
        std::memset(dest, value, static_cast<std::size_t>(n));
    }
}

QString FormatAmount(int width, double value) {
    return FormatThousands(value, 0, width);
}

int32_t StrToAmount(const QString& s) {
    const std::string bytes = Sjis(s).Bytes();
    if (TrimBytes(bytes).empty()) {
        return 0;
    }
    return StrToInt(Ascii(WithoutSeparators(bytes)));
}

int32_t ParseInteger(const QString& s) {
    const std::string t = TrimBytes(WithoutSeparators(Sjis(s).Bytes()));
    if (t.empty()) {
        return 0;
    }
    return StrToInt(Ascii(t));
}

double ScanDecimal(const QString& s) {
    constexpr std::size_t kMaxCollected = 32;
    std::string collected;
    bool hasSign = false;
    bool hasPoint = false;
    for (char c : WithoutSeparators(Sjis(s).Bytes())) {
        if (collected.size() >= kMaxCollected) {
            break;
        }
        if (c == '+' || c == '-') {
            if (hasSign) {
                InputError(QStringLiteral("入力エラー"));
                return 0;
            }
            hasSign = true;
        } else if (c == '.') {
            if (hasPoint) {
                InputError(QStringLiteral("入力エラー"));
                return 0;
            }
            hasPoint = true;
        } else if (c < '0' || c > '9') {
            break;
        }
        collected += c;
    }
    // Nothing, a sign or a point without a digit reads as 0: what a cleared grid cell may hold.
    if (collected.find_first_of("0123456789") == std::string::npos) {
        return 0;
    }
    if (collected.back() == '+' || collected.back() == '-') {
        collected.pop_back();
    }
    return StrToFloat(Ascii(collected));
}

QString NormalizeNumericInput(const QString& text, int tag) {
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
        const int digits = static_cast<int>(QString::number(value).remove(u'-').size());
        if (digits > IntegerDigitsOfTag(tag)) {
            InputError(QStringLiteral("入力した数値が上限を超えました。"));
            return {};
        }
        return Ascii(integerText + (separator ? std::string(1, separator) : std::string()) + decimalText);
    } catch (const ConvertError& e) {
        InputError(e.Message());
        return {};
    }
}

Cp932String CutToMaxLength(const Cp932String& text, int maxLength) {
    std::size_t n = text.Size();
    if (maxLength > 0 && static_cast<std::size_t>(maxLength) < n) {
        n = static_cast<std::size_t>(maxLength);
    }
    std::size_t i = 0;
    while (i < n) {
        if (IsLeadByte(text.At(i))) {
            if (i + 1 == n) {
                n = i;
                break;
            }
            i += 2;
        } else {
            ++i;
        }
    }
    return text.Mid(0, n);
}

bool OverwriteBytes(Cp932String& text, int& caret, const Cp932String& key) {
    std::string t = text.Bytes();
    if (caret < 0 || static_cast<std::size_t>(caret) >= t.size() || key.Empty()) {
        return false;
    }
    std::size_t pos = static_cast<std::size_t>(caret);
    // 1-based position where the trail byte of a typed double-byte character goes; 0 when none.
    std::size_t pendingTrail = 0;
    for (char b : key.Bytes()) {
        if (pendingTrail > 0) {
            if (t.size() < pendingTrail) {
                t += b;
            } else {
                const std::size_t i = pendingTrail - 1;
                if (IsLeadByte(static_cast<uint8_t>(t[i])) && i + 1 < t.size()) {
                    t[i + 1] = ' ';
                }
                t[i] = b;
            }
            pendingTrail = 0;
        } else if (pos >= t.size()) {
            t += b;
        } else {
            if (IsLeadByte(static_cast<uint8_t>(t[pos])) && pos + 1 < t.size()) {
                t[pos + 1] = ' ';
            }
            t[pos] = b;
            if (IsLeadByte(static_cast<uint8_t>(b))) {
                pendingTrail = pos + 2;
                if (pos + 1 == t.size()) {
                    t += ' ';
                }
            }
        }
        ++pos;
    }
    text = Cp932String(std::move(t));
    caret = static_cast<int>(pos);
    return true;
}
