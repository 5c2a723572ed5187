#pragma once

#include "payroll/Common.h"
#include "payroll/print/InjiModel.h"
#include "print/PageModel.h"

#include <QString>

namespace payroll {

// One payslip on the upper or lower half of an A4 sheet (210 × 148.5 mm), at the page model's
// PrintOrigin, in millimetres. The same drawing serves the printer, the preview and the images.

// The printed frame of plain paper: boxes, shading and captions; the caption of the payment method box
// by how the employee is paid.
void DrawPayslipFrame(TPageModel& model, bool cashPaid);

// The payslip of the employee in the slot of the open period: the frame unless the data go onto the
// pre-printed form, the heading with the dialog's memo and payment date, the rows of the employee's pay
// form, the net pay and, when the options ask for it, the year-to-date totals read from the year file.
// Throws IoError when the year file cannot be read and OverflowError when a sum leaves 32 bits.
void DrawPayslip(const TPayrollState& state, const TInjiState& inji, TPageModel& model, int slot);

// The heading of a payslip: era, year and the month or the bonus, e.g. "令和8年 4月分給与".
QString PayslipTitle(const TPayrollState& state);

} // namespace payroll
