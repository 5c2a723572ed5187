/*
 * Checks NormalizeNumericInput and ScanDecimal, which turn typed text into a normalised numeric
 * text or a number and report bad input through error boxes. MessageHook records each box and
 * answers it from a queue. ExpectMessage queues one OK for an expected box, runs the call, then
 * compares the recorded texts.
 */
#include "platform/NumericInput.h"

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
    // Clearing first lets each case see only its own boxes. The OK is queued before f runs because
    // the box appears during the call.
    MessageHook::ClearShown();
    if (!message.isEmpty()) {
        MessageHook::QueueAnswer(mrOk);
    }
    f();
    const QStringList expected = message.isEmpty() ? QStringList() : QStringList{message};
    EXPECT_EQ(MessageHook::ShownTexts(), expected) << label;
    // An expected message must come as an error box with an OK button only.
    if (!message.isEmpty()) {
        ASSERT_FALSE(MessageHook::Shown().empty());
        EXPECT_EQ(MessageHook::Shown().back().kind, MsgKind::Error);
        EXPECT_EQ(MessageHook::Shown().back().buttons, mbOK);
    }
}

} // namespace

// The tag decides the limits and the padded form. With 90, 1,234,567 loses its commas and gains a
// leading zero, while eight digits are too large. Too large a value, a misplaced sign, a repeated
// point, colon or sign, or minutes over 59 each give empty text and one error box.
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
        // The label carries the typed text, so a failed comparison shows which case it was.
        ExpectMessage(
            c.message, [&] { result = NormalizeNumericInput(text, c.tag); }, text.toStdString());
        EXPECT_EQ(result, QString::fromUtf16(c.expected)) << text.toStdString() << " Tag " << c.tag;
    }
}

// The message names the text as it was typed (or pasted), never the digits the check made of it.
TEST(NormalizeNumericInput, ReportsTextThatIsNoNumberAsTypedAndGivesNothing) {
    // Full-width digits are refused as well. The message quotes the text exactly as it was passed
    // in.
    for (const char16_t* text : {u"abc", u"12abc", u"1:3x", u"１２"}) {
        const QString typed = QString::fromUtf16(text);
        ExpectMessage(
            QStringLiteral("'%1' は有効な整数値ではありません。").arg(typed),
            [&] { EXPECT_EQ(NormalizeNumericInput(typed, 90), QString()); }, typed.toStdString());
    }
}

// ScanDecimal skips blanks and commas, stops at a letter or colon, and accepts a sign at the end:
// 5- gives 5. A second sign or point shows the input error box and gives 0.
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
        // result starts at -1, so a case that never assigns it fails the comparison.
        double result = -1;
        ExpectMessage(
            c.message, [&] { result = ScanDecimal(text); }, text.toStdString());
        EXPECT_EQ(result, c.expected) << text.toStdString();
    }
    // Collected but no number: a sign between digits.
    EXPECT_THROW(ScanDecimal(QStringLiteral("1-2")), ConvertError);
}
