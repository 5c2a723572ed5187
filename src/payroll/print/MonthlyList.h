#pragma once

#include "payroll/Common.h"
#include "payroll/print/InjiModel.h"
#include "print/PageModel.h"

// Draws page of the monthly list of the loaded period, in the grouping of the report.
void DrawMonthlyList(const TPayrollState& state, const TInjiState& inji, TPageModel& model, int page);
