#pragma once

// The number and text helpers of the payroll program's calculation, windows and printing. The ones both
// programs share live in the platform layer and are included here.
#include "platform/Convert.h"
#include "platform/NumberFormat.h"
#include "platform/NumericText.h"
#include "platform/Reporter.h"

#include <QString>

struct TSessionInfo;
struct TPeriodHeader;

namespace payroll {

// Options.TimeStyle: how hours are shown and printed.
constexpr int kTimeStyleDecimal = 0; // 1.75
constexpr int kTimeStyleMinutes = 1; // 1:45

// Hours for display, six characters wide: "%6.2f", or "h:mm" with the minutes rounded half to even
// (a minute rounding up to 60 carries into the hours).
QString FormatHours(double hours, int timeStyle);

// Decimal hours from "h:mm" ("1:30" is 1.5, "-1:30" is -1.5, "2:" is 2) or from a plain decimal.
// A second ":" reports "入力エラー" and gives 0; hours that are no integer throw ConvertError.
double ParseHoursMinutes(const QString& s, TReporter& reporter);

// ScanDecimal, except that a text with ":" is read as hours and minutes.
double ParseDecimal(const QString& s, TReporter& reporter);

// Days typed anywhere (grid, detail entry, period selection) count at most one month.
inline constexpr double kMaxDays = 31;
inline const QString kDayLimitMessage = QStringLiteral("日数の入力は31までです。");

// Whether an item's values are hours: its name contains "時間" or "残業".
bool IsTimeItemName(const QString& name);
bool IsTimeItemName(const Cp932String& name);

// The payment date of the open salary month as printed: each "%2d". A pay day of 31 means the last day
// of the month.
struct TPayDateParts {
    QString Year;
    QString Month;
    QString Day;
};
TPayDateParts PayDateParts(const TSessionInfo& session, const TPeriodHeader& header);

} // namespace payroll
