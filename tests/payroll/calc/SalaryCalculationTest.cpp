/*
 * Drives CalculateSalary for slot 1 of a May session and checks the payment (Sikyu) and deduction
 * (Koujo) amounts it writes. Each table case builds its own CalculationState and adds the employee
 * with a pay form: 1 monthly, 2 daily and 3 hourly, as the case names use them. A setup lambda
 * then fills the register, attendance and options, and only the listed amounts are compared.
 * Further tests cover repeated runs, zeroing of employees on leave, a year left uncalculated and
 * sum overflow. SalaryTaxTest covers the income-tax look-up, and the last tests cover how each pay
 * form's layout decides, by label, which items are in use.
 */
#include "payroll/CalculationFixture.h"
#include "payroll/calc/ItemLabels.h"
#include "payroll/calc/LayoutLabels.h"
#include "platform/CheckedMath.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <vector>

namespace payroll {

namespace {

namespace S = SikyuIndex;
namespace K = KoujoIndex;

// Chooses the table ExpectAmounts reads: SikyuTable for Pay, KoujoTable for Ded.
enum Rec { Pay, Ded };

// One expected amount: a payment (Pay) or deduction (Ded) index and its value.
struct Amount {
    Rec rec;
    int index;
    int32_t value;
};

// The setup runs after the member exists and before CalculateSalary. Any amount not listed in
// expected goes unchecked.
struct SalaryCase {
    const char* name;
    int payForm;
    std::function<void(CalculationState&, TMemberRecord&, TPayrollState&)> setup;
    std::vector<Amount> expected;
};

void ExpectAmounts(const TPayrollState& s, int slot, const SalaryCase& c) {
    for (const Amount& a : c.expected) {
        const int32_t actual =
            a.rec == Pay ? s.SikyuTable[slot].Amount[a.index] : s.KoujoTable[slot].Amount[a.index];
        EXPECT_EQ(actual, a.value) << c.name << ": " << (a.rec == Pay ? "payment " : "deduction ") << a.index;
    }
}

// Attendance of slot 1, the only slot these cases calculate; returning a reference lets setups
// write it in place.
double& Att(TPayrollState& s, int index) {
    return s.KintaiTable[1].Value[index];
}

// The salary of May of 令和8 for slot 1. The income tax is left out of the layout here: its look-up is
// tested below on its own.
class SalaryCalculationTest : public testing::Test {
protected:
    // Every test starts with 所得税 out of all layouts and an employment rate of 0.6, which the cases
    // use as a percentage: 252,000 × 0.6 % = 1,512.
    SalaryCalculationTest() : calc(5) {
        calc.SetUsed(QStringLiteral("所得税"), false);
        s().PeriodHeader.EmploymentRate = 0.6;
    }
    TPayrollState& s() { return calc.State(); }

    // A fresh state per case keeps one case's register, options and stored amounts out of the
    // next. It repeats the fixture's setup because the fixture's calc is not used here.
    void Run(const SalaryCase& c) {
        CalculationState fresh(5);
        fresh.SetUsed(QStringLiteral("所得税"), false);
        fresh.State().PeriodHeader.EmploymentRate = 0.6;
        TMemberRecord& m = fresh.AddMember(1, c.payForm);
        c.setup(fresh, m, fresh.State());
        CalculateSalary(fresh.State(), 1);
        ExpectAmounts(fresh.State(), 1, c);
    }

    CalculationState calc;
};

TEST_F(SalaryCalculationTest, StepsByPayForm) {
    const SalaryCase cases[] = {
        {"monthly salary whatever the days, no paid-leave pay",
         1,
         [](auto&, TMemberRecord& m, TPayrollState& s) {
             // Pay form 1 pays Chingin1 as it is: 18 work days and 2 paid-leave days change
             // nothing, and Yukyu adds no pay.
             m.Chingin1 = 250000;
             m.Yukyu = 8000;
             Att(s, KintaiIndex::WorkDays) = 18;
             Att(s, KintaiIndex::PaidLeaveDays) = 2;
         },
         {{Pay, S::BasicPay, 250000},
          {Pay, S::TaxableTotal, 250000},
          {Pay, S::PaymentTotal, 250000},
          {Ded, K::SocialInsuranceBase, 250000},
          {Ded, K::AfterSocialInsurance, 250000},
          {Ded, K::DeductionTotal, 0}}},
        {"daily wage with paid leave and employment insurance",
         2,
         [](auto&, TMemberRecord& m, TPayrollState& s) {
             // 8,000 × 20 days plus 8,000 × 2 paid-leave days is 176,000. Employment insurance at
             // 0.5 % is 880, which is also the whole social-insurance total.
             m.Chingin1 = 8000;
             m.Yukyu = 8000;
             m.Koyou = 1;
             s.PeriodHeader.EmploymentRate = 0.5;
             Att(s, KintaiIndex::WorkDays) = 20;
             Att(s, KintaiIndex::PaidLeaveDays) = 2;
         },
         {{Pay, S::BasicPay, 176000},
          {Ded, K::EmploymentInsurance, 880},
          {Ded, K::SocialInsuranceTotal, 880},
          {Ded, K::AfterSocialInsurance, 175120},
          {Ded, K::DeductionTotal, 880}}},
        {"hourly wage rounded up after single precision",
         3,
         [](auto&, TMemberRecord& m, TPayrollState& s) {
             // 900 × 0.55 is 495.00000000000006 in double. The default payment mode rounds up, and
             // the tolerance keeps the result at 495.
             m.Chingin1 = 900;
             Att(s, KintaiIndex::WorkHours) = 0.55;
         },
         {{Pay, S::BasicPay, 495}}},
        {"hourly wage and paid leave, rounded up",
         3,
         [](auto&, TMemberRecord& m, TPayrollState& s) {
             // 1,013 × 7.5 = 7,597.5 rounds up to 7,598, and paid leave adds 7,000 × 1.5 = 10,500.
             m.Chingin1 = 1013;
             m.Yukyu = 7000;
             Att(s, KintaiIndex::WorkHours) = 7.5;
             Att(s, KintaiIndex::PaidLeaveDays) = 1.5;
         },
         {{Pay, S::BasicPay, 7598 + 10500}}},
        {"hourly wage truncated under an unknown payment mode",
         3,
         [](auto&, TMemberRecord& m, TPayrollState& s) {
             m.Chingin1 = 1013;
             // 0 is not a known mode, so 7,597.5 truncates to 7,597.
             s.OptionRecord.HasuuSik = 0;
             Att(s, KintaiIndex::WorkHours) = 7.5;
         },
         {{Pay, S::BasicPay, 7597}}},
        {"position, family and fixed allowances by their taxable and base flags",
         1,
         [](auto&, TMemberRecord& m, TPayrollState& s) {
             m.Chingin1 = 200000;
             m.Yakuin = 30000;
             m.Family = 10000;
             m.Teate1 = 5000;
             m.Teate2 = 7000;
             m.Teate3 = 1000;
             // Flags 1 and 2 belong to FixedAllowance1 and the item after it. The taxable total
             // drops the 5,000 (253,000 − 5,000 = 248,000), and the base drops the 7,000
             // (246,000).
             s.OptionRecord.Kazei[1] = false; // not taxable
             s.OptionRecord.Syaho[2] = false; // out of the social-insurance base
         },
         {{Pay, S::PositionAllowance, 30000},
          {Pay, S::FamilyAllowance, 10000},
          {Pay, S::FixedAllowance1, 5000},
          {Pay, S::FixedAllowance1 + 1, 7000},
          {Pay, S::FixedAllowance1 + 2, 1000},
          {Pay, S::TaxableTotal, 248000},
          {Pay, S::PaymentTotal, 253000},
          {Ded, K::SocialInsuranceBase, 246000}}},
        {"variable allowances as collected, by their flags",
         1,
         [](auto&, TMemberRecord& m, TPayrollState& s) {
             m.Chingin1 = 100000;
             s.SikyuTable[1].Amount[S::VariableAllowance1] = 3000;
             s.SikyuTable[1].Amount[S::VariableAllowance1 + 1] = 2000;
             s.SikyuTable[1].Amount[S::VariableAllowance1 + 2] = 1000;
             // Flags 4 and 5 belong to the first two variable allowances: taxable 106,000 − 3,000,
             // base 106,000 − 2,000.
             s.OptionRecord.Kazei[4] = false;
             s.OptionRecord.Syaho[5] = false;
         },
         {{Pay, S::VariableAllowance1, 3000},
          {Pay, S::VariableAllowance1 + 1, 2000},
          {Pay, S::VariableAllowance1 + 2, 1000},
          {Pay, S::TaxableTotal, 103000},
          {Pay, S::PaymentTotal, 106000},
          {Ded, K::SocialInsuranceBase, 104000}}},
        {"four overtime pays, taxable",
         2,
         [](auto&, TMemberRecord& m, TPayrollState& s) {
             // Form 2 with no Chingin1 pays only overtime. 1,875 × 2.25 = 4,218.75 rounds up to
             // 4,219; 2,000 × 1.1 carries binary noise but stays 2,200.
             m.Chingin2 = 1500;
             m.Chingin3 = 1875;
             m.Chingin4 = 1600;
             m.Chingin5 = 2000;
             Att(s, KintaiIndex::OvertimeHours) = 10.5;
             Att(s, KintaiIndex::LateNightHours) = 2.25;
             Att(s, KintaiIndex::HolidayOvertimeHours) = 8;
             Att(s, KintaiIndex::HolidayLateNightHours) = 1.1;
         },
         {{Pay, S::OvertimePay, 15750},
          {Pay, S::LateNightPay, 4219},
          {Pay, S::HolidayOvertimePay, 12800},
          {Pay, S::HolidayLateNightPay, 2200},
          {Pay, S::TaxableTotal, 34969},
          {Pay, S::PaymentTotal, 34969}}},
        {"commuting per attendance day; the non-taxable part only in the payment total",
         1,
         [](auto&, TMemberRecord& m, TPayrollState& s) {
             // SikUnit 1 multiplies both commuting rates by the work days: 500 × 20 is non-taxable
             // and 300 × 20 taxable. Both enter the base, but only the taxable part enters the
             // taxable total.
             m.SikUnit = 1;
             m.Koutuhi0 = 500;
             m.Koutuhi1 = 300;
             Att(s, KintaiIndex::WorkDays) = 20;
         },
         {{Pay, S::CommutingNonTaxable, 10000},
          {Pay, S::CommutingTaxable, 6000},
          {Pay, S::TaxableTotal, 6000},
          {Pay, S::PaymentTotal, 16000},
          {Ded, K::SocialInsuranceBase, 16000}}},
        {"commuting every month",
         1,
         [](auto&, TMemberRecord& m, TPayrollState&) {
             // SikUnit 2 pays Koutuhi0 as it is.
             m.SikUnit = 2;
             m.Koutuhi0 = 12000;
         },
         {{Pay, S::CommutingNonTaxable, 12000}, {Pay, S::TaxableTotal, 0}, {Pay, S::PaymentTotal, 12000}}},
        {"quarterly commuting paid in April",
         1,
         [](auto&, TMemberRecord& m, TPayrollState& s) {
             // SikUnit 3 pays in April, with Koutuhi1 as the taxable part.
             s.SessionInfo.Period = 4;
             m.SikUnit = 3;
             m.Koutuhi0 = 15000;
             m.Koutuhi1 = 3000;
         },
         {{Pay, S::CommutingNonTaxable, 15000},
          {Pay, S::CommutingTaxable, 3000},
          {Pay, S::TaxableTotal, 3000},
          {Pay, S::PaymentTotal, 18000}}},
        {"quarterly commuting skipped in May: kept as it was and counted nowhere",
         1,
         [](auto&, TMemberRecord& m, TPayrollState& s) {
             // In a month without commuting pay, the stored amounts are neither cleared nor added
             // to any total.
             m.SikUnit = 3;
             m.Koutuhi0 = 15000;
             s.SikyuTable[1].Amount[S::CommutingNonTaxable] = 1234;
             s.SikyuTable[1].Amount[S::CommutingTaxable] = 567;
         },
         {{Pay, S::CommutingNonTaxable, 1234},
          {Pay, S::CommutingTaxable, 567},
          {Pay, S::TaxableTotal, 0},
          {Pay, S::PaymentTotal, 0}}},
        {"half-yearly commuting of March and September paid in September",
         1,
         [](auto&, TMemberRecord& m, TPayrollState& s) {
             // SikUnit 8 pays Koutuhi0 in September.
             s.SessionInfo.Period = 9;
             m.SikUnit = 8;
             m.Koutuhi0 = 60000;
         },
         {{Pay, S::CommutingNonTaxable, 60000}}},
        {"half-yearly commuting of June and December skipped in May",
         1,
         [](auto&, TMemberRecord& m, TPayrollState&) {
             // SikUnit 11 pays nothing in May, and the amount reads 0.
             m.SikUnit = 11;
             m.Koutuhi0 = 60000;
         },
         {{Pay, S::CommutingNonTaxable, 0}, {Pay, S::PaymentTotal, 0}}},
        {"absence and lateness reductions truncated toward zero",
         1,
         [](auto&, TMemberRecord& m, TPayrollState& s) {
             // 10,000 × 2 absence days gives -20,000. 1,235 × 1.5 = 1,852.5 truncates toward zero
             // to -1,852, leaving 300,000 − 21,852 = 278,148.
             m.Chingin1 = 300000;
             m.Kekkin = 10000;
             m.Chisou = 1235;
             Att(s, KintaiIndex::AbsenceDays) = 2;
             Att(s, KintaiIndex::LateEarlyHours) = 1.5;
         },
         {{Pay, S::AbsenceReduction, -20000},
          {Pay, S::LateEarlyReduction, -1852},
          {Pay, S::TaxableTotal, 278148},
          {Pay, S::PaymentTotal, 278148}}},
        {"lateness reduction rounded half away from zero",
         1,
         [](auto&, TMemberRecord& m, TPayrollState& s) {
             m.Chisou = 1235;
             // HasuuGen 2 rounds the -1,852.5 reduction half away from zero, to -1,853.
             s.OptionRecord.HasuuGen = 2;
             Att(s, KintaiIndex::LateEarlyHours) = 1.5;
         },
         {{Pay, S::LateEarlyReduction, -1853}}},
        {"register premiums; employment insurance on the whole payment total",
         1,
         [](auto&, TMemberRecord& m, TPayrollState& s) {
             // Payment total 250,000 + 12,000 − 10,000 = 252,000. Employment insurance takes 0.6 %
             // of it, 1,512, although the taxable total is only 240,000.
             m.Chingin1 = 250000;
             m.SikUnit = 2;
             m.Koutuhi0 = 12000;
             m.Kekkin = 10000;
             Att(s, KintaiIndex::AbsenceDays) = 1;
             m.Kenkou = 1;
             m.KenhoRyo = 12000;
             m.NenHoken = 1;
             m.KoseiRyo = 22000;
             m.NenKikin = 1;
             m.Kakekin = 3000;
             m.Kaigo = 1;
             m.KaigoRyo = 2000;
             m.Koyou = 1;
         },
         {{Ded, K::HealthInsurance, 12000},
          {Ded, K::Pension, 22000},
          {Ded, K::PensionFund, 3000},
          {Ded, K::EmploymentInsurance, 1512},
          {Ded, K::CareInsurance, 2000},
          {Ded, K::SocialInsuranceTotal, 40512},
          {Ded, K::AfterSocialInsurance, 240000 - 40512},
          {Ded, K::DeductionTotal, 40512},
          {Ded, K::SocialInsuranceBase, 252000}}},
        {"premiums of insurances the employee is not in are 0",
         1,
         [](auto&, TMemberRecord& m, TPayrollState&) {
             // Premium amounts in the register are charged only when the matching flags (Kenkou,
             // NenHoken, NenKikin, Kaigo, Koyou) are set; none is set here.
             m.Chingin1 = 250000;
             m.KenhoRyo = 12000;
             m.KoseiRyo = 22000;
             m.Kakekin = 3000;
             m.KaigoRyo = 2000;
         },
         {{Ded, K::HealthInsurance, 0},
          {Ded, K::Pension, 0},
          {Ded, K::PensionFund, 0},
          {Ded, K::EmploymentInsurance, 0},
          {Ded, K::CareInsurance, 0},
          {Ded, K::SocialInsuranceTotal, 0}}},
        {"employment insurance: half a yen rounds down",
         1,
         [](auto&, TMemberRecord& m, TPayrollState& s) {
             // 100,100 × 0.5 % = 500.5 rounds down to 500; 100,102 gives 500.51, which rounds up
             // to 501.
             m.Chingin1 = 100100;
             m.Koyou = 1;
             s.PeriodHeader.EmploymentRate = 0.5;
         },
         {{Ded, K::EmploymentInsurance, 500}}},
        {"employment insurance: 0.51 yen rounds up",
         1,
         [](auto&, TMemberRecord& m, TPayrollState& s) {
             m.Chingin1 = 100102;
             m.Koyou = 1;
             s.PeriodHeader.EmploymentRate = 0.5;
         },
         {{Ded, K::EmploymentInsurance, 501}}},
        {"resident tax of June",
         1,
         [](auto&, TMemberRecord& m, TPayrollState& s) {
             // June deducts Juumin6 and the other months deduct Juumin. The resident tax counts in
             // the deduction total but not in the social-insurance total.
             s.SessionInfo.Period = 6;
             m.Juumin6 = 15000;
             m.Juumin = 12000;
         },
         {{Ded, K::ResidentTax, 15000}, {Ded, K::SocialInsuranceTotal, 0}, {Ded, K::DeductionTotal, 15000}}},
        {"resident tax of the other months",
         1,
         [](auto&, TMemberRecord& m, TPayrollState& s) {
             s.SessionInfo.Period = 7;
             m.Juumin6 = 15000;
             m.Juumin = 12000;
         },
         {{Ded, K::ResidentTax, 12000}, {Ded, K::DeductionTotal, 12000}}},
        {"fixed and variable deductions by their premium-total and base flags",
         1,
         [](auto&, TMemberRecord& m, TPayrollState& s) {
             // Kazei[7] and Kazei[10] put FixedDeduction1 and VariableDeduction1 into the
             // social-insurance total (10,000 + 4,000), so 186,000 remains after social insurance.
             // Syaho[7] takes the 10,000 off the base, and all four deductions make up the
             // deduction total of 20,000.
             m.Chingin1 = 200000;
             m.Koujo1 = 10000;
             m.Koujo2 = 5000;
             s.KoujoTable[1].Amount[K::VariableDeduction1] = 4000;
             s.KoujoTable[1].Amount[K::VariableDeduction1 + 1] = 1000;
             s.OptionRecord.Kazei[7] = true; // 社宅費 lowers the taxable amount
             s.OptionRecord.Syaho[7] = true; // and the social-insurance base
             s.OptionRecord.Kazei[10] = true;
         },
         {{Ded, K::FixedDeduction1, 10000},
          {Ded, K::FixedDeduction1 + 1, 5000},
          {Ded, K::VariableDeduction1, 4000},
          {Ded, K::VariableDeduction1 + 1, 1000},
          {Ded, K::SocialInsuranceTotal, 14000},
          {Ded, K::AfterSocialInsurance, 186000},
          {Ded, K::SocialInsuranceBase, 190000},
          {Ded, K::DeductionTotal, 20000}}},
        {"the other amounts count in no total",
         1,
         [](auto&, TMemberRecord& m, TPayrollState& s) {
             m.Chingin1 = 1000;
             // SetOtherAmount writes item 0 of both other-amount rows, and no total picks them up.
             SetOtherAmount(s.SikyuTable[1], s.KoujoTable[1], 0, 500);
         },
         {{Pay, S::Other1, 500},
          {Ded, K::Other1, 500},
          {Pay, S::PaymentTotal, 1000},
          {Ded, K::DeductionTotal, 0}}},
        {"family allowance not in the hourly layout is 0 and its flag stays",
         3,
         [](CalculationState& c, TMemberRecord& m, TPayrollState& s) {
             // SetUsed with a pay form takes the item out of that form's layout only. The register
             // amount and a stored manual amount both give way to 0.
             c.SetUsed(QStringLiteral("家族手当"), 3, false);
             m.Family = 10000;
             s.SikyuTable[1].Amount[S::FamilyAllowance] = 999;
             s.SikyuTable[1].ManualFlagOfAmount(S::FamilyAllowance) = 1;
         },
         {{Pay, S::FamilyAllowance, 0}, {Pay, S::PaymentTotal, 0}}},
        {"a variable allowance not in the layout keeps its value and counts nowhere",
         1,
         [](CalculationState& c, TMemberRecord&, TPayrollState& s) {
             // A variable allowance outside the layout keeps its stored value but is not summed.
             c.SetUsed(QStringLiteral("報奨金"), 1, false);
             s.SikyuTable[1].Amount[S::VariableAllowance1] = 3000;
         },
         {{Pay, S::VariableAllowance1, 3000}, {Pay, S::TaxableTotal, 0}, {Pay, S::PaymentTotal, 0}}},
        {"a premium not in the layout is 0",
         1,
         [](CalculationState& c, TMemberRecord& m, TPayrollState&) {
             // Health insurance outside the layout is 0 even with Kenkou set.
             c.SetUsed(QStringLiteral("健康保険料"), 1, false);
             m.Kenkou = 1;
             m.KenhoRyo = 12000;
         },
         {{Ded, K::HealthInsurance, 0}, {Ded, K::SocialInsuranceTotal, 0}}},
        {"manual overrides kept and counted",
         1,
         [](auto&, TMemberRecord& m, TPayrollState& s) {
             m.Chingin1 = 200000;
             m.Kekkin = 10000;
             Att(s, KintaiIndex::AbsenceDays) = 2;
             m.Kenkou = 1;
             m.KenhoRyo = 12000;
             m.NenHoken = 1;
             m.KoseiRyo = 22000;
             TSikyuRecord& sik = s.SikyuTable[1];
             // Manual flags keep typed amounts through the calculation, and the totals use them:
             // 123,456 − 5,000 = 118,456, and 9,999 + 22,000 = 31,999.
             sik.Amount[S::BasicPay] = 123456;
             sik.ManualFlagOfAmount(S::BasicPay) = 1;
             sik.Amount[S::AbsenceReduction] = -5000;
             sik.ManualFlagOfAmount(S::AbsenceReduction) = 1;
             s.KoujoTable[1].Amount[K::HealthInsurance] = 9999;
             s.KoujoTable[1].ManualFlagOfAmount(K::HealthInsurance) = 1;
         },
         {{Pay, S::BasicPay, 123456},
          {Pay, S::AbsenceReduction, -5000},
          {Pay, S::TaxableTotal, 118456},
          {Ded, K::HealthInsurance, 9999},
          {Ded, K::Pension, 22000},
          {Ded, K::SocialInsuranceTotal, 31999},
          {Ded, K::AfterSocialInsurance, 118456 - 31999}}},
    };
    for (const SalaryCase& c : cases) {
        Run(c);
    }
}

// Stale totals are never carried into a new calculation.
TEST_F(SalaryCalculationTest, RecalculationStartsFromZero) {
    // Two runs on the same input must give byte-identical records, so nothing the first run wrote
    // feeds the second.
    TMemberRecord& m = calc.AddMember(1, 1);
    m.Chingin1 = 200000;
    m.Koujo1 = 1000;
    CalculateSalary(s(), 1);
    const TSikyuRecord first = s().SikyuTable[1];
    const TKoujoRecord firstK = s().KoujoTable[1];
    CalculateSalary(s(), 1);
    EXPECT_EQ(std::memcmp(&first, &s().SikyuTable[1], sizeof first), 0);
    EXPECT_EQ(std::memcmp(&firstK, &s().KoujoTable[1], sizeof firstK), 0);
}

TEST_F(SalaryCalculationTest, EmployeeOnLeaveOrRetiredIsZeroed) {
    // Syugyo 1 and 2 both clear every payment and deduction amount and manual flag, typed ones
    // included, yet the 20 work days of attendance stay.
    for (uint8_t status : {uint8_t(1), uint8_t(2)}) {
        TMemberRecord& m = calc.AddMember(1, 1);
        m.Chingin1 = 200000;
        m.Syugyo = status;
        s().KintaiTable[1].Value[KintaiIndex::WorkDays] = 20;
        for (int i = 0; i < 22; ++i) {
            s().SikyuTable[1].Amount[i] = 100;
        }
        s().SikyuTable[1].ManualFlag(1) = 1;
        s().KoujoTable[1].Amount[K::IncomeTax] = 100;
        s().KoujoTable[1].ManualFlagOfAmount(K::IncomeTax) = 1;

        CalculateSalary(s(), 1);
        const TSikyuRecord zeroS{};
        const TKoujoRecord zeroK{};
        EXPECT_EQ(std::memcmp(&s().SikyuTable[1], &zeroS, sizeof zeroS), 0) << int(status);
        EXPECT_EQ(std::memcmp(&s().KoujoTable[1], &zeroK, sizeof zeroK), 0) << int(status);
        EXPECT_EQ(s().KintaiTable[1].Value[KintaiIndex::WorkDays], 20) << int(status);
    }
}

TEST_F(SalaryCalculationTest, UncalculatedYearLeavesThePeriodUntouched) {
    // The fixed clock and the era year 平成24 make this a year CalculateSalary does not calculate,
    // so even the leave status on slot 1 zeroes nothing. The reset runs afterward so the fixed
    // time stays out of later tests.
    Clock::SetFixed(QDateTime(QDate(2026, 1, 10), QTime(9, 0)));
    s().SessionInfo.EraName = QStringLiteral("平成");
    s().SessionInfo.EraYear = 24;
    TMemberRecord& m = calc.AddMember(1, 1);
    m.Chingin1 = 200000;
    m.Syugyo = 1; // not even the zeroing of an employee on leave
    s().SikyuTable[1].Amount[S::BasicPay] = 7;
    s().KoujoTable[1].Amount[K::IncomeTax] = 8;
    CalculateSalary(s(), 1);
    Clock::Reset();
    EXPECT_EQ(s().SikyuTable[1].Amount[S::BasicPay], 7);
    EXPECT_EQ(s().KoujoTable[1].Amount[K::IncomeTax], 8);
}

TEST_F(SalaryCalculationTest, OverflowingSumThrows) {
    TMemberRecord& m = calc.AddMember(1, 1);
    // INT32_MAX plus a 1-yen position allowance does not fit in 32 bits, so the sum throws
    // OverflowError.
    m.Chingin1 = INT32_MAX;
    m.Yakuin = 1;
    EXPECT_THROW(CalculateSalary(s(), 1), OverflowError);
}

// The income tax from the monthly table of 令和8 by the amount after social insurance, the tax column and
// the dependants.
class SalaryTaxTest : public SalaryCalculationTest {
protected:
    // 330,000 minus a 30,000 health premium leaves 300,000 after social insurance, the row all tax
    // cases look up.
    SalaryTaxTest() {
        calc.SetUsed(QStringLiteral("所得税"), true);
        TMemberRecord& m = calc.AddMember(1, 1);
        m.Chingin1 = 330000;
        m.Kenkou = 1;
        m.KenhoRyo = 30000; // after social insurance 300,000
    }
    TMemberRecord& m() { return s().MemberTable[1]; }
    TKoujoRecord& k() { return s().KoujoTable[1]; }
};

TEST_F(SalaryTaxTest, TaxFromTheMonthlyTable) {
    struct Case {
        int32_t column;
        int32_t dependants;
        int32_t tax;
    };
    // The published row from 299,000 to 302,000 yen.
    for (const Case& c : {Case{0, 0, 7930}, Case{0, 2, 4700}, Case{1, 0, 53600}}) {
        // Zeigaku picks the tax column and Sinzoku the dependants. The same 300,000 gives 7,930,
        // or 4,700 with two dependants, or 53,600 in column 1.
        m().Zeigaku = c.column;
        m().Sinzoku = c.dependants;
        CalculateSalary(s(), 1);
        EXPECT_EQ(k().Amount[K::AfterSocialInsurance], 300000);
        EXPECT_EQ(k().Amount[K::IncomeTax], c.tax) << c.column << '/' << c.dependants;
        EXPECT_EQ(k().Amount[K::DeductionTotal], 30000 + c.tax);
    }
}

TEST_F(SalaryTaxTest, FixedDeductionCountedWithThePremiumsLowersTheTax) {
    // Flag 7 counts the 3,000 with the premiums, so the look-up uses 297,000 and the tax falls to
    // 7,820.
    m().Koujo1 = 3000; // after social insurance 297,000
    s().OptionRecord.Kazei[7] = true;
    CalculateSalary(s(), 1);
    EXPECT_EQ(k().Amount[K::AfterSocialInsurance], 297000);
    EXPECT_EQ(k().Amount[K::IncomeTax], 7820);
}

TEST_F(SalaryTaxTest, TypedTaxIsKeptAndCounted) {
    // A typed tax replaces the look-up and still counts: 30,000 + 5,000.
    k().Amount[K::IncomeTax] = 5000;
    k().ManualFlagOfAmount(K::IncomeTax) = 1;
    CalculateSalary(s(), 1);
    EXPECT_EQ(k().Amount[K::IncomeTax], 5000);
    EXPECT_EQ(k().Amount[K::DeductionTotal], 35000);
}

TEST_F(SalaryTaxTest, TaxNotInTheLayoutIsZero) {
    // Outside the layout the tax is 0 while its manual flag stays 1, so only the premium is left
    // in the total.
    calc.SetUsed(QStringLiteral("所得税"), 1, false);
    k().Amount[K::IncomeTax] = 5000;
    k().ManualFlagOfAmount(K::IncomeTax) = 1;
    CalculateSalary(s(), 1);
    EXPECT_EQ(k().Amount[K::IncomeTax], 0);
    EXPECT_EQ(k().ManualFlagOfAmount(K::IncomeTax), 1);
    EXPECT_EQ(k().Amount[K::DeductionTotal], 30000);
}

TEST(ItemInUse, FindsItemsOfThePayFormLayoutByTheirLabel) {
    CalculationState calc(5);
    TPayrollState& s = calc.State();
    calc.SetUsed(QStringLiteral("資格手当"), 2, false);
    EXPECT_TRUE(IsSikyuItemInUse(s, QStringLiteral("資格手当"), 1));
    EXPECT_FALSE(IsSikyuItemInUse(s, QStringLiteral("資格手当"), 2));
    // The placeholder is not the label once the user has named the item.
    EXPECT_FALSE(IsSikyuItemInUse(s, QStringLiteral("固定手当１"), 1));
    // The label test asks by pay form; 社宅費 is in the hourly layout.
    EXPECT_TRUE(IsKoujoItemInUse(s, QStringLiteral("社宅費"), 3));
    // Empty rows are no item.
    EXPECT_FALSE(IsKoujoItemInUse(s, QString(), 1));
    // Pay forms run from 1 to 3: form 4 here and form 0 for TLayoutLabels throw std::out_of_range.
    EXPECT_THROW(IsSikyuItemInUse(s, QStringLiteral("基本給"), 4), std::out_of_range);
}

// Which items each pay form's layouts hold is decided once per calculation: the user's items by the
// names the user gave them (the placeholder no longer counts), an item without a name in none.
TEST(ItemInUse, TheLayoutsOfEachPayFormAreDecidedByLabelOnce) {
    CalculationState calc(5);
    TPayrollState& s = calc.State();
    calc.SetUsed(QStringLiteral("資格手当"), 2, false);
    calc.SetUsed(QStringLiteral("所得税"), 3, false);
    s.OptionRecord.VarKoujo3.clear();
    // Each TLayoutLabels resolves one form's items when it is built, and Sikyu and Koujo then
    // answer by item. The cleared VarKoujo3 name leaves VariableDeduction3 in no layout.
    const TLayoutLabels monthly(s, 1), daily(s, 2), hourly(s, 3);
    EXPECT_TRUE(monthly.Sikyu(TPayItem::FixedAllowance1)) << "資格手当";
    EXPECT_FALSE(daily.Sikyu(TPayItem::FixedAllowance1));
    EXPECT_TRUE(hourly.Sikyu(TPayItem::BasicPay));
    EXPECT_FALSE(monthly.Sikyu(TPayItem::Bonus)) << "a salary layout holds no bonus";
    EXPECT_TRUE(monthly.Koujo(TDeductionItem::FixedDeduction1)) << "社宅費";
    EXPECT_TRUE(daily.Koujo(TDeductionItem::IncomeTax));
    EXPECT_FALSE(hourly.Koujo(TDeductionItem::IncomeTax));
    EXPECT_FALSE(monthly.Koujo(TDeductionItem::VariableDeduction3)) << "no name, no item";
    EXPECT_THROW(TLayoutLabels(s, 0), std::out_of_range);
}

} // namespace

} // namespace payroll
