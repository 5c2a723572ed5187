/*
 * Sums an employee's taxable pay, social insurance and income tax over the year up to the open
 * period. YearToDatePeriods picks the earlier periods that count, ordering bonuses against months
 * by their month and day. Each picked period's block is read from the year file, and the employee
 * is found in it by stamp. The open period's own amounts are then added from memory. Every
 * addition is checked and raises OverflowError past 32 bits.
 */
#include "payroll/print/YearToDate.h"

#include "payroll/Common.h"
#include "payroll/calc/ItemLabels.h"
#include "payroll/calc/PeriodLookup.h"
#include "platform/CheckedMath.h"

#include <memory>

namespace payroll {

namespace {

// Adds one period's taxable total, social insurance total and income tax to the running sums, each
// with an overflow check.
void Add(TYearToDate& sums, const TSikyuRecord& sikyu, const TKoujoRecord& koujo) {
    sums.TaxablePay = CheckedAdd(sums.TaxablePay, sikyu.Amount[SikyuIndex::TaxableTotal]);
    sums.SocialInsurance = CheckedAdd(sums.SocialInsurance, koujo.Amount[KoujoIndex::SocialInsuranceTotal]);
    sums.IncomeTax = CheckedAdd(sums.IncomeTax, koujo.Amount[KoujoIndex::IncomeTax]);
}

} // namespace

// Periods 1–12 are months and 13–15 bonuses, and the open period itself is never listed. For a
// month, every earlier month counts. A bonus counts if its month is earlier, or if it falls in the
// same month on or before paymentDay: for period 7 and paymentDay 25, a bonus on 7/10 counts and
// one on 7/28 does not.
std::vector<int> YearToDatePeriods(const TPayrollYearHeader& header, int period, int paymentDay,
                                   int companyPayDay) {
    std::vector<int> periods;
    if (period <= 12) {
        for (int k = 1; k < period; ++k) {
            periods.push_back(k);
        }
        for (int b = 13; b <= 15; ++b) {
            const int month = header.BonusMonth(b);
            if (month < period || (month == period && header.BonusDay(b) <= paymentDay)) {
                periods.push_back(b);
            }
        }
        return periods;
    }
    // For a bonus, the months before its month count, and its own month counts only when the bonus
    // day is on or after companyPayDay. E.g. a bonus on 12/10 with pay day 25 takes months 1–11.
    const int month = header.BonusMonth(period);
    const int day = header.BonusDay(period);
    for (int k = 1; k <= 12 && (k < month || (k == month && day >= companyPayDay)); ++k) {
        periods.push_back(k);
    }
    for (int b = 13; b <= 15; ++b) {
        const int otherMonth = header.BonusMonth(b);
        // Another bonus counts only if it is strictly earlier, so two bonuses on the same day
        // leave each other out.
        if (b != period && (otherMonth < month || (otherMonth == month && header.BonusDay(b) < day))) {
            periods.push_back(b);
        }
    }
    return periods;
}

void AddYearToDate(TPeriodBlockReader& file, int n, const TMemberStamp& stamp, TPeriodImages& buffer,
                   TYearToDate& sums) {
    // n is zero-based and ReadPeriod is one-based; YearToDateOf passes p - 1, so this reads period
    // p.
    file.ReadPeriod(n + 1, buffer);
    for (int slot = 1; slot <= kMaxMembers; ++slot) {
        // The employee is matched by stamp, not by slot number, and every slot of the block
        // carrying the stamp is added.
        if (SameStamp(buffer.MemberTable[slot].Stamp, stamp)) {
            Add(sums, buffer.SikyuTable[slot], buffer.KoujoTable[slot]);
        }
    }
}

TYearToDate YearToDateOf(const TPayrollState& state, int slot, int paymentDay) {
    const TMemberStamp stamp = state.MemberTable[slot].Stamp;
    TYearToDate sums;
    {
        // The reader and the buffer live only in this block, so both are released before the open
        // period is added.
        TPeriodBlockReader file(state.SessionInfo.YearFileName);
        // The earlier blocks go into a buffer of their own: the open period's images stay as they are.
        auto buffer = std::make_unique<TPeriodImages>();
        for (int p : YearToDatePeriods(state.YearHeader, state.SessionInfo.Period, paymentDay,
                                       state.PeriodHeader.PayDay)) {
            AddYearToDate(file, p - 1, stamp, *buffer, sums);
        }
    }
    // The open period comes from the in-memory tables, not from the year file.
    Add(sums, state.SikyuTable[slot], state.KoujoTable[slot]);
    return sums;
}

} // namespace payroll
