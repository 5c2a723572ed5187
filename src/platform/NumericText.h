#pragma once

#include "platform/Cp932.h"

#include <QString>
#include <cstdint>

// The number and byte routines behind every numeric field and printed amount of both programs.
// Conversions of text that is not a number throw ConvertError; typed input is checked in NumericInput.h.

// A field's format is its Tag: 10 × width + decimals. Tags 70 and 90 are amounts shown with thousands
// separators, which allow 6 and 7 integer digits.
constexpr int DecimalsOfTag(int tag) {
    return tag % 10;
}
constexpr int WidthOfTag(int tag) {
    return tag / 10;
}
constexpr int IntegerDigitsOfTag(int tag) {
    if (tag == 70) {
        return 6;
    }
    if (tag == 90) {
        return 7;
    }
    return tag / 10 - tag % 10 - (tag % 10 > 0 ? 1 : 0);
}

// True for the first byte of a double-byte character of code page 932.
constexpr bool IsLeadByte(uint8_t b) {
    return IsCp932LeadByte(b);
}

// s without any "," and " ".
QString StripSeparators(const QString& s);

// Whether the first n bytes of a and b are equal; true when n < 1.
bool SameBytes(const void* a, const void* b, int n);
// Sets n bytes to value; nothing when n <= 0.
void FillBytes(void* dest, uint8_t value, int n);

// "%*.0n": whole number with thousands separators, right-aligned in width; a longer text is not cut.
// A fraction rounds half away from zero.
QString FormatAmount(int width, double value);

// 0 when s is blank, else the integer of s without separators (throws ConvertError).
int32_t StrToAmount(const QString& s);
// s without separators and trimmed: 0 when empty, else its integer (throws ConvertError).
int32_t ParseInteger(const QString& s);

// The first maxLength bytes of text, one less when that would split a double-byte character.
// maxLength 0 means no limit.
Cp932String CutToMaxLength(const Cp932String& text, int maxLength);

// Overwrite typing on the bytes of a text: key (one character, one or two bytes) replaces the character
// under the caret (a byte offset); overwriting one half of a double-byte character blanks its other
// half. Returns false, changing nothing, when the caret is at the end (the key is then inserted as
// usual). On true, caret is behind the typed character.
bool OverwriteBytes(Cp932String& text, int& caret, const Cp932String& key);
