#pragma once

#include "formats/GensenRecords.h"

#include <cstdint>

namespace withholding {

// The year-end adjustment of one employee's record, as plain arithmetic on the record: the employment
// income, the spouse special deduction, the total of the income deductions and the annual tax after
// the housing-loan credit. The tax rules are those in force from 平成28 and serve every year.

// Half away from zero, with the tolerance of TruncateAmount.
int32_t RoundHalf(long double x);

// The payment total after the employment-income deduction.
int32_t CalcEmploymentIncome(int32_t payment);

// The spouse special deduction for the spouse's total income.
int32_t CalcSpouseSpecial(int32_t spouseIncome);

// Whether the 2.1 % reconstruction surtax applies to the tax of a calendar year (2013 to 2037).
bool HasSurtax(int calendarYear);

// The annual tax on a taxable income after the housing-loan credit, never below 0; -1 when the income
// lies above the last bracket (no year-end adjustment).
int32_t CalcAnnualTax(int32_t taxableIncome, int32_t housingLoanCredit, int calendarYear);

struct TAdjustmentRules {
    int CalendarYear = 0; // of the open year, for the surtax
    bool HasuuCut = true; // the annual tax cut below 100 yen
};

// Computes the record's calculated amounts and status from the amounts it holds (the annual totals
// already refreshed); amounts whose override flag is set stay. Throws OverflowError when a sum leaves
// the 32-bit range.
//
// Where no adjustment is made (乙欄, or an income above the last bracket) the annual tax is the tax
// withheld, as the slip must show it.
void AdjustYearEnd(TGensenRecordOld& record, const TAdjustmentRules& rules);
void AdjustYearEnd(TGensenRecord28& record, const TAdjustmentRules& rules);

struct TWithholdingState;

// The adjustment of the slot's record of the year's layout: the annual totals summed afresh from the
// payroll year file, then the amounts above with the settings' 100-yen cut. Throws IoError and OverflowError.
void RunYearEndAdjustment(TWithholdingState& state, int slot);

} // namespace withholding
