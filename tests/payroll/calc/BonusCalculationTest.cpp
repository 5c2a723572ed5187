/*
 * Tests CalculateBonus, which fills one employee's deductions for a bonus period. Premiums come
 * from the period header's rates, income tax from the previous month's income after social
 * insurance read from saved year files, and then the totals. The fixture builds a period-13 state
 * with rates, a bonus date and member 1 enrolled in all four insurances. Each test then edits pay,
 * deductions or member flags. Saved months are written through YearFileBuilder before
 * CalculateBonus runs, because the tax and the yearly cap are read from them.
 */
#include "payroll/CalculationFixture.h"
#include "payroll/calc/ItemLabels.h"
#include "platform/CheckedMath.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace payroll {

namespace {

namespace S = SikyuIndex;
namespace K = KoujoIndex;

// The summer bonus of 令和8, paid on 10 July, for slot 1; the company's rates of a typical health
// insurance society.
class BonusCalculationTest : public testing::Test {
protected:
    // 4.98 plus 0.79 gives the combined health-and-care rate of 5.77 % that the care cases work
    // from.
    BonusCalculationTest() : calc(13), year(calc.YearFile()) {
        TPeriodHeader& h = s().PeriodHeader;
        h.HealthRate = 4.98;
        h.CareRate = 0.79;
        h.PensionRate = 9.15;
        h.FundRate = 0;
        h.EmploymentRate = 0.6;
        s().YearHeader.BonusMonth(13) = 7;
        s().YearHeader.BonusDay(13) = 10;
        // Member 1 joins health, care, pension and employment insurance; the cases that clear
        // these flags expect zero premiums.
        TMemberRecord& m = calc.AddMember(1, 1);
        m.Kenkou = 1;
        m.Kaigo = 1;
        m.NenHoken = 1;
        m.Koyou = 1;
    }
    TPayrollState& s() { return calc.State(); }
    TMemberRecord& m() { return s().MemberTable[1]; }
    int32_t& Pay(int i) { return s().SikyuTable[1].Amount[i]; }
    int32_t& Ded(int i) { return s().KoujoTable[1].Amount[i]; }

    // The employee's 社保控除後計 of June, the month before the bonus.
    void SaveJuneIncome(int32_t income) {
        year.AddMember(1, CalculationState::StampOf(1));
        year.Block().KoujoTable[1].Amount[K::AfterSocialInsurance] = income;
        // Saved as period 6, the month before the July bonus date, which the tax lookup reads.
        year.Save(6);
    }

    CalculationState calc;
    YearFileBuilder year;
};

struct PremiumCase {
    const char* name;
    std::function<void(TPayrollState&)> setup;
    int32_t health, care, pension, fund, employment;
};

TEST_F(BonusCalculationTest, PremiumsFromTheCompanyRatesOnTheStandardBonusAmount) {
    const PremiumCase cases[] = {
        {"standard amount in whole thousands",
         [](TPayrollState& s) {
             // 1,234,999 is cut to 1,234,000. That gives 4.98 % = 61,453, a combined 5.77 % =
             // 71,202 with care as the rest, and 9.091 % = 112,183. Employment insurance takes 0.6
             // % of the full 1,234,999, which is 7,410.
             s.SikyuTable[1].Amount[S::Bonus] = 1234999;
             s.PeriodHeader.PensionRate = 9.091;
         },
         61453, 71202 - 61453, 112183, 0, 7410},
        {"pension capped at 1,500,000 per bonus",
         [](TPayrollState& s) { s.SikyuTable[1].Amount[S::Bonus] = 2000000; }, 99600, 115400 - 99600, 137250,
         0, 12000},
        {"care premium as the combined premium less the health premium",
         [](TPayrollState& s) { s.SikyuTable[1].Amount[S::Bonus] = 500000; }, 24900, 3950, 45750, 0, 3000},
        {"care premium less a health premium typed by hand",
         [](TPayrollState& s) {
             s.SikyuTable[1].Amount[S::Bonus] = 500000;
             s.KoujoTable[1].Amount[K::HealthInsurance] = 20000;
             // The manual flag keeps the 20,000, so care is 5.77 % of 500,000, 28,850, less
             // 20,000: 8,850.
             s.KoujoTable[1].ManualFlagOfAmount(K::HealthInsurance) = 1;
         },
         20000, 8850, 45750, 0, 3000},
        {"executive pay in the bases but not in employment insurance",
         [](TPayrollState& s) {
             s.SikyuTable[1].Amount[S::Bonus] = 500000;
             // Health, care and pension use 800,000 (39,840, 46,160 combined, 73,200), but
             // employment insurance uses only the 500,000 bonus: 3,000.
             s.SikyuTable[1].Amount[S::ExecutivePay] = 300000;
         },
         39840, 46160 - 39840, 73200, 0, 3000},
        {"pension fund on the pension base",
         [](TPayrollState& s) {
             // Health uses the full 2,000,000 (99,600), while pension and the 2.5 % fund use the
             // capped 1,500,000: 137,250 and 37,500.
             s.SikyuTable[1].Amount[S::Bonus] = 2000000;
             s.PeriodHeader.FundRate = 2.5;
             s.MemberTable[1].NenKikin = 1;
         },
         99600, 115400 - 99600, 137250, 37500, 12000},
        {"a taxable fixed allowance counts in the standard amount",
         [](TPayrollState& s) {
             s.SikyuTable[1].Amount[S::Bonus] = 499500;
             // 499,500 plus Teate1's 500 gives the same 500,000 standard amount as the case
             // before.
             s.MemberTable[1].Teate1 = 500;
         },
         24900, 3950, 45750, 0, 3000},
        {"no premiums of insurances the employee is not in",
         [](TPayrollState& s) {
             s.SikyuTable[1].Amount[S::Bonus] = 500000;
             TMemberRecord& m = s.MemberTable[1];
             m.Kenkou = m.Kaigo = m.NenHoken = m.Koyou = 0;
         },
         0, 0, 0, 0, 0},
    };
    for (const PremiumCase& c : cases) {
        // A fresh state per case keeps each setup out of the next; only the fixture's headers and
        // member record are copied in.
        CalculationState fresh(13);
        TPayrollState& s = fresh.State();
        YearFileBuilder file(fresh.YearFile());
        s.PeriodHeader = calc.State().PeriodHeader;
        s.YearHeader = calc.State().YearHeader;
        s.MemberTable[1] = calc.State().MemberTable[1];
        c.setup(s);
        CalculateBonus(s, 1);
        const int32_t* k = s.KoujoTable[1].Amount;
        EXPECT_EQ(k[K::HealthInsurance], c.health) << c.name;
        EXPECT_EQ(k[K::CareInsurance], c.care) << c.name;
        EXPECT_EQ(k[K::Pension], c.pension) << c.name;
        EXPECT_EQ(k[K::PensionFund], c.fund) << c.name;
        EXPECT_EQ(k[K::EmploymentInsurance], c.employment) << c.name;
        const int32_t premiums = c.health + c.care + c.pension + c.fund + c.employment;
        EXPECT_EQ(k[K::SocialInsuranceTotal], premiums) << c.name;
        // The amount after social insurance is the taxable total less all five premiums.
        EXPECT_EQ(k[K::AfterSocialInsurance], s.SikyuTable[1].Amount[S::TaxableTotal] - premiums) << c.name;
    }
}

TEST_F(BonusCalculationTest, TotalsAndResidentTaxUntouched) {
    Pay(S::Bonus) = 500000;
    Pay(S::ExecutivePay) = 300000;
    Pay(S::VariableAllowance1) = 20000;
    // With Syaho[4] cleared, the base of 800,000 leaves out the 20,000 of VariableAllowance1,
    // which the totals still count.
    s().OptionRecord.Syaho[4] = false;
    Ded(K::ResidentTax) = 12000;
    m().Juumin = 15000;
    CalculateBonus(s(), 1);
    EXPECT_EQ(Pay(S::TaxableTotal), 820000);
    EXPECT_EQ(Pay(S::PaymentTotal), 820000);
    EXPECT_EQ(Ded(K::SocialInsuranceBase), 800000);
    // ResidentTax keeps the 12,000 in the record, not the member's 15,000.
    EXPECT_EQ(Ded(K::ResidentTax), 12000);
}

// Executive pay left in the record of a pay form whose layout no longer holds it counts nowhere, so it is
// not taken out of the employment-insurance base either.
TEST_F(BonusCalculationTest, ExecutivePayOutsideTheLayout) {
    calc.SetUsed(QStringLiteral("役員報酬"), 1, false);
    Pay(S::Bonus) = 500000;
    Pay(S::ExecutivePay) = 300000;
    CalculateBonus(s(), 1);
    EXPECT_EQ(Pay(S::ExecutivePay), 300000);
    EXPECT_EQ(Pay(S::TaxableTotal), 500000);
    EXPECT_EQ(Ded(K::EmploymentInsurance), 3000);
}

TEST_F(BonusCalculationTest, HealthAndCareAreZeroOnceTheYearsCapIsReached) {
    year.Header().BonusMonth(15) = 6;
    year.Header().BonusDay(15) = 1;
    year.AddMember(1, CalculationState::StampOf(1));
    // An earlier bonus of the same year, period 15 on 1 June, has already paid 6,000,000 taxable.
    // Health and care then stop, while pension still takes 9.15 % of 500,000.
    year.Block().SikyuTable[1].Amount[S::TaxableTotal] = 6000000;
    year.Save(15);
    s().YearHeader.BonusMonth(15) = 6;
    s().YearHeader.BonusDay(15) = 1;
    Pay(S::Bonus) = 500000;
    CalculateBonus(s(), 1);
    EXPECT_EQ(Ded(K::HealthInsurance), 0);
    EXPECT_EQ(Ded(K::CareInsurance), 0);
    EXPECT_EQ(Ded(K::Pension), 45750);
}

// The tax from the bonus table of 令和2 by the previous month's income after social insurance; no
// premiums here, so the bonus is its own amount after social insurance.
class BonusTaxTest : public BonusCalculationTest {
protected:
    BonusTaxTest() { m().Kenkou = m().Kaigo = m().NenHoken = m().Koyou = 0; }
};

TEST_F(BonusTaxTest, RateFromTheTableByThePreviousMonthsIncome) {
    struct Case {
        int32_t column, dependants, tax;
    };
    SaveJuneIncome(300000);
    Pay(S::Bonus) = 500000;
    // 甲 0 dependants: 8.168 % from 300,000; 甲 2 dependants: 4.084 %; 乙: 30.63 %.
    for (const Case& c : {Case{0, 0, 40840}, Case{0, 2, 20420}, Case{1, 0, 153150}}) {
        m().Zeigaku = c.column;
        m().Sinzoku = c.dependants;
        EXPECT_TRUE(CalculateBonus(s(), 1));
        EXPECT_EQ(Ded(K::IncomeTax), c.tax);
        EXPECT_EQ(Ded(K::DeductionTotal), c.tax);
    }
}

TEST_F(BonusTaxTest, TenTimesThePreviousMonthIsTheLimit) {
    SaveJuneIncome(100000);
    // Exactly ten times June's 100,000 is still taxed. One yen more makes CalculateBonus return
    // false and zero the tax and the total.
    Pay(S::Bonus) = 1000000;
    EXPECT_TRUE(CalculateBonus(s(), 1));
    EXPECT_EQ(Ded(K::IncomeTax), 40840); // 4.084 % from 79,000
    Pay(S::Bonus) = 1000001;
    EXPECT_FALSE(CalculateBonus(s(), 1));
    EXPECT_EQ(Ded(K::IncomeTax), 0);
    EXPECT_EQ(Ded(K::DeductionTotal), 0);
}

TEST_F(BonusTaxTest, NoSalaryInThePreviousMonth) {
    // No June file was saved, so the call returns false and the 999 already there is zeroed.
    Pay(S::Bonus) = 500000;
    Ded(K::IncomeTax) = 999;
    EXPECT_FALSE(CalculateBonus(s(), 1));
    EXPECT_EQ(Ded(K::IncomeTax), 0);

    // A tax typed by hand is kept and counted, and the calculation reports no exception.
    Ded(K::IncomeTax) = 12345;
    s().KoujoTable[1].ManualFlagOfAmount(K::IncomeTax) = 1;
    EXPECT_TRUE(CalculateBonus(s(), 1));
    EXPECT_EQ(Ded(K::IncomeTax), 12345);
    EXPECT_EQ(Ded(K::DeductionTotal), 12345);
}

TEST_F(BonusTaxTest, JanuaryBonusLooksAtDecemberOfThePreviousYear) {
    s().YearHeader.BonusMonth(13) = 1;
    // A January bonus reads period 12 of the previous year's file, giving the same 40,840 as the
    // July case.
    YearFileBuilder previous(calc.PreviousYearFile());
    previous.AddMember(1, CalculationState::StampOf(1));
    previous.Block().KoujoTable[1].Amount[K::AfterSocialInsurance] = 300000;
    previous.Save(12);
    Pay(S::Bonus) = 500000;
    EXPECT_TRUE(CalculateBonus(s(), 1));
    EXPECT_EQ(Ded(K::IncomeTax), 40840);
}

TEST_F(BonusTaxTest, TaxNotInTheLayout) {
    // Tax left out of the layout is cleared without counting as an error.
    calc.SetUsed(QStringLiteral("所得税"), false);
    Pay(S::Bonus) = 500000;
    Ded(K::IncomeTax) = 999;
    EXPECT_TRUE(CalculateBonus(s(), 1));
    EXPECT_EQ(Ded(K::IncomeTax), 0);
}

TEST_F(BonusCalculationTest, EmployeeOnLeaveIsZeroedAndCounts) {
    // Syugyo set to 1 zeroes the bonus and clears the manual tax flag, and the call still returns
    // true.
    m().Syugyo = 1;
    Pay(S::Bonus) = 500000;
    s().KoujoTable[1].ManualFlagOfAmount(K::IncomeTax) = 1;
    EXPECT_TRUE(CalculateBonus(s(), 1));
    EXPECT_EQ(Pay(S::Bonus), 0);
    EXPECT_EQ(s().KoujoTable[1].ManualFlagOfAmount(K::IncomeTax), 0);
}

TEST_F(BonusCalculationTest, NotABonusPeriod) {
    // Period 12 is not a bonus period, so CalculateBonus throws std::out_of_range.
    s().SessionInfo.Period = 12;
    EXPECT_THROW(CalculateBonus(s(), 1), std::out_of_range);
}

} // namespace

} // namespace payroll
