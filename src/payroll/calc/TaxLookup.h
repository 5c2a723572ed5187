#pragma once

#include "formats/TableFiles.h"

#include <cstdint>

namespace payroll {

// The withholding tax of a salary and of a bonus, from the tables read at start. `hasuuKou` is the
// rounding mode of deduction items. The images are used whatever has become of the files since they were
// read: a table that went missing while the program runs must not turn into a tax of 0 that is then
// saved as if it had been calculated.
//
// column: 0 甲欄, any other value 乙欄. A row count outside its layout range or a negative dependant count
// throws std::out_of_range; a result beyond 32 bits throws OverflowError.

// amount: the month's income after social insurance. From 1,710,000 yen the rows compiled in
// (MonthlyTaxUpperTable.h) take the place of the table file's third band; the reductions per dependant
// of the file apply to them as well.
int32_t MonthlyWithholdingTax(const TTableImages& tables, int32_t hasuuKou, int32_t amount, int32_t column,
                              int32_t dependants);

// previous: the previous month's income after social insurance; amount: the bonus after social insurance.
// The caller sends a bonus to the monthly table itself when there was no salary in the previous month or
// the bonus exceeds ten times that month's income.
int32_t BonusWithholdingTax(const TTableImages& tables, int32_t hasuuKou, int32_t previous, int32_t amount,
                            int32_t column, int32_t dependants);

// The rate of the bonus table for the previous month's income (a fraction).
double BonusTaxRate(const TBonusTaxTable& table, int32_t previous, int32_t column, int32_t dependants);

} // namespace payroll
