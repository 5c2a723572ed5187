#pragma once

#include "platform/Reporter.h"

#include <QString>

// Lenient decimal: separators dropped, then signs, one point and digits are collected until any other
// character (the rest is ignored); no digit at all (nothing, a lone sign or point) gives 0, a trailing
// sign is dropped ("12-" is 12). A second sign or point reports "入力エラー" and gives 0. What is
// collected but is no number (a sign between digits) throws ConvertError.
double ScanDecimal(const QString& s, TReporter& reporter);
