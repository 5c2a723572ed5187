/*
 * Checks Format, a printf-like formatter over FormatArg values, together with its byte-based
 * helpers. Widths and precisions for texts count code page 932 bytes, and numbers round half away
 * from zero. A pattern whose conversions do not fit its arguments throws std::logic_error.
 */
#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

namespace {

// Each row holds a pattern, the arguments it consumes in order, and the text it must produce.
struct FormatCase {
    const char16_t* pattern;
    std::initializer_list<FormatArg> args;
    const char16_t* expected;
};

} // namespace

TEST(NumberFormat, FormatsThePatternsOfTheFormsAndLists) {
    // %n groups thousands with commas, and * takes the width or precision from the next argument.
    // For example, %*.0n with 10 and 1234567 pads the nine characters of 1,234,567 with one
    // leading blank.
    const FormatCase cases[] = {
        {u"%*.0n", {10, 1234567.0}, u" 1,234,567"},
        {u"%*.0n", {3, 1234567.0}, u"1,234,567"}, // a longer text is not cut
        {u"%*.0n", {9, -1234.0}, u"   -1,234"},
        {u"%*.0n", {7, 0.0}, u"      0"},
        {u"%9.0n円以上", {88000}, u"   88,000円以上"},
        {u"%.2n", {1234.5}, u"1,234.50"},
        {u"%6.2f", {1.75}, u"  1.75"},
        {u"%6.2f", {-0.25}, u" -0.25"},
        {u"%6.3f", {9.15}, u" 9.150"},
        {u"%5.1f", {-1.5}, u" -1.5"},
        {u"%2.0f", {20.0}, u"20"},
        {u"%.2f", {3}, u"3.00"}, // integers format as reals
        {u"%*.*f", {6, 3, 0.6}, u" 0.600"},
        {u"%2d", {5}, u" 5"},
        {u"%3d", {-5}, u" -5"},
        {u"%.2d", {7}, u"07"},
        {u"%.3d", {-5}, u"-005"},
        {u"%.13d", {int64_t{1234567890123}}, u"1234567890123"},
        {u"%.12d", {int64_t{12345}}, u"000000012345"},
        {u"%d:%.2d", {1, 5}, u"1:05"},
        {u"%x", {255}, u"FF"},
        {u"100%%", {}, u"100%"},
        {u"%s%d年", {QStringLiteral("令和"), 8}, u"令和8年"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(Format(QString::fromUtf16(c.pattern), c.args), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.pattern).toStdString();
    }
}

TEST(NumberFormat, PadsAndCutsTextsByCodePageBytes) {
    // Each kanji is two bytes: "山田" fills 4 of the 8.
    EXPECT_EQ(Format(u"[%-8s]", {QStringLiteral("山田")}), QStringLiteral("[山田    ]"));
    // 山田a is five bytes, so a width of 8 adds three blanks.
    EXPECT_EQ(Format(u"[%8s]", {QStringLiteral("山田a")}), QStringLiteral("[   山田a]"));
    EXPECT_EQ(Format(u"[%6s]", {QStringLiteral("  1:30")}), QStringLiteral("[  1:30]"));
    // A precision of 3 bytes cannot hold half of the second kanji.
    EXPECT_EQ(Format(u"[%.3s]", {QStringLiteral("山田")}), QStringLiteral("[山]"));
    EXPECT_EQ(Format(u" %.2d  %-16s  ", {3, QStringLiteral("鈴木　一郎")}),
              QStringLiteral(" 03  鈴木　一郎        "));
    EXPECT_EQ(PadLeftBytes(QStringLiteral("ｱｲ"), 4),
              QStringLiteral("  ｱｲ")); // half-width kana: one byte each
    // LeftBytes keeps whole characters only. a and あ fill three bytes, and a fourth byte would
    // split い.
    EXPECT_EQ(LeftBytes(QStringLiteral("aあい"), 4), QStringLiteral("aあ"));
}

TEST(NumberFormat, RoundsTheDecimalDigitsHalfAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        const char* expected;
    } const cases[] = {
        {0.125, 2, "0.13"},    // exactly half: away from zero
        {-0.125, 2, "-0.13"},  //
        {2.5, 0, "3"},         //
        {-2.5, 0, "-3"},       //
        {1.005, 2, "1.00"},    // stored as 1.00499999999999989...
        {9.9996, 3, "10.000"}, // the carry runs into a new digit
        {-0.001, 2, "0.00"},   // no minus sign on zero
        {1e-30, 3, "0.000"},   {123456789012.0, 0, "123456789012"},
    };
    // FormatFixed works from the stored double, so 1.005 rounds down while exact halves such as
    // 0.125 round up in size.
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFixed(c.value, c.decimals).toStdString(), c.expected) << c.value;
    }
    // -999999.5 rounds away from zero to -1000000, and the extra digit brings an extra comma
    // group.
    EXPECT_EQ(FormatThousands(-999999.5, 0), QStringLiteral("-1,000,000"));
}

// A missing argument, a real for %d, a number for %s and an unknown conversion each throw instead
// of printing.
TEST(NumberFormat, RefusesAPatternThatDoesNotFitItsArguments) {
    EXPECT_THROW(Format(u"%d", {}), std::logic_error);
    EXPECT_THROW(Format(u"%d", {1.5}), std::logic_error);
    EXPECT_THROW(Format(u"%s", {3}), std::logic_error);
    EXPECT_THROW(Format(u"%q", {3}), std::logic_error);
}
