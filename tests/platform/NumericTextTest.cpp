/*
 * Checks the numeric text helpers. StrToAmount and ParseInteger accept outer blanks and thousands
 * commas and throw ConvertError on any other text. The strict StrToInt, StrToInt64, StrToFloat and
 * AsciiToFloat take plain numbers only. CutToMaxLength and OverwriteBytes work on Cp932String
 * bytes without splitting a double-byte character. The byte block helpers and FormatAmount
 * compare, fill and right-align.
 */
#include "platform/NumericText.h"

#include "platform/Convert.h"

#include <gtest/gtest.h>

// Blank text gives 0, and 2147483648 throws because it is one past INT32_MAX.
TEST(IntegerText, AmountsAndIntegersIgnoreSeparatorsAndRefuseOtherText) {
    EXPECT_EQ(StrToAmount(QStringLiteral("  ")), 0);
    EXPECT_EQ(StrToAmount(QStringLiteral(" 1,234,567")), 1234567);
    EXPECT_EQ(StrToAmount(QStringLiteral("-1,234")), -1234);
    EXPECT_EQ(StrToAmount(QStringLiteral("-05")), -5);
    EXPECT_EQ(ParseInteger(QStringLiteral("")), 0);
    EXPECT_EQ(ParseInteger(QStringLiteral(" 12 ")), 12);
    EXPECT_EQ(ParseInteger(QStringLiteral("2,147,483,647")), INT32_MAX);
    // Inner blanks, a tab, a lone sign, a decimal point and full-width digits are all refused.
    for (const char16_t* bad : {u"12a", u"1.5", u"2147483648", u"-", u"１２", u"1 2\t"}) {
        EXPECT_THROW(StrToAmount(QString::fromUtf16(bad)), ConvertError)
            << QString::fromUtf16(bad).toStdString();
    }
    try {
        ParseInteger(QStringLiteral("12a"));
        FAIL();
    } catch (const ConvertError& e) {
        // The message quotes the text that failed, in single quotes.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("'12a'")));
    }
}

// StrToInt accepts leading blanks but not trailing ones. StrToFloat allows blanks at both ends and
// an exponent, but refuses inf, nan, hexadecimal, a comma and an exponent that overflows, such as
// 1e999.
TEST(IntegerText, StrictConversionsTakeOnlyPlainNumbers) {
    EXPECT_EQ(StrToInt(QStringLiteral("  -2147483648")), INT32_MIN);
    EXPECT_EQ(StrToInt64(QStringLiteral("1234567890123")), 1234567890123);
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("1.")), 1.0);
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("-.5")), -0.5);
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral(" 1.5e3 ")), 1500.0);
    // Longer than any field, the text still converts whole.
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("1") + QString(69, u'0')), 1e69);
    for (const char16_t* bad : {u"", u"inf", u"nan", u"0x10", u"1e", u"1,5", u"1e999", u"１２", u"1-2"}) {
        EXPECT_THROW(StrToFloat(QString::fromUtf16(bad)), ConvertError)
            << QString::fromUtf16(bad).toStdString();
    }
    // What the lenient readers collect goes the same way without a QString.
    EXPECT_DOUBLE_EQ(AsciiToFloat("+.5"), 0.5);
    EXPECT_DOUBLE_EQ(AsciiToFloat("-12.25"), -12.25);
    EXPECT_THROW(AsciiToFloat("1-2"), ConvertError);
    // AsciiToFloat accepts no blanks at all.
    EXPECT_THROW(AsciiToFloat(" 1"), ConvertError);
    EXPECT_THROW(StrToInt(QStringLiteral("1 ")), ConvertError);
}

TEST(ByteText, CutToMaxLengthNeverSplitsADoubleByteCharacter) {
    // aあい cut at 3 or at 4 both give aあ, because byte 4 is い's lead byte. A limit of 3 on あい keeps
    // only あ.
    const Cp932String nineteen(std::string(19, 'a'));
    struct Case {
        Cp932String text;
        int maxLength;
        Cp932String expected;
    } const cases[] = {
        {nineteen + Sjis(QStringLiteral("あ")), 20, nineteen}, // the 20th byte is a lead byte
        {nineteen + Sjis(QStringLiteral("あ")), 21, nineteen + Sjis(QStringLiteral("あ"))},
        {Sjis(QStringLiteral("aあい")), 4, Sjis(QStringLiteral("aあ"))},
        {Sjis(QStringLiteral("aあい")), 3, Sjis(QStringLiteral("aあ"))},
        {Sjis(QStringLiteral("あい")), 3, Sjis(QStringLiteral("あ"))},
        {Cp932String(std::string("ab\x82")), 10, Cp932String(std::string("ab"))}, // a broken end
        {Sjis(QStringLiteral("あい")), 0, Sjis(QStringLiteral("あい"))},          // no limit
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CutToMaxLength(c.text, c.maxLength), c.expected) << c.text.Bytes() << " / " << c.maxLength;
    }
}

// The caret counts bytes and is updated in place. The result says whether the key was consumed or
// is left for normal insertion.
TEST(ByteText, OverwriteReplacesTheCharacterAtTheCaret) {
    struct Case {
        const char16_t* text;
        int caret; // bytes
        const char16_t* key;
        bool consumed;
        const char16_t* expected;
        int expectedCaret;
    } const cases[] = {
        {u"12345", 0, u"9", true, u"92345", 1},  {u"12345", 4, u"9", true, u"12349", 5},
        {u"12345", 5, u"9", false, u"12345", 5}, // at the end the key is inserted as usual
        {u"あ5", 0, u"9", true, u"9 5", 1},      // half of the double-byte character becomes a blank
        {u"1あ", 0, u"い", true, u"い ", 2},     // two bytes overwritten, the cut kanji blanked
        {u"12", 1, u"あ", true, u"1あ", 3},      // at the last byte the trail byte is appended
        {u"ab", 0, u"あ", true, u"あ", 2},
    };
    for (const Case& c : cases) {
        Cp932String text = Sjis(QString::fromUtf16(c.text));
        int caret = c.caret;
        // In the 12 case the two-byte あ overwrites the final 2 with its lead byte and appends its
        // trail byte, so the caret moves to 3.
        EXPECT_EQ(OverwriteBytes(text, caret, Sjis(QString::fromUtf16(c.key))), c.consumed)
            << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(text.ToUnicode(), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(caret, c.expectedCaret) << QString::fromUtf16(c.text).toStdString();
    }
}

// A length of zero or below compares nothing and counts as equal, and FillBytes with such a length
// changes nothing.
TEST(ByteText, ByteBlocksCompareAndFillOnlyTheGivenLength) {
    const char a[] = "abcX";
    const char b[] = "abcY";
    EXPECT_TRUE(SameBytes(a, b, 3));
    EXPECT_FALSE(SameBytes(a, b, 4));
    EXPECT_TRUE(SameBytes(a, b, 0));
    EXPECT_TRUE(SameBytes(a, b, -5));
    char block[4] = {'1', '2', '3', '4'};
    FillBytes(block, 0, -1);
    EXPECT_EQ(std::string(block, 4), "1234");
    FillBytes(block, 'z', 2);
    EXPECT_EQ(std::string(block, 4), "zz34");
}

// A number wider than the width is not cut: 2,147,483,647 needs 13 characters against a width of
// 9.
TEST(FormatAmount, GroupsThousandsRightAlignedInTheWidth) {
    EXPECT_EQ(FormatAmount(10, 12345678), QStringLiteral("12,345,678"));
    EXPECT_EQ(FormatAmount(7, -5000), QStringLiteral(" -5,000"));
    EXPECT_EQ(FormatAmount(1, 0), QStringLiteral("0"));
    EXPECT_EQ(FormatAmount(9, 2147483647.0), QStringLiteral("2,147,483,647"));
}
