#pragma once

#include "platform/DecimalScan.h"

#include <QString>

// Typed numbers: the checks behind every numeric field, which tell the user what is wrong with a
// message. Conversions of text that is not a number throw ConvertError.

// The lenient decimal of a typed field (see DecimalScan.h), its "入力エラー" shown as a message.
double ScanDecimal(const QString& s);

// Checks a numeric field's text by its Tag and gives it in a normal form that callers parse and
// re-format: "01234567", "-05", "01.23", "01:30". Bad input shows one message (error, OK) and gives "".
QString NormalizeNumericInput(const QString& text, int tag);
