#pragma once

#include "payroll/Common.h"
#include "payroll/calc/GridText.h"
#include "payroll/calc/LayoutLabels.h"
#include "platform/Reporter.h"

#include <QString>
#include <functional>

namespace payroll {

// The calculation of the open period: every payment, the social-insurance base, the deductions and the
// withholding tax of each employee, from the attendance values, the register, the company's rates, the
// options, the item layouts and the tax tables. Amounts are recomputed from zero every time; an amount
// whose manual flag is on is kept and still counted; an item that the layout of the employee's pay form
// does not hold is 0. Sums throw OverflowError when they leave 32 bits; look-ups in other periods throw
// IoError when a year file cannot be read; a pay form outside 1..3 throws std::out_of_range. Callers
// other than CollectAndCalculateAll (the detail entry) show these themselves.

// One slot of the open salary period (1..12).
void CalculateSalary(TPayrollState& state, int slot);

// One slot of the open bonus period (13..15). False when the income tax could not be computed from the
// bonus table (no salary in the month before the bonus month, or a bonus after social insurance of more
// than ten times that salary): the tax is then 0 and has to be typed by the user.
bool CalculateBonus(TPayrollState& state, int slot);

// Brings every slot of the open period up to date from the workbook grid: finishCellEdit first ends the
// grid's pending cell edit (the leave-cell processing of the current cell; may be empty), then every
// slot 1..80 is collected from grid and calculated. In a bonus period, employees whose tax could not be
// computed are offered the manual tax mode. A failure (overflow, unreadable year file) is reported and
// abandons the rest: the result is then false. A cell that holds no number is reported and counts as 0.
bool CollectAndCalculateAll(TPayrollState& state, const TGridText& grid,
                            const std::function<void()>& finishCellEdit, TReporter& reporter);

// The error of a record value outside its range (a pay form outside 1..3, a slot outside 1..80).
extern const QString kRangeErrorMessage;

// Runs a step of the calculation. The errors it may end with (a sum outside the 32-bit range, a year file
// that cannot be read, a record value outside its range) are reported as their messages and give false.
bool ReportCalculationErrors(const std::function<void()>& step, TReporter& reporter);

// Why a bonus tax could not be worked out (the lines before the question), and the question and the
// notice of the manual tax mode.
inline const QString kManualTaxReasons =
    QStringLiteral("下記の何らかの例外に該当する為、所得税が自動計算されません。\n"
                   "ユーザーによる所得税の計算と入力が必要です。\n"
                   "　１．前月中に給与の支払いが無い。\n"
                   "　２．今回支給の｢社保控除後計｣の金額が、前月中の給与等の金額\n"
                   "　　　(社会保険控除後)の10倍を超えている。\n"
                   "\n");
extern const QString kManualTaxQuestion;
extern const QString kManualTaxNotice;

} // namespace payroll
