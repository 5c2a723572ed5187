#pragma once

#include "payroll/Common.h"
#include "payroll/print/InjiModel.h"
#include "payroll/print/LedgerYear.h"
#include "print/PageModel.h"

namespace payroll {

// Draws the ledger of the employee in slot over the saved periods of the year, read from the year file
// (IoError when it cannot be read; OverflowError when a sum does not fit).
void DrawLedger(const TPayrollState& state, const TInjiState& inji, TPageModel& model, int slot);
// The same over the employee's year read before.
void DrawLedger(const TPayrollState& state, const TInjiState& inji, TPageModel& model, int slot,
                const TLedgerYear& year);

} // namespace payroll
