/*
 * A pocket-calculator state machine that keeps its operands as display text. Press sends each key
 * to a handler that edits the State. Digits and the point extend the entry; an operator stores the
 * display as first or second operand, applying any pending operator first; ＝ and ％ finish the
 * calculation. Each operation parses the operand texts to long double, and each result goes
 * through FormatDisplay and is stored back as text, so values carry at most 10 significant digits
 * from step to step. A key that divides by zero or overflows has the whole state restored.
 */
#include "common/CalcLogic.h"

#include <QLocale>
#include <cmath>

namespace {

// Longest entry text, counting a typed point: 7 digits, or for example "123.456". The check runs
// before a character is appended, so a full entry takes no more.
constexpr int kMaxEntry = 7;
constexpr int kSignificantDigits = 10;

// Text without a point is left alone, so "120" keeps its zero; "1.500" becomes "1.5" and "2.000"
// becomes "2".
QString StripTrailingZeros(QString text) {
    if (!text.contains(QLatin1Char('.'))) {
        return text;
    }
    while (text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
    }
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    return text;
}

} // namespace

long double CalcLogic::ParseNumber(const QString& text) {
    QString t = text;
    // "12." parses as 12; an empty or unparsable text gives 0. The C locale keeps "." as the
    // decimal point.
    if (t.endsWith(QLatin1Char('.'))) {
        t.chop(1);
    }
    if (t.isEmpty()) {
        return 0;
    }
    bool ok = false;
    double value = QLocale::c().toDouble(t, &ok);
    return ok ? value : 0;
}

QString CalcLogic::FormatDisplay(double x, int decimals) {
    // -0 compares equal to 0, so this turns it into +0.
    if (x == 0) {
        x = 0; // no "-0"
    }
    // The exponent after rounding to the significant digits decides between fixed and exponent form.
    const QString scientific = QString::number(x, 'e', kSignificantDigits - 1);
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    const int exponent = scientific.mid(e + 1).toInt();
    if (exponent >= kSignificantDigits || exponent < -kSignificantDigits + 1) {
        return StripTrailingZeros(scientific.left(e)) + QLatin1Char('E') + QString::number(exponent);
    }
    QString text = StripTrailingZeros(QString::number(x, 'f', kSignificantDigits - 1 - exponent));
    qsizetype point = text.indexOf(QLatin1Char('.'));
    // A whole number keeps a trailing point: 5 shows as "5.".
    if (point < 0) {
        text += QLatin1Char('.');
        point = text.size() - 1;
    }
    const qsizetype shown = text.size() - point - 1;
    // Keeps the zeros the user typed: with decimals 2, the value 1.5 shows as "1.50".
    if (decimals > shown) {
        text += QString(decimals - shown, QLatin1Char('0'));
    }
    return text;
}

void CalcLogic::DisplayValue(double x) {
    // s_.decimals counts the digits typed after the point.
    s_.display = FormatDisplay(x, s_.decimals);
}

void CalcLogic::Clear() {
    s_ = State{};
    s_.display = QStringLiteral("0.");
}

void CalcLogic::Load(double x) {
    Clear();
    // A non-finite x leaves the cleared calculator showing "0.".
    if (!std::isfinite(x)) {
        return;
    }
    s_.calcValue = x;
    DisplayValue(x);
}

CalcLogic::Result CalcLogic::Press(int key) {
    // Snapshot of the whole state; it is put back below only when the key divides by zero or
    // overflows.
    const State before = s_;
    Result result = Result::Ignored;
    if (key >= Key0 && key <= KeyPoint) {
        result = DigitOrPoint(key);
    } else if (key == KeyPlus || key == KeyMinus || key == KeyMultiply || key == KeyDivide) {
        result = Operator(key);
    } else if (key == KeyEquals) {
        result = Equals();
    } else if (key == KeyPercent) {
        result = Percent();
    } else if (key == KeyClear) {
        Clear();
        result = Result::Done;
    }
    if (result == Result::DivisionByZero || result == Result::OutOfRange) {
        s_ = before;
    }
    return result;
}

CalcLogic::Result CalcLogic::DigitOrPoint(int key) {
    if (s_.afterEquals) {
        // A number typed after a result begins a new calculation instead of being dropped by the next
        // operator.
        Clear();
    }
    bool newEntry = s_.newEntry;
    if (s_.percentShown) {
        // A number typed after a percentage replaces it instead of extending its digits.
        s_.entry.clear();
        s_.pointTyped = false;
        s_.decimals = 0;
        newEntry = true;
    }
    if (s_.entry.size() >= kMaxEntry) {
        return Result::Ignored;
    }
    QString d = s_.display;
    // Drops the point the display shows on a whole number, so "12." followed by 3 gives "123", not
    // "12.3".
    if (!s_.pointTyped && d.endsWith(QLatin1Char('.'))) {
        d.chop(1);
    }
    if (key == KeyPoint) {
        if (s_.pointTyped) {
            return Result::Ignored;
        }
        if (newEntry) {
            d = QStringLiteral("0");
        }
        s_.entry = d + QLatin1Char('.');
        s_.pointTyped = true;
        s_.decimals = 0;
    } else {
        const QChar digit(QLatin1Char(static_cast<char>('0' + key)));
        // When newEntry is false the digit extends the display text; for example, "1.5" followed
        // by 0 gives "1.50" with decimals 2.
        s_.entry = newEntry ? QString(digit) : d + digit;
        if (s_.pointTyped) {
            ++s_.decimals;
        }
    }
    s_.newEntry = false;
    s_.percentShown = false;
    const double value = static_cast<double>(ParseNumber(s_.entry));
    if (!std::isfinite(value)) {
        return Result::OutOfRange;
    }
    s_.calcValue = value;
    DisplayValue(value);
    return Result::Done;
}

CalcLogic::Result CalcLogic::Operator(int key) {
    if (s_.firstOperand.isEmpty()) {
        s_.firstOperand = s_.display;
    } else {
        s_.secondOperand = s_.display;
    }
    // The previous operator is applied only when a number was typed since it, strictly left to
    // right, so 2 + 3 × gives 5 before ×. Two operators in a row just replace the pending one.
    if (s_.pendingOperator != 0 && !s_.computed && !s_.newEntry) {
        if (const Result result = ApplyPending(); result != Result::Done) {
            return result;
        }
    }
    s_.entry.clear();
    s_.pendingOperator = key;
    s_.computed = false;
    s_.pointTyped = false;
    s_.newEntry = true;
    s_.decimals = 0;
    s_.afterEquals = false;
    s_.percentShown = false;
    return Result::Done;
}

CalcLogic::Result CalcLogic::Equals() {
    if (s_.pendingOperator == 0) {
        return Result::Ignored;
    }
    // With nothing typed since the operator and no second operand, the first operand is reused: 5
    // × ＝ gives 25. With newEntry set and a second operand kept, ＝ repeats the last step: 2 + 3 ＝
    // ＝ gives 5, then 8.
    if (s_.newEntry && s_.secondOperand.isEmpty()) {
        s_.secondOperand = s_.firstOperand;
    } else if (!s_.newEntry) {
        s_.secondOperand = s_.display;
    }
    s_.newEntry = true;
    s_.pointTyped = false;
    s_.decimals = 0;
    if (const Result result = ApplyPending(); result != Result::Done) {
        return result;
    }
    s_.afterEquals = true;
    s_.percentShown = false;
    return Result::Done;
}

CalcLogic::Result CalcLogic::Percent() {
    if (s_.newEntry && s_.secondOperand.isEmpty()) {
        return Result::Refused;
    }
    const long double a = ParseNumber(s_.firstOperand);
    const long double b = ParseNumber(s_.display);
    const bool addOrSubtract = s_.pendingOperator == KeyPlus || s_.pendingOperator == KeyMinus;
    // With + or −, this takes a percentage of the first operand: 200 + 10 ％ shows 20, and ＝ then
    // gives 220. Otherwise it divides the display by 100: 50 × 10 ％ shows 0.1, and ＝ then gives 5.
    const double value = static_cast<double>(addOrSubtract ? a * b / 100 : b / 100);
    if (!std::isfinite(value)) {
        return Result::OutOfRange;
    }
    DisplayValue(value);
    s_.secondOperand = s_.display;
    // The caller takes the value shown.
    s_.calcValue = value;
    s_.percentShown = true;
    return Result::Done;
}

CalcLogic::Result CalcLogic::ApplyPending() {
    double value = 0;
    if (const Result result = CalcCompute(s_.firstOperand, s_.secondOperand, value); result != Result::Done) {
        return result;
    }
    s_.calcValue = value;
    DisplayValue(value);
    // The result is carried on as its display text, so chained steps use the rounded value: 1 ÷ 3
    // × 3 ＝ gives 0.9999999999.
    s_.firstOperand = s_.display;
    return Result::Done;
}

CalcLogic::Result CalcLogic::CalcCompute(const QString& first, const QString& second, double& result) {
    const long double a = ParseNumber(first);
    const long double b = ParseNumber(second);
    long double value = 0;
    switch (s_.pendingOperator) {
    case KeyPlus:
        value = a + b;
        break;
    case KeyMinus:
        value = a - b;
        break;
    case KeyMultiply:
        value = a * b;
        break;
    case KeyDivide:
        if (b == 0) {
            return Result::DivisionByZero;
        }
        value = a / b;
        break;
    default:
        break;
    }
    s_.computed = true;
    // A result that is finite as long double can still become infinite when cast to double; that
    // case is reported here.
    result = static_cast<double>(value);
    if (!std::isfinite(result)) {
        return Result::OutOfRange;
    }
    return Result::Done;
}
