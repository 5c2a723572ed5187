/*
 * Works out one slot's social-insurance premiums as flagged deductions, for salaries and bonuses.
 * Each premium goes through CountPremium, so it lands in both the social-insurance total and the
 * deduction total. Salary premiums come from the register amounts, except employment insurance,
 * which is a rate of the payment total. Bonus premiums are rates of bases derived from the taxable
 * total. Both must run after the payments are counted and StartDeductions has been called, because
 * they read S totals and add to K totals.
 */
#include "payroll/calc/PremiumStep.h"

#include "payroll/calc/ItemLabels.h"
#include "platform/CheckedMath.h"

#include <algorithm>

namespace payroll {

namespace {

// Example: a taxable total of 1,234,567 gives 1,234,567 / 1,000 × 1,000 = 1,234,000. Integer
// division truncates toward zero.
constexpr int32_t kStandardBonusUnit = 1000;
// The pension and pension-fund bases are the standard amount up to this cap, so a 2,000,000
// standard amount pays on 1,500,000.
constexpr int32_t kPensionBonusCap = 1500000;

} // namespace

void SalaryPremiums(TSlotCalculation& c) {
    const TMemberRecord& m = c.Member();
    const int32_t* S = c.S;
    c.CountPremium(c.FlaggedDeduction(TDeductionItem::HealthInsurance, KoujoIndex::HealthInsurance,
                                      [&] { return m.Kenkou ? m.KenhoRyo : 0; }));
    c.CountPremium(c.FlaggedDeduction(TDeductionItem::Pension, KoujoIndex::Pension,
                                      [&] { return m.NenHoken ? m.KoseiRyo : 0; }));
    c.CountPremium(c.FlaggedDeduction(TDeductionItem::PensionFund, KoujoIndex::PensionFund,
                                      [&] { return m.NenKikin ? m.Kakekin : 0; }));
    // The base is the whole payment total, non-taxable commuting and reductions included.
    c.CountPremium(
        c.FlaggedDeduction(TDeductionItem::EmploymentInsurance, KoujoIndex::EmploymentInsurance, [&] {
            // Rates are percentages divided by 100: a payment total of 300,000 at 0.6 gives 1,800.
            return m.Koyou ? RoundEmploymentInsurance(S[SikyuIndex::PaymentTotal] *
                                                      (c.Header().EmploymentRate / 100))
                           : 0;
        }));
    c.CountPremium(c.FlaggedDeduction(TDeductionItem::CareInsurance, KoujoIndex::CareInsurance,
                                      [&] { return m.Kaigo ? m.KaigoRyo : 0; }));
}

void BonusPremiums(TCalculationRun& run, TSlotCalculation& c, int slot, bool executivePayInUse) {
    const TMemberRecord& m = c.Member();
    const int32_t* S = c.S;
    const int32_t* K = c.K;
    const TPeriodHeader& rates = c.Header();

    // The standard bonus amount is the taxable total in whole thousands.
    const int32_t standard = S[SikyuIndex::TaxableTotal] / kStandardBonusUnit * kStandardBonusUnit;
    // The yearly health cap less the bonuses already paid in the fiscal year. This reads year
    // files and can throw IoError.
    const int32_t healthBase = run.OtherPeriods().CapHealthBonusBase(slot, standard);
    const int32_t pensionBase = std::min(standard, kPensionBonusCap);

    c.CountPremium(c.FlaggedDeduction(TDeductionItem::HealthInsurance, KoujoIndex::HealthInsurance, [&] {
        return m.Kenkou ? RoundSocialInsurance(healthBase * (rates.HealthRate / 100)) : 0;
    }));
    c.CountPremium(c.FlaggedDeduction(TDeductionItem::Pension, KoujoIndex::Pension, [&] {
        return m.NenHoken ? RoundSocialInsurance(pensionBase * (rates.PensionRate / 100)) : 0;
    }));
    c.CountPremium(c.FlaggedDeduction(TDeductionItem::PensionFund, KoujoIndex::PensionFund, [&] {
        return m.NenKikin ? RoundSocialInsurance(pensionBase * (rates.FundRate / 100)) : 0;
    }));
    // Executive remuneration pays no employment insurance; only what was counted is taken out again.
    const int32_t employmentBase = executivePayInUse
                                       ? CheckedSub(S[SikyuIndex::PaymentTotal], S[SikyuIndex::ExecutivePay])
                                       : S[SikyuIndex::PaymentTotal];
    c.CountPremium(
        c.FlaggedDeduction(TDeductionItem::EmploymentInsurance, KoujoIndex::EmploymentInsurance, [&] {
            return m.Koyou ? RoundEmploymentInsurance(employmentBase * (rates.EmploymentRate / 100)) : 0;
        }));
    // The care premium is the combined premium less the health premium as it stands, typed or not.
    c.CountPremium(c.FlaggedDeduction(TDeductionItem::CareInsurance, KoujoIndex::CareInsurance, [&] {
        // This must stay after the health premium above, because it reads K[HealthInsurance].
        // Example: a health base of 500,000 at 5% health and 0.9% care gives 29,500 combined, less
        // 25,000 health, so 4,500.
        return m.Kaigo ? CheckedSub(
                             RoundSocialInsurance(((rates.HealthRate + rates.CareRate) / 100) * healthBase),
                             K[KoujoIndex::HealthInsurance])
                       : 0;
    }));
}

} // namespace payroll
