#pragma once

#include "payroll/calc/SlotCalculation.h"

namespace payroll {

// The salary of one slot of the open salary period: the payments from the register and the attendance,
// the premiums, the deductions and the monthly withholding tax.
void SalaryOfSlot(TCalculationRun& run, int slot);

} // namespace payroll
