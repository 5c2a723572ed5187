/*
 * Runs CollectAndCalculateAll end to end on a CalculationState, a TGridText and a
 * TRecordingReporter. Column 0 of the grid holds item labels, and each further column holds one
 * employee. The reporter records every message and answers it from a queue filled before the call.
 * The salary fixture checks what lands in each slot's attendance, payment and deduction tables
 * after a pass. The bonus fixture also saves a period-6 year file, so the bonus pass has
 * previous-month salary to compare with.
 */
#include "payroll/CalculationFixture.h"
#include "payroll/calc/GridItems.h"
#include "payroll/calc/ItemLabels.h"
#include "platform/CheckedMath.h"
#include "support/QStringPrinter.h"
#include "support/RecordingReporter.h"

#include <QFile>
#include <gtest/gtest.h>

#include <climits>

namespace payroll {

namespace {

namespace S = SikyuIndex;
namespace K = KoujoIndex;

TEST(MemberSlotOfColumn, CountsTheSlotsInService) {
    CalculationState calc(5);
    TPayrollState& s = calc.State();
    // Slots 1 and 3 keep Syugyo 0 and get columns. Slot 2 (Syugyo 1) and slot 4 (Syugyo 2) get
    // none, and because slot 4 is occupied the run of free slots starts at 5.
    calc.AddMember(1, 1);
    calc.AddMember(2, 1).Syugyo = 1;
    calc.AddMember(3, 2);
    calc.AddMember(4, 3).Syugyo = 2;
    // Columns 1 and 2 show slots 1 and 3; behind them come the free slots 5..80, then nothing.
    const std::pair<int, int> cases[] = {{1, 1}, {2, 3}, {3, 5}, {78, 80}, {79, 81}, {0, 81}};
    // From column 3 on, column n maps to slot n + 2, so column 78 is slot 80. Column 79 runs past
    // it to 81, the same value that column 0 yields.
    for (const auto& [column, slot] : cases) {
        EXPECT_EQ(MemberSlotOfColumn(s, column), slot) << column;
    }
}

TEST(IsGridItem, VariableItemsOfThePayFormsLayout) {
    CalculationState calc(5);
    TPayrollState& s = calc.State();
    // Turning 報奨金 off for pay form 2 is what splits its two cases: it is still a grid item for
    // form 1 but not for form 2.
    calc.SetUsed(QStringLiteral("報奨金"), 2, false);
    struct Case {
        int payForm;
        const char16_t* label;
        bool expected;
    };
    const Case cases[] = {
        {1, u"報奨金", true},     {2, u"報奨金", false},   {3, u"旅行積立", true},    {1, u"立替金", true},
        {1, u"基本給", false},    {1, u"資格手当", false}, {1, u"変動手当１", false}, {1, u"出勤日数", false},
        {2, u"変動手当２", true}, // the user kept the placeholder's text as the name
    };
    for (const Case& c : cases) {
        const QString label = QString::fromUtf16(c.label);
        EXPECT_EQ(IsGridItem(s, c.payForm, label), c.expected) << c.payForm << ' ' << label.toStdString();
        // TGridItemLabels, built from the same state, must give the same answer as IsGridItem in
        // every case.
        EXPECT_EQ(TGridItemLabels(s).Contains(c.payForm, label), c.expected) << label.toStdString();
    }
}

// May of 令和8: slot 1 daily paid, slot 2 on leave, slot 3 monthly paid; slot 4 is free but holds left-over
// values.
class CollectSalaryTest : public testing::Test {
protected:
    // calc(5) opens period 5, and grid(4) sizes the grid for rows 0 to 3, of which only rows 1 to
    // 3 get labels.
    CollectSalaryTest() : calc(5), grid(4) {
        TMemberRecord& daily = calc.AddMember(1, 2);
        daily.Chingin1 = 8000;
        calc.AddMember(2, 1).Syugyo = 1;
        TMemberRecord& monthly = calc.AddMember(3, 1);
        monthly.Chingin1 = 250000;
        // Stale payments in free slot 4 and on-leave slot 2, plus slot 2's 3 work days, show what
        // the pass clears and what it keeps.
        s().SikyuTable[4].Amount[S::BasicPay] = 5;
        s().SikyuTable[2].Amount[S::BasicPay] = 5;
        s().KintaiTable[2].Value[KintaiIndex::WorkDays] = 3;
        // The period's 21 scheduled days are what the monthly slot's attendance must show after
        // the pass.
        s().PeriodHeader.ScheduledDays = 21;

        // Column 1 belongs to slot 1 and column 2 to slot 3, since slot 2 is on leave and gets no
        // column.
        Row(1, u"出勤日数", u" 20.00", u" 21.00");
        Row(2, u"報奨金", u"  1,000", u"  2,500");
        Row(3, u"旅行積立", u"    300", u"    400");
    }
    TPayrollState& s() { return calc.State(); }
    void Row(int row, const char16_t* label, const char16_t* col1, const char16_t* col2) {
        grid.Cell(0, row) = QString::fromUtf16(label);
        grid.Cell(1, row) = QString::fromUtf16(col1);
        grid.Cell(2, row) = QString::fromUtf16(col2);
    }

    CalculationState calc;
    TGridText grid;
    TRecordingReporter reporter;
};

TEST_F(CollectSalaryTest, EveryColumnCollectedAndCalculated) {
    // The pending edit of the current cell is finished before anything is collected.
    bool finished = false;
    // The third argument runs before any column is read. It rewrites slot 1's days from 20 to 22,
    // so only a pass that calls it first yields 22 work days and 176,000 below.
    ASSERT_TRUE(CollectAndCalculateAll(
        s(), grid,
        [&] {
            grid.Cell(1, 1) = QStringLiteral(" 22.00");
            finished = true;
        },
        reporter));
    EXPECT_TRUE(finished);
    EXPECT_EQ(s().KintaiTable[1].Value[KintaiIndex::WorkDays], 22);
    // Daily pay times days gives 8,000 × 22 = 176,000. Adding 報奨金's 1,000 gives the taxable total
    // of 177,000, and 旅行積立's 300 becomes VariableDeduction1.
    EXPECT_EQ(s().SikyuTable[1].Amount[S::BasicPay], 176000);
    EXPECT_EQ(s().SikyuTable[1].Amount[S::TaxableTotal], 177000);
    EXPECT_EQ(s().KoujoTable[1].Amount[K::VariableDeduction1], 300);
    // Monthly pay does not depend on days: 250,000 plus the 2,500 from column 2 makes 252,500.
    EXPECT_EQ(s().SikyuTable[3].Amount[S::BasicPay], 250000);
    EXPECT_EQ(s().SikyuTable[3].Amount[S::PaymentTotal], 252500);
    EXPECT_EQ(s().KintaiTable[3].Value[KintaiIndex::ScheduledDays], 21);
    // On leave: zero payments, attendance kept; the free slot: all zero.
    EXPECT_EQ(s().SikyuTable[2].Amount[S::BasicPay], 0);
    EXPECT_EQ(s().KintaiTable[2].Value[KintaiIndex::WorkDays], 3);
    EXPECT_EQ(s().SikyuTable[4].Amount[S::BasicPay], 0);
}

TEST_F(CollectSalaryTest, OverflowIsShownAndAbandonsTheRest) {
    // INT32_MAX as the daily rate times 22 days cannot fit, so slot 1's calculation overflows.
    s().MemberTable[1].Chingin1 = INT32_MAX;
    // One Ok is queued for the overflow message, which must be the only one shown.
    reporter.QueueAnswer(mrOk);
    EXPECT_FALSE(CollectAndCalculateAll(s(), grid, {}, reporter));
    EXPECT_EQ(reporter.ShownTexts(), QStringList{OverflowError::Message()});
    EXPECT_EQ(s().SikyuTable[3].Amount[S::BasicPay], 0); // never reached
}

TEST_F(CollectSalaryTest, PayFormOutsideItsRangeIsShown) {
    // Pay form 0 lies outside the accepted range, which gives a single Error message and a false
    // result.
    s().MemberTable[1].Keitai = 0;
    reporter.QueueAnswer(mrOk);
    EXPECT_FALSE(CollectAndCalculateAll(s(), grid, {}, reporter));
    EXPECT_EQ(reporter.Shown().size(), 1u);
    EXPECT_EQ(reporter.Shown()[0].kind, MsgKind::Error);
}

// The summer bonus: slots 1 and 2 had no salary in June, slot 3 had, slot 4 is retired.
class CollectBonusTest : public testing::Test {
protected:
    // Period 13 is given bonus date 10 July. Slots 1 to 3 are in service on pay form 1, and slot 4
    // has Syugyo 2.
    CollectBonusTest() : calc(13), year(calc.YearFile()), grid(2) {
        s().YearHeader.BonusMonth(13) = 7;
        s().YearHeader.BonusDay(13) = 10;
        for (int slot = 1; slot <= 3; ++slot) {
            calc.AddMember(slot, 1);
        }
        calc.AddMember(4, 1).Syugyo = 2;
        // The year file holds only slot 3's stamp, with 300,000 after social insurance saved as
        // period 6. Slots 1 and 2 therefore have no June salary.
        year.AddMember(1, CalculationState::StampOf(3));
        year.Block().KoujoTable[1].Amount[K::AfterSocialInsurance] = 300000;
        year.Save(6);
        // Each of the three in-service columns gets a 500,000 bonus.
        grid.Cell(0, 1) = QStringLiteral("賞与");
        for (int col = 1; col <= 3; ++col) {
            grid.Cell(col, 1) = QStringLiteral("500,000");
        }
    }
    TPayrollState& s() { return calc.State(); }
    // True when the deduction record's manual flag for income tax is set.
    bool TaxFlag(int slot) { return s().KoujoTable[slot].ManualFlagOfAmount(K::IncomeTax) != 0; }

    CalculationState calc;
    YearFileBuilder year;
    TGridText grid;
    TRecordingReporter reporter;
};

TEST_F(CollectBonusTest, YesSwitchesTheEmployeesWithoutTaxToManualTax) {
    // Yes answers the Warning, and Ok answers the Information message that follows it.
    reporter.QueueAnswer(mrYes);
    reporter.QueueAnswer(mrOk);
    ASSERT_TRUE(CollectAndCalculateAll(s(), grid, {}, reporter));
    const QStringList expected = {
        QStringLiteral("下記の何らかの例外に該当する為、所得税が自動計算されません。\n"
                       "ユーザーによる所得税の計算と入力が必要です。\n"
                       "　１．前月中に給与の支払いが無い。\n"
                       "　２．今回支給の｢社保控除後計｣の金額が、前月中の給与等の金額\n"
                       "　　　(社会保険控除後)の10倍を超えている。\n"
                       "\n"
                       "該当する社員の所得税を手入力モードに変更しますか？"),
        QStringLiteral("該当社員の所得税計算を手入力モードに変更しました。\n"
                       "詳細入力画面にて該当社員の確認と入力を行って下さい。"),
    };
    EXPECT_EQ(reporter.ShownTexts(), expected);
    EXPECT_EQ(reporter.Shown()[0].kind, MsgKind::Warning);
    EXPECT_EQ(reporter.Shown()[0].buttons, mbYesNo);
    EXPECT_EQ(reporter.Shown()[1].kind, MsgKind::Information);
    // Only the two slots without June salary switch to manual tax. Retired slot 4 is left
    // unflagged yet is still marked as computed.
    EXPECT_TRUE(TaxFlag(1));
    EXPECT_TRUE(TaxFlag(2));
    EXPECT_FALSE(TaxFlag(3));
    EXPECT_FALSE(TaxFlag(4));
    // Slot 1's tax stays 0 for the user to type, while slot 3's is calculated.
    EXPECT_EQ(s().KoujoTable[1].Amount[K::IncomeTax], 0);
    EXPECT_EQ(s().KoujoTable[3].Amount[K::IncomeTax], 40840);
    EXPECT_TRUE(s().BonusTaxComputed[4]);

    // Now their tax is theirs to type: nothing is asked any more.
    reporter.ClearShown();
    // With both flags now set, a second pass shows nothing.
    ASSERT_TRUE(CollectAndCalculateAll(s(), grid, {}, reporter));
    EXPECT_TRUE(reporter.ShownTexts().isEmpty());
}

TEST_F(CollectBonusTest, NoLeavesTheTaxAtZeroAndAsksAgain) {
    // No leaves the flags clear, so slot 1 stays uncomputed while slot 3 is computed.
    reporter.QueueAnswer(mrNo);
    ASSERT_TRUE(CollectAndCalculateAll(s(), grid, {}, reporter));
    EXPECT_EQ(reporter.ShownTexts().size(), 1);
    EXPECT_FALSE(TaxFlag(1));
    EXPECT_FALSE(TaxFlag(2));
    EXPECT_FALSE(s().BonusTaxComputed[1]);
    EXPECT_TRUE(s().BonusTaxComputed[3]);

    // The same question comes back on the next pass, so the list of shown messages, never cleared,
    // grows to two.
    reporter.QueueAnswer(mrNo);
    ASSERT_TRUE(CollectAndCalculateAll(s(), grid, {}, reporter));
    EXPECT_EQ(reporter.ShownTexts().size(), 2);
}

TEST_F(CollectBonusTest, UnreadableYearFileIsShown) {
    // Cutting the year file to 100 bytes makes it unreadable. The pass then shows one message and
    // returns false.
    ASSERT_TRUE(QFile::resize(calc.YearFile(), 100));
    reporter.QueueAnswer(mrOk);
    EXPECT_FALSE(CollectAndCalculateAll(s(), grid, {}, reporter));
    ASSERT_EQ(reporter.ShownTexts().size(), 1);
    EXPECT_TRUE(reporter.ShownTexts()[0].startsWith(QStringLiteral("給与データファイルを読み込めません。")));
}

} // namespace

} // namespace payroll
