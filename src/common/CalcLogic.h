#pragma once

#include <QString>

// The pocket calculator behind the calculator window: keys in, display text and value out.
class CalcLogic {
public:
    // Keys, numbered as the window's buttons are tagged.
    enum Key : int {
        Key0 = 0, // Key0 + n is digit n
        KeyPoint = 10,
        KeyPlus = 110,
        KeyMinus = 120,
        KeyMultiply = 130,
        KeyDivide = 140,
        KeyEquals = 150,
        KeyPercent = 160,
        KeyClear = 170,
    };

    enum class Result {
        Done,
        Ignored,        // the key had no effect (entry full, no pending operator)
        Refused,        // the key is not allowed now; the window beeps
        DivisionByZero, // nothing was computed; the state is as before the key
        OutOfRange,     // the result cannot be held; the state is as before the key
    };

    CalcLogic() { Clear(); }

    Result Press(int key);

    // Ｃ, then shows x as a result that the next operator takes and the next digit replaces.
    void Load(double x);

    // The value shown: the number being typed or the last result.
    double Value() const { return s_.calcValue; }
    const QString& Display() const { return s_.display; }

    // The number an operand or display text stands for; a trailing "." is allowed.
    static long double ParseNumber(const QString& text);
    // The display text of x: at most 10 significant digits, exponent form beyond them, always with a
    // "." unless in exponent form; decimals pads the digits after the point with zeros.
    static QString FormatDisplay(double x, int decimals);

private:
    struct State {
        double calcValue = 0;
        QString display;
        QString firstOperand;
        QString secondOperand;
        QString entry;
        int pendingOperator = 0;
        bool computed = false;
        bool newEntry = true;
        bool pointTyped = false;
        int decimals = 0;
        bool afterEquals = false;  // the next digit starts a new calculation
        bool percentShown = false; // the next digit starts a new number
    };

    void Clear();
    Result DigitOrPoint(int key);
    Result Operator(int key);
    Result Equals();
    Result Percent();
    // Applies the pending operator to the two operand texts (0 when none is pending).
    Result CalcCompute(const QString& first, const QString& second, double& result);
    // Applies the pending operator to the operands and shows the result, which becomes the first operand.
    Result ApplyPending();
    void DisplayValue(double x);

    State s_;
};
