#include "platform/NumericText.h"
#include "platform/Convert.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

namespace {

const QString kDuplicate = QStringLiteral("．や：又は符号(－)が重複しています。");
const QString kOver59 = QStringLiteral("分の入力が59を超えています。");
const QString kSignPosition = QStringLiteral("符号(－)の位置が不正です。");
const QString kTooLarge = QStringLiteral("入力した数値が上限を超えました。");
const QString kInputError = QStringLiteral("入力エラー");

// Runs f expecting exactly the given error message (or none when message is empty).
template <typename F>
void ExpectMessage(const QString& message, F f, const std::string& label) {
    MessageHook::ClearShown();
    if (!message.isEmpty()) {
        MessageHook::QueueAnswer(mrOk);
    }
    f();
    const QStringList expected = message.isEmpty() ? QStringList() : QStringList{message};
    EXPECT_EQ(MessageHook::ShownTexts(), expected) << label;
    if (!message.isEmpty()) {
        ASSERT_FALSE(MessageHook::Shown().empty());
        EXPECT_EQ(MessageHook::Shown().back().kind, MsgKind::Error);
        EXPECT_EQ(MessageHook::Shown().back().buttons, mbOK);
    }
}

} // namespace

TEST(NormalizeNumericInput, ChecksAndNormalisesByTag) {
    struct Case {
        const char16_t* text;
        int tag;
        const char16_t* expected;
        QString message;
    } const cases[] = {
        {u"1,234,567", 90, u"01234567", {}},
        {u"12345678", 90, u"", kTooLarge},
        {u"123456", 70, u"0123456", {}},
        {u"1234567", 70, u"", kTooLarge},
        {u"1234567890", 100, u"0123456789", {}}, // ten digits: only nine are looked at
        {u"00000000012", 20, u"0000000000", {}}, // so the 12 behind the ninth character is gone
        {u" 1 2 ", 20, u"012", {}},
        {u"5", 20, u"05", {}},
        {u"123", 20, u"", kTooLarge},
        {u"-5", 90, u"-05", {}},
        {u"-", 62, u"-0", {}},
        {u"5-", 90, u"", kSignPosition},
        {u"1-5", 62, u"", kSignPosition},
        {u"1.234", 62, u"01.23", {}}, // decimals cut, not rounded
        {u"999.999", 62, u"0999.99", {}},
        {u"1000", 62, u"", kTooLarge},
        {u".5", 62, u"0.5", {}},
        {u"99.99", 52, u"099.99", {}},
        {u"123.4", 52, u"", kTooLarge},
        {u"12.3456", 63, u"012.345", {}},
        {u"123.4", 63, u"", kTooLarge},
        {u"-1.5", 51, u"-01.5", {}},
        {u"1:30", 62, u"01:30", {}},
        {u"1:59", 62, u"01:59", {}},
        {u"1:75", 62, u"", kOver59},
        {u"2:", 62, u"02:", {}},
        {u"1.2.3", 62, u"", kDuplicate},
        {u"1:2.3", 62, u"", kDuplicate}, // points and colons count together
        {u"--1", 62, u"", kDuplicate},
        {u"", 90, u"", {}},
        {u"   ", 90, u"", {}},
        {u"12", 10, u"", kTooLarge},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        QString result;
        ExpectMessage(
            c.message, [&] { result = NormalizeNumericInput(text, c.tag); }, text.toStdString());
        EXPECT_EQ(result, QString::fromUtf16(c.expected)) << text.toStdString() << " Tag " << c.tag;
    }
}

TEST(NormalizeNumericInput, ReportsTextThatIsNoNumberAndGivesNothing) {
    for (const char16_t* text : {u"abc", u"1x", u"1:3x", u"１２"}) {
        QString result = QStringLiteral("unchanged");
        MessageHook::ClearShown();
        MessageHook::QueueAnswer(mrOk);
        result = NormalizeNumericInput(QString::fromUtf16(text), 90);
        EXPECT_EQ(result, QString()) << QString::fromUtf16(text).toStdString();
        ASSERT_EQ(MessageHook::Shown().size(), 1u);
        EXPECT_EQ(MessageHook::Shown()[0].kind, MsgKind::Error);
    }
}

TEST(ScanDecimal, ReadsLenientlyAndReportsDoubleSignsAndPoints) {
    struct Case {
        const char16_t* text;
        double expected;
        QString message;
    } const cases[] = {
        {u"12abc3", 12, {}},
        {u"5-", 5, {}},
        {u"-5", -5, {}},
        {u"+5", 5, {}},
        {u"-", 0, {}},
        {u".", 0, {}},
        {u"-.", 0, {}},
        {u"", 0, {}},
        {u"abc", 0, {}},
        {u"1,234.5", 1234.5, {}},
        {u" 1 . 5", 1.5, {}},
        {u"1:30", 1, {}},
        {u"0.55", 0.55, {}},
        {u"--1", 0, kInputError},
        {u"1-2-", 0, kInputError},
        {u"1.2.3", 0, kInputError},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        double result = -1;
        ExpectMessage(
            c.message, [&] { result = ScanDecimal(text); }, text.toStdString());
        EXPECT_EQ(result, c.expected) << text.toStdString();
    }
    // Collected but no number: a sign between digits.
    EXPECT_THROW(ScanDecimal(QStringLiteral("1-2")), ConvertError);
}

TEST(IntegerText, AmountsAndIntegersIgnoreSeparatorsAndRefuseOtherText) {
    EXPECT_EQ(StrToAmount(QStringLiteral("  ")), 0);
    EXPECT_EQ(StrToAmount(QStringLiteral(" 1,234,567")), 1234567);
    EXPECT_EQ(StrToAmount(QStringLiteral("-1,234")), -1234);
    EXPECT_EQ(StrToAmount(QStringLiteral("-05")), -5);
    EXPECT_EQ(ParseInteger(QStringLiteral("")), 0);
    EXPECT_EQ(ParseInteger(QStringLiteral(" 12 ")), 12);
    EXPECT_EQ(ParseInteger(QStringLiteral("2,147,483,647")), INT32_MAX);
    for (const char16_t* bad : {u"12a", u"1.5", u"2147483648", u"-", u"１２", u"1 2\t"}) {
        EXPECT_THROW(StrToAmount(QString::fromUtf16(bad)), ConvertError)
            << QString::fromUtf16(bad).toStdString();
    }
    try {
        ParseInteger(QStringLiteral("12a"));
        FAIL();
    } catch (const ConvertError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("'12a'")));
    }
}

TEST(IntegerText, StrictConversionsTakeOnlyPlainNumbers) {
    EXPECT_EQ(StrToInt(QStringLiteral("  -2147483648")), INT32_MIN);
    EXPECT_EQ(StrToInt64(QStringLiteral("1234567890123")), 1234567890123);
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("1.")), 1.0);
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("-.5")), -0.5);
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral(" 1.5e3 ")), 1500.0);
    for (const char16_t* bad : {u"", u"inf", u"nan", u"0x10", u"1e", u"1,5", u"1e999"}) {
        EXPECT_THROW(StrToFloat(QString::fromUtf16(bad)), ConvertError)
            << QString::fromUtf16(bad).toStdString();
    }
    EXPECT_THROW(StrToInt(QStringLiteral("1 ")), ConvertError);
}

TEST(ByteText, CutToMaxLengthNeverSplitsADoubleByteCharacter) {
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
        EXPECT_EQ(OverwriteBytes(text, caret, Sjis(QString::fromUtf16(c.key))), c.consumed)
            << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(text.ToUnicode(), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(caret, c.expectedCaret) << QString::fromUtf16(c.text).toStdString();
    }
}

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

TEST(FormatAmount, GroupsThousandsRightAlignedInTheWidth) {
    EXPECT_EQ(FormatAmount(10, 12345678), QStringLiteral("12,345,678"));
    EXPECT_EQ(FormatAmount(7, -5000), QStringLiteral(" -5,000"));
    EXPECT_EQ(FormatAmount(1, 0), QStringLiteral("0"));
    EXPECT_EQ(FormatAmount(9, 2147483647.0), QStringLiteral("2,147,483,647"));
}
