#pragma once

#include "formats/YearFile.h"
#include "payroll/calc/PeriodLookup.h"

#include <cstdint>
#include <vector>

namespace payroll {

struct TPayrollState;

// The year-to-date totals of a payslip: what the employee was paid and had deducted in the periods of the
// year paid before this payslip, plus this period itself.
struct TYearToDate {
    int32_t TaxablePay = 0;
    int32_t SocialInsurance = 0;
    int32_t IncomeTax = 0;

    friend bool operator==(const TYearToDate&, const TYearToDate&) = default;
};

// The earlier periods whose values count in the year-to-date of a payslip of the period, in the order
// they are added. A salary month takes the months before it and the bonuses paid before it (in its
// month, those paid on or before the payslip's payment day); a bonus takes the salary months paid
// before it (its own month when it is paid on or after the company's pay day) and the bonuses paid
// before it. A bonus whose pay month was never set counts as paid before every month.
std::vector<int> YearToDatePeriods(const TPayrollYearHeader& header, int period, int paymentDay,
                                   int companyPayDay);

// Reads block n (period n + 1) into the buffer and adds the values of the slots whose creation stamp is
// the employee's. Throws IoError, and OverflowError when a sum leaves 32 bits.
void AddYearToDate(TPeriodBlockReader& file, int n, const TMemberStamp& stamp, TPeriodImages& buffer,
                   TYearToDate& sums);

// The year-to-date of the employee in the slot: the earlier periods read from the year file (opened
// for reading and closed again), then the open period's own values from memory, unsaved edits
// included. paymentDay is the day typed in the report dialog.
TYearToDate YearToDateOf(const TPayrollState& state, int slot, int paymentDay);

} // namespace payroll
