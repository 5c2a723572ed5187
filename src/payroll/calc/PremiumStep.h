#pragma once

#include "payroll/calc/SlotCalculation.h"

namespace payroll {

// The social-insurance premiums of a salary: health, pension, pension fund and care as the register
// holds them, employment insurance at the period's rate of the payment total. Each counts in the
// social-insurance total and the deduction total.
void SalaryPremiums(TSlotCalculation& c);

// The premiums of a bonus at the period's rates, on the standard bonus amount (the taxable total in whole
// thousands) within the yearly health cap and the monthly pension cap. Employment insurance leaves out
// the executive remuneration when it was counted. Reads the earlier bonuses of the fiscal year from the
// year files (IoError).
void BonusPremiums(TCalculationRun& run, TSlotCalculation& c, int slot, bool executivePayInUse);

} // namespace payroll
