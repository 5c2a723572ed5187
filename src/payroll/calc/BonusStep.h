#pragma once

#include "payroll/calc/SlotCalculation.h"

namespace payroll {

// The bonus of one slot of the open bonus period (13..15; another period throws std::out_of_range): the
// typed bonus and executive remuneration, the allowances, the premiums at the period's rates, the
// deductions and the bonus withholding tax. False when the tax could not be worked out from the bonus
// table; it is then 0.
bool BonusOfSlot(TCalculationRun& run, int slot);

} // namespace payroll
