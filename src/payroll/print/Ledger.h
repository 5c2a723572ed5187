#pragma once

#include "payroll/Common.h"
#include "payroll/print/InjiModel.h"
#include "print/PageModel.h"

// Draws the ledger of one employee over the saved periods of the year.
void DrawLedger(const TPayrollState& state, const TInjiState& inji, TPageModel& model, int slot);
