#include "payroll/calc/BonusStep.h"

#include "payroll/calc/ItemLabels.h"
#include "payroll/calc/PremiumStep.h"
#include "payroll/calc/TaxLookup.h"

#include <stdexcept>

namespace payroll {

bool BonusOfSlot(TCalculationRun& run, int slot) {
    TPayrollState& state = run.State();
    if (state.SessionInfo.Period < 13 || state.SessionInfo.Period > kPeriodCount) {
        throw std::out_of_range("not a bonus period");
    }
    if (run.Uncalculated() || ZeroIfNotInService(state, slot)) {
        return true;
    }
    TSlotCalculation c(run, slot);
    const TMemberRecord& m = c.Member();
    int32_t* S = c.S;
    int32_t* K = c.K;

    c.StartPayments();
    // The bonus and the executive remuneration are typed in the grid; nothing overrides them.
    if (c.PaymentInUse(TPayItem::Bonus)) {
        c.CountPayment(S[SikyuIndex::Bonus], true);
    }
    const bool executivePayInUse = c.PaymentInUse(TPayItem::ExecutivePay);
    if (executivePayInUse) {
        c.CountPayment(S[SikyuIndex::ExecutivePay], true);
    }
    c.Allowances();
    c.StartDeductions();
    BonusPremiums(run, c, slot, executivePayInUse);
    c.Deductions();
    c.AfterSocialInsurance();

    bool computed = true;
    if (!c.DeductionInUse(TDeductionItem::IncomeTax)) {
        K[KoujoIndex::IncomeTax] = 0;
        return computed;
    }
    if (!c.IncomeTaxOverridden()) {
        const int32_t previousMonth = state.YearHeader.BonusMonth(state.SessionInfo.Period) - 1;
        const int32_t previous = run.OtherPeriods().PreviousMonthIncome(previousMonth, m.Stamp);
        const int32_t afterInsurance = K[KoujoIndex::AfterSocialInsurance];
        // The bonus table applies only with a salary in the previous month and a bonus of at most ten
        // times that salary; otherwise the user works the tax out with the monthly table.
        computed = previous != 0 && int64_t(afterInsurance) <= 10 * int64_t(previous);
        K[KoujoIndex::IncomeTax] = computed ? BonusWithholdingTax(state.Tables, c.Modes().HasuuKou, previous,
                                                                  afterInsurance, m.Zeigaku, m.Sinzoku)
                                            : 0;
    }
    c.CountDeduction(K[KoujoIndex::IncomeTax]);
    return computed;
}

} // namespace payroll
