#include "payroll/calc/PeriodLookup.h"
#include "payroll/CalculationFixture.h"
#include "payroll/calc/ItemLabels.h"
#include "platform/IoError.h"

#include <QFile>
#include <gtest/gtest.h>

namespace payroll {

namespace {

// July of 令和8 is open; the employee of slot 1 is looked up in other months, where he sits in another
// slot.
class PeriodLookupTest : public testing::Test {
protected:
    PeriodLookupTest() : calc(7), year(calc.YearFile()) {
        calc.AddMember(1, 1);
        stamp = s().MemberTable[1].Stamp;
    }
    TPayrollState& s() { return calc.State(); }

    // The employee in slot 3 of a month, behind another employee whose stamp begins like his.
    void SaveMonth(YearFileBuilder& file, int period, int32_t income, double balance) {
        file.AddMember(1, CalculationState::StampOf(1) + u'0');
        file.Block().KoujoTable[1].Amount[KoujoIndex::AfterSocialInsurance] = 999;
        file.AddMember(3, CalculationState::StampOf(1));
        file.Block().KoujoTable[3].Amount[KoujoIndex::AfterSocialInsurance] = income;
        file.Block().KintaiTable[3].Value[KintaiIndex::PaidLeaveBalance] = balance;
        file.Save(period);
    }

    CalculationState calc;
    YearFileBuilder year;
    TMemberStamp stamp{};
};

TEST_F(PeriodLookupTest, PreviousMonthIncomeFindsTheEmployeeByStamp) {
    SaveMonth(year, 6, 280000, 12.5);
    EXPECT_EQ(TOtherPeriods(s()).PreviousMonthIncome(6, stamp), 280000);
    // A month never saved is all zero; another employee gives nothing.
    EXPECT_EQ(TOtherPeriods(s()).PreviousMonthIncome(5, stamp), 0);
    EXPECT_EQ(TOtherPeriods(s()).PreviousMonthIncome(6, s().MemberTable[2].Stamp), 0);
}

TEST_F(PeriodLookupTest, MonthZeroIsDecemberOfThePreviousYearsFile) {
    EXPECT_EQ(TOtherPeriods(s()).PreviousMonthIncome(0, stamp), 0); // no file
    YearFileBuilder previous(calc.PreviousYearFile());
    SaveMonth(previous, 12, 310000, 4);
    SaveMonth(year, 12, 1, 1);
    EXPECT_EQ(TOtherPeriods(s()).PreviousMonthIncome(0, stamp), 310000);
    EXPECT_EQ(PreviousPaidLeaveBalance(s(), 0, stamp), 4);
}

TEST_F(PeriodLookupTest, PaidLeaveBalance) {
    SaveMonth(year, 6, 280000, 12.5);
    EXPECT_EQ(PreviousPaidLeaveBalance(s(), 6, stamp), 12.5);
    EXPECT_EQ(PreviousPaidLeaveBalance(s(), 6, TMemberStamp{}), kNoPaidLeaveBalance);
    EXPECT_EQ(PreviousPaidLeaveBalance(s(), 6, s().MemberTable[2].Stamp), kNoPaidLeaveBalance);
    // January without the previous year's file.
    EXPECT_EQ(PreviousPaidLeaveBalance(s(), 0, stamp), kNoPaidLeaveBalance);
}

// One set of look-ups serves every employee of a calculation: each finds his own slot in each month.
TEST_F(PeriodLookupTest, OneLookupServesEveryEmployeeAndMonth) {
    SaveMonth(year, 6, 280000, 12.5);
    year.AddMember(2, CalculationState::StampOf(7));
    year.Block().KoujoTable[2].Amount[KoujoIndex::AfterSocialInsurance] = 150000;
    year.AddMember(5, CalculationState::StampOf(1));
    year.Block().KoujoTable[5].Amount[KoujoIndex::AfterSocialInsurance] = 260000;
    year.Save(5);
    TMemberStamp other{};
    other.Assign(CalculationState::StampOf(7));

    TOtherPeriods lookups(s());
    EXPECT_EQ(lookups.PreviousMonthIncome(6, stamp), 280000);
    EXPECT_EQ(lookups.PreviousMonthIncome(5, stamp), 260000);
    EXPECT_EQ(lookups.PreviousMonthIncome(6, other), 0);
    EXPECT_EQ(lookups.PreviousMonthIncome(5, other), 150000);
    EXPECT_EQ(lookups.PreviousPaidLeaveBalance(6, stamp), 12.5);
    EXPECT_EQ(lookups.PreviousMonthIncome(0, stamp), 0); // no previous year's file
}

TEST_F(PeriodLookupTest, ShortFileIsAReadError) {
    QFile file(calc.YearFile());
    ASSERT_TRUE(file.resize(kYearHeaderSize + 1000));
    EXPECT_THROW(TOtherPeriods(s()).PreviousMonthIncome(6, stamp), IoError);
}

// Bonuses that count toward the health-insurance cap of the fiscal year. Each scenario saves bonuses of
// the same employee in the open year's file and in the previous year's file, then asks for the health base
// of a bonus of 1,000,000 in the open period.
struct SavedBonus {
    bool previousYear;
    int period;
    int month;
    int day;
    int32_t taxable;
};

struct CapCase {
    const char* name;
    int period; // the open bonus period
    int month;
    int day;
    std::vector<SavedBonus> saved;
    int32_t expected;
};

int32_t HealthBaseOf(const CapCase& c) {
    CalculationState calc(c.period);
    TPayrollState& s = calc.State();
    calc.AddMember(1, 1);
    YearFileBuilder year(calc.YearFile());
    std::unique_ptr<YearFileBuilder> previous;
    for (const SavedBonus& b : c.saved) {
        if (b.previousYear && !previous) {
            previous = std::make_unique<YearFileBuilder>(calc.PreviousYearFile());
        }
        YearFileBuilder& file = b.previousYear ? *previous : year;
        file.Header().BonusMonth(b.period) = b.month;
        file.Header().BonusDay(b.period) = b.day;
        // Someone else in slot 1, the employee in slot 2.
        file.AddMember(1, QStringLiteral("250401_080000"));
        file.Block().SikyuTable[1].Amount[SikyuIndex::TaxableTotal] = 777777;
        file.AddMember(2, CalculationState::StampOf(1));
        file.Block().SikyuTable[2].Amount[SikyuIndex::TaxableTotal] = b.taxable;
        file.Save(b.period);
    }
    s.YearHeader = year.Header();
    s.YearHeader.BonusMonth(c.period) = c.month;
    s.YearHeader.BonusDay(c.period) = c.day;
    return TOtherPeriods(s).CapHealthBonusBase(1, 1000000);
}

TEST(CapHealthBonusBase, FiscalYearCap) {
    const CapCase cases[] = {
        {"no earlier bonus", 13, 7, 10, {}, 1000000},
        {"a July bonus after a June bonus of 5,000,000", 14, 7, 10, {{false, 13, 6, 30, 5000000}}, 730000},
        {"an earlier day of the same month counts", 14, 7, 10, {{false, 13, 7, 9, 5000000}}, 730000},
        {"a later bonus of the year does not count", 13, 7, 10, {{false, 14, 12, 10, 5000000}}, 1000000},
        {"earlier bonuses above the cap leave nothing", 14, 12, 10, {{false, 13, 7, 10, 6000000}}, 0},
        {"earlier bonuses of exactly the cap leave nothing", 14, 12, 10, {{false, 13, 7, 10, 5730000}}, 0},
        {"bonuses of January to March belong to the previous fiscal year",
         14,
         7,
         10,
         {{false, 13, 2, 1, 5000000}},
         1000000},
        {"a bonus whose month was never set counts as earlier",
         13,
         7,
         10,
         {{false, 14, 0, 0, 5000000}},
         730000},
        {"a March bonus: the previous year from April, and January of this year",
         15,
         3,
         15,
         {{true, 13, 7, 10, 3000000},
          {true, 14, 12, 10, 2000000},
          {true, 15, 2, 10, 9000000}, // the fiscal year before
          {false, 13, 1, 20, 500000},
          {false, 14, 7, 10, 9000000}}, // later in the year
         230000},
        {"a March bonus without the previous year's file", 15, 3, 15, {{false, 13, 1, 20, 500000}}, 1000000},
    };
    for (const CapCase& c : cases) {
        EXPECT_EQ(HealthBaseOf(c), c.expected) << c.name;
    }
}

// Two bonuses paid on the same day: only the one of the lower period counts as the earlier, so between
// them they are capped once, not twice.
TEST(CapHealthBonusBase, BonusesOfTheSameDayCountOnce) {
    const CapCase cases[] = {
        {"the lower period sees the higher as later", 13, 7, 10, {{false, 14, 7, 10, 5000000}}, 1000000},
        {"the higher period counts the lower", 14, 7, 10, {{false, 13, 7, 10, 5000000}}, 730000},
        {"also in March", 15, 3, 15, {{false, 14, 3, 15, 5000000}}, 730000},
        {"and the lower March bonus sees the higher as later",
         14,
         3,
         15,
         {{false, 15, 3, 15, 5000000}},
         1000000},
    };
    for (const CapCase& c : cases) {
        EXPECT_EQ(HealthBaseOf(c), c.expected) << c.name;
    }
}

} // namespace

} // namespace payroll
