/*
 * Byte-level helpers for numeric fields: separators are stripped before integer conversion, and
 * blank text counts as 0. Cutting and overwriting keep double-byte characters whole by walking the
 * bytes from the start, because whether a byte is a lead or a trail depends on the bytes before
 * it.
 */
#include "platform/NumericText.h"

#include "platform/Convert.h"
#include "platform/NumberFormat.h"
#include "platform/NumericBytes.h"

#include <cstring>
#include <string>

using namespace NumericBytes;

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
    // When n < 1 the check short-circuits, so neither pointer is read.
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

Cp932String CutToMaxLength(const Cp932String& text, int maxLength) {
    std::size_t n = text.Size();
    if (maxLength > 0 && static_cast<std::size_t>(maxLength) < n) {
        n = static_cast<std::size_t>(maxLength);
    }
    std::size_t i = 0;
    // For "A" followed by a double-byte character and maxLength 2, the lead byte sits at index 1,
    // the last allowed byte, so n drops to 1 and the character is left out.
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
            // When the byte under the caret is a lead, its trail becomes a blank so no half
            // character is left: lead, trail, "C" overwritten at 0 with "x" gives "x", blank, "C".
            if (IsLeadByte(static_cast<uint8_t>(t[pos])) && pos + 1 < t.size()) {
                t[pos + 1] = ' ';
            }
            t[pos] = b;
            if (IsLeadByte(static_cast<uint8_t>(b))) {
                // Overwriting "AB" at caret 0 with a double-byte key puts its lead at index 0 and,
                // with pendingTrail 2, its trail at index 1, which leaves the caret at 2.
                pendingTrail = pos + 2;
                // A lead written on the last byte needs a slot for its trail, so a blank is
                // appended for the next key byte to replace.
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
