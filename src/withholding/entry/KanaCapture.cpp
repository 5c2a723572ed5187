/*
 * Turns kana typed through an input method into half-width katakana for a name's reading field.
 * Preedit keeps the latest composition only while it is all kana. Commit hands that kept reading
 * back, converted by ToHalfWidthKatakana, when the committed text begins with a code page 932 lead
 * byte. A committed blank yields one half-width blank, and any other commit yields nothing. The
 * blank path and the converting path both clear the kept reading.
 */
#include "withholding/entry/KanaCapture.h"

#include "platform/Cp932.h"

namespace withholding {

namespace {

// Half-width forms of the katakana U+30A1 (ァ) .. U+30F6 (ヶ).
const char16_t* const kHalfWidth[] = {
    u"ｧ",  u"ｱ",  u"ｨ",  u"ｲ",  u"ｩ",  u"ｳ",  u"ｪ",  u"ｴ", u"ｫ",  u"ｵ",  u"ｶ",  u"ｶﾞ", u"ｷ",  u"ｷﾞ", u"ｸ",
    u"ｸﾞ", u"ｹ",  u"ｹﾞ", u"ｺ",  u"ｺﾞ", u"ｻ",  u"ｻﾞ", u"ｼ", u"ｼﾞ", u"ｽ",  u"ｽﾞ", u"ｾ",  u"ｾﾞ", u"ｿ",  u"ｿﾞ",
    u"ﾀ",  u"ﾀﾞ", u"ﾁ",  u"ﾁﾞ", u"ｯ",  u"ﾂ",  u"ﾂﾞ", u"ﾃ", u"ﾃﾞ", u"ﾄ",  u"ﾄﾞ", u"ﾅ",  u"ﾆ",  u"ﾇ",  u"ﾈ",
    u"ﾉ",  u"ﾊ",  u"ﾊﾞ", u"ﾊﾟ", u"ﾋ",  u"ﾋﾞ", u"ﾋﾟ", u"ﾌ", u"ﾌﾞ", u"ﾌﾟ", u"ﾍ",  u"ﾍﾞ", u"ﾍﾟ", u"ﾎ",  u"ﾎﾞ",
    u"ﾎﾟ", u"ﾏ",  u"ﾐ",  u"ﾑ",  u"ﾒ",  u"ﾓ",  u"ｬ",  u"ﾔ", u"ｭ",  u"ﾕ",  u"ｮ",  u"ﾖ",  u"ﾗ",  u"ﾘ",  u"ﾙ",
    u"ﾚ",  u"ﾛ",  u"ﾜ",  u"ﾜ",  u"ｲ",  u"ｴ",  u"ｦ",  u"ﾝ", u"ｳﾞ", u"ｶ",  u"ｹ",
};
// The table is indexed by code point minus U+30A1, so its length must cover that range exactly or
// a lookup would run past its end.
static_assert(std::size(kHalfWidth) == 0x30F6 - 0x30A1 + 1);

constexpr char16_t kHiraganaFirst = 0x3041, kHiraganaLast = 0x3096, kKatakanaFirst = 0x30A1,
                   kKatakanaLast = 0x30F6, kLongVowel = 0x30FC, kIdeographicSpace = 0x3000;

bool IsKana(char16_t c) {
    return (c >= kHiraganaFirst && c <= kHiraganaLast) || (c >= kKatakanaFirst && c <= kKatakanaLast) ||
           c == kLongVowel;
}

bool IsBlank(const QString& text) {
    return text == QStringLiteral(" ") || text == QString(QChar(kIdeographicSpace));
}

} // namespace

QString ToHalfWidthKatakana(const QString& text) {
    QString out;
    for (QChar ch : text) {
        char16_t c = ch.unicode();
        if (c >= kHiraganaFirst && c <= kHiraganaLast) {
            // Hiragana sits 0x60 below its katakana, so あ U+3042 becomes U+30A2 and then reads
            // table entry 1.
            c = static_cast<char16_t>(c + (kKatakanaFirst - kHiraganaFirst));
        }
        if (c >= kKatakanaFirst && c <= kKatakanaLast) {
            out += QString::fromUtf16(kHalfWidth[c - kKatakanaFirst]);
        } else if (c == kLongVowel) {
            out += u'ｰ';
        } else if (c == kIdeographicSpace) {
            out += u' ';
        } else {
            out += ch;
        }
    }
    return out;
}

bool IsAllKana(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    for (QChar ch : text) {
        if (!IsKana(ch.unicode())) {
            return false;
        }
    }
    return true;
}

void TKanaCapture::Preedit(const QString& text) {
    // A mixed or non-kana composition leaves the last all-kana reading in place, so the reading
    // survives while the composition is being converted.
    if (text.isEmpty() || IsAllKana(text)) {
        reading_ = text;
    }
}

QString TKanaCapture::Commit(const QString& text) {
    if (IsBlank(text)) {
        reading_.clear();
        return QStringLiteral(" ");
    }
    const Cp932String bytes = Cp932String::FromUnicode(text);
    // An empty encoding or a single-byte first character appends nothing and keeps the reading for
    // a later commit.
    if (bytes.Empty() || !IsCp932LeadByte(bytes.At(0))) {
        return {};
    }
    const QString reading = ToHalfWidthKatakana(reading_);
    reading_.clear();
    return reading;
}

} // namespace withholding
