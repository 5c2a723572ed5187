#pragma once

#include <QString>

// Typed numbers: the checks behind every numeric field, which tell the user what is wrong with a
// message. Conversions of text that is not a number throw ConvertError.

// Lenient decimal: separators dropped, then signs, one point and digits are collected until any other
// character (the rest is ignored); no digit at all (nothing, a lone sign or point) gives 0, a trailing
// sign is dropped ("12-" is 12). A second sign or point shows "入力エラー" and gives 0. What is collected
// but is no number (a sign between digits) throws ConvertError.
double ScanDecimal(const QString& s);

// Checks a numeric field's text by its Tag and gives it in a normal form that callers parse and
// re-format: "01234567", "-05", "01.23", "01:30". Bad input shows one message (error, OK) and gives "".
QString NormalizeNumericInput(const QString& text, int tag);
