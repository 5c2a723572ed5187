/*
 * Tests CalcLogic, a calculator driven by key presses, by feeding it key strings and checking the
 * display text, the numeric value and the result of the last key. KeyOf maps typed characters to
 * key codes, and Type presses them in order, returning only the last Result. The table test covers
 * typing, chained operations, repeated equals, percent, division by zero and clear. The other
 * tests cover a result growing past what can be held, a loaded value acting as a result, and
 * display texts read back as numbers.
 */
#include "common/CalcLogic.h"

#include <gtest/gtest.h>

namespace {

using Result = CalcLogic::Result;

// Keys as typed: digits, '.', '+', '-', '*', '/', '=', '%', 'C'.
int KeyOf(char c) {
    switch (c) {
    case '.':
        return CalcLogic::KeyPoint;
    case '+':
        return CalcLogic::KeyPlus;
    case '-':
        return CalcLogic::KeyMinus;
    case '*':
        return CalcLogic::KeyMultiply;
    case '/':
        return CalcLogic::KeyDivide;
    case '=':
        return CalcLogic::KeyEquals;
    case '%':
        return CalcLogic::KeyPercent;
    case 'C':
        return CalcLogic::KeyClear;
    default:
        // Every other character is taken as a digit by its offset from '0'; only digits and the
        // listed symbols are valid input.
        return c - '0';
    }
}

// Presses the keys; returns the result of the last one.
Result Type(CalcLogic& calc, const std::string& keys) {
    // An empty key string presses nothing and reports Ignored.
    Result last = Result::Ignored;
    for (char c : keys) {
        last = calc.Press(KeyOf(c));
    }
    return last;
}

TEST(CalcLogicTest, Sequences) {
    struct Case {
        std::string keys;
        QString display;
        double value;
        Result last;
    };
    // The cases show that an eighth digit is ignored, "1..5" keeps one point, results too long for
    // the display switch to an E form, and a division by zero leaves display and value as they
    // were before the key.
    const Case cases[] = {
        // Typing.
        {"", "0.", 0, Result::Ignored},
        {".5", "0.5", 0.5, Result::Done},
        {"1.50", "1.50", 1.5, Result::Done},
        {"1.0", "1.0", 1, Result::Done},
        {"1..5", "1.5", 1.5, Result::Done},
        {"12345678", "1234567.", 1234567, Result::Ignored},
        {"007", "7.", 7, Result::Done},
        // Operations and chains.
        {"123+45=", "168.", 168, Result::Done},
        {"7/2=", "3.5", 3.5, Result::Done},
        {"2-5=", "-3.", -3, Result::Done},
        {"1/3=", "0.3333333333", 1.0 / 3, Result::Done},
        {"2+3*", "5.", 5, Result::Done},
        {"2+3*4=", "20.", 20, Result::Done},
        {"2+-3=", "-1.", -1, Result::Done},
        {"5*=", "25.", 25, Result::Done},
        {"5=", "5.", 5, Result::Ignored},
        {"1234567*1234567=", "1.524155677E12", 1234567.0 * 1234567, Result::Done},
        {"1234567*1234567=+1=", "1.524155677E12", 1524155677001.0, Result::Done},
        // Repeated ＝ repeats the last operation.
        {"2+3=", "5.", 5, Result::Done},
        {"2+3==", "8.", 8, Result::Done},
        {"2+3===", "11.", 11, Result::Done},
        {"2+3=*4=", "20.", 20, Result::Done},
        // A number typed after ＝ starts a new calculation.
        {"2+3=4+1=", "5.", 5, Result::Done},
        {"2+3=4", "4.", 4, Result::Done},
        {"2+3=4=", "4.", 4, Result::Ignored},
        {"2+3=.5+1=", "1.5", 1.5, Result::Done},
        {"2+1234567=9", "9.", 9, Result::Done},
        // ％: the value shown is the value handed back.
        {"200+10%", "20.", 20, Result::Done},
        {"200+10%=", "220.", 220, Result::Done},
        {"200-10%=", "180.", 180, Result::Done},
        {"200*10%", "0.1", 0.1, Result::Done},
        {"200*10%=", "20.", 20, Result::Done},
        {"50%", "0.5", 0.5, Result::Done},
        {"200+10%5=", "205.", 205, Result::Done},
        {"C%", "0.", 0, Result::Refused},
        {"5+%", "5.", 5, Result::Refused},
        // Division by zero leaves everything as it was before the key.
        {"5/0=", "0.", 0, Result::DivisionByZero},
        {"0/0=", "0.", 0, Result::DivisionByZero},
        {"5/0+", "0.", 0, Result::DivisionByZero},
        {"5/0=2=", "2.5", 2.5, Result::Done},
        // Ｃ.
        {"12+3C", "0.", 0, Result::Done},
        {"12+3C4=", "4.", 4, Result::Ignored},
    };
    // Each case starts from a new CalcLogic, and the key string is added to every failure message.
    for (const Case& c : cases) {
        CalcLogic calc;
        EXPECT_EQ(Type(calc, c.keys), c.last) << c.keys;
        EXPECT_EQ(calc.Display(), c.display) << c.keys;
        EXPECT_DOUBLE_EQ(calc.Value(), c.value) << c.keys;
    }
}

TEST(CalcLogicTest, AResultTooLargeToHoldLeavesTheLastOne) {
    CalcLogic calc;
    Type(calc, "9999999*");
    Result last = Result::Done;
    QString before;
    double beforeValue = 0;
    // As "5*=" in the table shows, ＝ after × squares the shown value; each further ＝ multiplies it
    // by 9999999 again. The loop stops at the first result other than Done, at most 60 presses.
    for (int i = 0; i < 60 && last == Result::Done; ++i) {
        before = calc.Display();
        beforeValue = calc.Value();
        last = calc.Press(CalcLogic::KeyEquals);
    }
    EXPECT_EQ(last, Result::OutOfRange);
    EXPECT_EQ(calc.Display(), before);
    EXPECT_EQ(calc.Value(), beforeValue);
    // The last value held before the failing press is displayed with an exponent containing "E3".
    EXPECT_TRUE(before.contains(QStringLiteral("E3"))) << before.toStdString();
    // The result shown goes on as an operand.
    EXPECT_EQ(Type(calc, "/9999999="), Result::Done);
}

TEST(CalcLogicTest, LoadedValueIsAResultTheNextKeysWorkOn) {
    CalcLogic calc;
    // A loaded value behaves like a result: an operator continues from it, and a digit starts a
    // new number.
    calc.Load(1500);
    EXPECT_EQ(calc.Display(), "1500.");
    EXPECT_EQ(calc.Value(), 1500);
    Type(calc, "+5=");
    EXPECT_EQ(calc.Value(), 1505);
    calc.Load(1500);
    Type(calc, "7");
    EXPECT_EQ(calc.Value(), 7);
}

TEST(CalcLogicTest, DisplayTextsReadBackAsTheirNumbers) {
    struct Case {
        double x;
        QString text;
    };
    const Case cases[] = {
        {0, "0."},
        {-0.0, "0."},
        {168, "168."},
        {-3.5, "-3.5"},
        {0.00001, "0.00001"},
        {9999999999, "9999999999."},
        {99999999999, "1E11"},
        {1.0 / 3 * 1e12, "3.333333333E11"},
        {1.5e-12, "1.5E-12"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CalcLogic::FormatDisplay(c.x, 0), c.text) << c.x;
        // The tolerance is relative (1e-9 of the value), so a case with value 0 must read back
        // exactly.
        EXPECT_NEAR(static_cast<double>(CalcLogic::ParseNumber(c.text)), c.x, std::abs(c.x) * 1e-9) << c.x;
    }
    // The second argument sets the number of decimals shown: 1.5 with 3 gives "1.500".
    EXPECT_EQ(CalcLogic::FormatDisplay(1.5, 3), "1.500");
}

} // namespace
