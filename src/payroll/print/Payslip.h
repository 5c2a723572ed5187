#pragma once

#include "payroll/Common.h"
#include "payroll/print/InjiModel.h"
#include "print/PageModel.h"

// Draws the payslip of one employee, at the current PrintOrigin (the upper or lower half of the sheet).
void DrawPayslip(const TPayrollState& state, const TInjiState& inji, TPageModel& model, int slot);
