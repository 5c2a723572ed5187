/*
 * Calculates one salary slot: payments first, from the register's rates and amounts and the
 * attendance values; then premiums, resident tax, fixed and variable deductions and withholding
 * tax. Every amount goes through FlaggedPayment or FlaggedDeduction. A manually flagged amount is
 * therefore kept and only counted, and an item the layout does not use is set to 0. Payments must
 * be finished before SalaryDeductions: StartDeductions derives the social-insurance base from the
 * payment total, and the withholding tax reads the taxable total less premiums.
 */
#include "payroll/calc/SalaryStep.h"

#include "payroll/calc/ItemLabels.h"
#include "payroll/calc/PremiumStep.h"
#include "payroll/calc/TaxLookup.h"
#include "platform/CheckedMath.h"

namespace payroll {

namespace {

// Unit 1 multiplies the commuting amounts by the work days. Units 2 to 11 pay them whole, but only
// in the periods CommutingPaidIn accepts.
constexpr int32_t kPerDayCommuting = 1;

// The periods in which a commuting pay unit other than per day pays its amount.
bool CommutingPaidIn(int32_t unit, int32_t period) {
    switch (unit) {
    case 2:
        return true;
    case 3: // January, April, July, October
    case 4:
    case 5:
        // Units 4 and 5 shift the months by one and two: February, May, August and November;
        // March, June, September and December.
        return (period - (unit - 2)) % 3 == 0;
    case 6: // January and July
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
        // Units 7 to 11 move the pair on by one month each, up to June and December for unit 11.
        return (period - (unit - 5)) % 6 == 0;
    default:
        return false;
    }
}

// Monthly paid employees get their salary whatever the days; daily and hourly paid ones their days or
// hours worked and their paid-leave days.
int32_t BasicPay(const TSlotCalculation& c) {
    const TMemberRecord& m = c.Member();
    const TRoundingModes& modes = c.Modes();
    // Keitai 2 is paid by the day and 3 by the hour. Each product is rounded on its own with the
    // payment mode, so 8,000 × 20 days plus 8,000 × 2 paid-leave days gives 176,000.
    switch (m.Keitai) {
    case 2:
        return CheckedAdd(RoundPayment(modes, m.Chingin1, c.Attendance(KintaiIndex::WorkDays)),
                          RoundPayment(modes, m.Yukyu, c.Attendance(KintaiIndex::PaidLeaveDays)));
    case 3:
        return CheckedAdd(RoundPayment(modes, m.Chingin1, c.Attendance(KintaiIndex::WorkHours)),
                          RoundPayment(modes, m.Yukyu, c.Attendance(KintaiIndex::PaidLeaveDays)));
    default:
        return m.Chingin1;
    }
}

void SalaryPayments(TSlotCalculation& c, int32_t period) {
    const TMemberRecord& m = c.Member();
    const TRoundingModes& modes = c.Modes();
    c.StartPayments();

    // Basic pay, position allowance and family allowance always count as taxable. For the
    // allowances that follow, the options decide.
    c.CountPayment(c.FlaggedPayment(TPayItem::BasicPay, SikyuIndex::BasicPay, [&] { return BasicPay(c); }),
                   true);
    c.CountPayment(c.FlaggedPayment(TPayItem::PositionAllowance, SikyuIndex::PositionAllowance,
                                    [&] { return m.Yakuin; }),
                   true);
    c.CountPayment(
        c.FlaggedPayment(TPayItem::FamilyAllowance, SikyuIndex::FamilyAllowance, [&] { return m.Family; }),
        true);
    c.Allowances();

    struct Overtime {
        TPayItem item;
        int index;
        int32_t rate;
        int hours;
    };
    const Overtime overtime[] = {
        {TPayItem::OvertimePay, SikyuIndex::OvertimePay, m.Chingin2, KintaiIndex::OvertimeHours},
        {TPayItem::LateNightPay, SikyuIndex::LateNightPay, m.Chingin3, KintaiIndex::LateNightHours},
        {TPayItem::HolidayOvertime, SikyuIndex::HolidayOvertimePay, m.Chingin4,
         KintaiIndex::HolidayOvertimeHours},
        {TPayItem::HolidayLateNight, SikyuIndex::HolidayLateNightPay, m.Chingin5,
         KintaiIndex::HolidayLateNightHours},
    };
    // Each overtime amount is its register rate times the hours at its attendance index, rounded
    // on its own.
    for (const Overtime& o : overtime) {
        c.CountPayment(c.FlaggedPayment(o.item, o.index,
                                        [&] { return RoundPayment(modes, o.rate, c.Attendance(o.hours)); }),
                       true);
    }

    // In a period in which the pay unit pays nothing, both commuting amounts stay as they are and
    // count nowhere.
    if (m.SikUnit == kPerDayCommuting) {
        const double days = c.Attendance(KintaiIndex::WorkDays);
        // Non-taxable commuting enters the payment total but not the taxable total.
        c.CountPayment(c.FlaggedPayment(TPayItem::CommutingNonTaxable, SikyuIndex::CommutingNonTaxable,
                                        [&] { return RoundPayment(modes, m.Koutuhi0, days); }),
                       false);
        c.CountPayment(c.FlaggedPayment(TPayItem::CommutingTaxable, SikyuIndex::CommutingTaxable,
                                        [&] { return RoundPayment(modes, m.Koutuhi1, days); }),
                       true);
    } else if (CommutingPaidIn(m.SikUnit, period)) {
        c.CountPayment(c.FlaggedPayment(TPayItem::CommutingNonTaxable, SikyuIndex::CommutingNonTaxable,
                                        [&] { return m.Koutuhi0; }),
                       false);
        c.CountPayment(c.FlaggedPayment(TPayItem::CommutingTaxable, SikyuIndex::CommutingTaxable,
                                        [&] { return m.Koutuhi1; }),
                       true);
    }

    c.CountPayment(c.FlaggedPayment(TPayItem::AbsenceReduction, SikyuIndex::AbsenceReduction,
                                    [&] {
                                        // Absence is a negative payment: the register rate is
                                        // negated before rounding with the reduction mode, so
                                        // truncation narrows the reduction toward zero.
                                        return RoundReduction(modes, -double(m.Kekkin),
                                                              c.Attendance(KintaiIndex::AbsenceDays));
                                    }),
                   true);
    c.CountPayment(c.FlaggedPayment(TPayItem::LateEarlyReduction, SikyuIndex::LateEarlyReduction,
                                    [&] {
                                        // Example: 1,235 × 0.5 hours gives −617.5, which
                                        // truncation makes −617 and half away from zero makes
                                        // −618.
                                        return RoundReduction(modes, -double(m.Chisou),
                                                              c.Attendance(KintaiIndex::LateEarlyHours));
                                    }),
                   true);
}

void SalaryDeductions(TSlotCalculation& c, int32_t period) {
    const TMemberRecord& m = c.Member();
    c.StartDeductions();

    // The premiums come first, because AfterSocialInsurance below reads the social-insurance total
    // that they and Deductions build.
    SalaryPremiums(c);
    // The salary paid in June takes the resident tax of the new fiscal year's first month.
    c.CountDeduction(c.FlaggedDeduction(TDeductionItem::ResidentTax, KoujoIndex::ResidentTax,
                                        [&] { return period == 6 ? m.Juumin6 : m.Juumin; }));
    c.Deductions();
    c.AfterSocialInsurance();

    int32_t* K = c.K;
    if (c.DeductionInUse(TDeductionItem::IncomeTax)) {
        // A typed income tax is kept and only counted. Otherwise it comes from the monthly table,
        // using the taxable total less premiums, the register's column and the dependant count.
        if (!c.IncomeTaxOverridden()) {
            K[KoujoIndex::IncomeTax] =
                MonthlyWithholdingTax(c.State().Tables, c.Modes().HasuuKou,
                                      K[KoujoIndex::AfterSocialInsurance], m.Zeigaku, m.Sinzoku);
        }
        // Income tax counts only in the deduction total, not with the premiums.
        c.CountDeduction(K[KoujoIndex::IncomeTax]);
    } else {
        K[KoujoIndex::IncomeTax] = 0;
    }
}

} // namespace

void SalaryOfSlot(TCalculationRun& run, int slot) {
    TPayrollState& state = run.State();
    // In an uncalculated year the slot is left as it is. A slot not in service has just been
    // zeroed.
    if (run.Uncalculated() || ZeroIfNotInService(state, slot)) {
        return;
    }
    TSlotCalculation c(run, slot);
    SalaryPayments(c, state.SessionInfo.Period);
    SalaryDeductions(c, state.SessionInfo.Period);
}

} // namespace payroll
