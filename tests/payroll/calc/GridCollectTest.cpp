/*
 * Checks how CollectSalaryColumn and CollectBonusColumn move one employee's grid column into that
 * slot's attendance, payment and deduction records, and how GridColumnOfSlot numbers the columns.
 * A TGridColumnSource bundles the grid, a TItemLabelTable built from user item names, a predicate
 * saying which labels are typed for each pay form, and the reporter. Each collect call is given a
 * slot and returns Collected, NotInService or FreeSlot. Before each test every record of slots 1
 * to 4 is filled with 777 or 7.0, so the expected values tell written, cleared and kept values
 * apart.
 */
#include "payroll/calc/GridCollect.h"
#include "support/RecordingReporter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>

namespace payroll {

namespace {

// User names replace four placeholders. 報奨金 takes VarTeate1 (payment index 12), 旅行積立 takes
// VarKoujo1 (deduction 12), 立替金 takes Sonota1 (payment 19 and deduction 17), and 研修日数 takes
// KintaiFre (attendance 15).
TUserItemNames Names() {
    TUserItemNames names;
    names.VarTeate1 = QStringLiteral("報奨金");
    names.VarKoujo1 = QStringLiteral("旅行積立");
    names.Sonota1 = QStringLiteral("立替金");
    names.KintaiFre = QStringLiteral("研修日数");
    return names;
}

void AddEmployee(TPayrollState& state, int slot, int keitai, uint8_t syugyo) {
    TMemberRecord& m = state.MemberTable[slot];
    // The stamp ends in the slot number padded to two digits, so each slot gets a distinct stamp.
    m.Stamp.Assign(Sjis(QStringLiteral("250101_0900%1").arg(slot, 2, 10, QChar(u'0'))));
    m.Keitai = keitai;
    m.Syugyo = syugyo;
}

// Values left in the records before a collection, so that what it keeps and what it clears show.
void FillStale(TPayrollState& state, int slot) {
    // 777 in 22 payment and 20 deduction amounts, and 7.0 in every attendance value, mark what a
    // collection left untouched.
    for (int i = 0; i < 22; ++i) {
        state.SikyuTable[slot].Amount[i] = 777;
    }
    for (int i = 0; i < 20; ++i) {
        state.KoujoTable[slot].Amount[i] = 777;
    }
    for (double& v : state.KintaiTable[slot].Value) {
        v = 7.0;
    }
    // Manual flags are set as well: slot 1's must survive the grid, while those of the on-leave
    // and free slots must be zeroed.
    state.SikyuTable[slot].ManualFlag(1) = 1;
    state.KoujoTable[slot].ManualFlag(8) = 1;
}

// Slot 1 monthly and slot 3 hourly are in service (grid columns 1 and 2), slot 2 is on leave, slot 4 is
// free but holds left-over bytes.
class GridCollectTest : public testing::Test {
protected:
    // Slot 4 gets no member, so it is free even though FillStale fills its records.
    void SetUp() override {
        AddEmployee(state, 1, 1, 0);
        AddEmployee(state, 2, 1, 1);
        AddEmployee(state, 3, 3, 0);
        for (int slot = 1; slot <= 4; ++slot) {
            FillStale(state, slot);
        }
        // The period's scheduled days and hours are expected at attendance indexes 0 and 6 of each
        // collected slot.
        state.PeriodHeader.ScheduledDays = 21;
        state.PeriodHeader.ScheduledHours = 168.5;
    }

    void Row(int row, const QString& label, const QString& col1, const QString& col2) {
        grid.Cell(0, row) = label;
        grid.Cell(1, row) = col1;
        grid.Cell(2, row) = col2;
    }

    // The variable items typed in the grid: 報奨金 for monthly paid only, the others for all.
    IsGridItemFn isGridItem = [](int payForm, const QString& label) {
        if (label == QStringLiteral("報奨金")) {
            return payForm == 1;
        }
        return label == QStringLiteral("立替金") || label == QStringLiteral("旅行積立") ||
               label == QStringLiteral("賞与") || label == QStringLiteral("役員報酬");
    };

    TPayrollState state;
    TGridText grid;
    TItemLabelTable labels{Names()};
    TRecordingReporter reporter;
};

struct ValueCase {
    const char* what;
    std::function<double(const TPayrollState&)> get;
    double expected;
};

// Readers of one record value of a slot: attendance, payment, deduction.
std::function<double(const TPayrollState&)> K(int slot, int i) {
    return [=](const TPayrollState& s) { return s.KintaiTable[slot].Value[i]; };
}
std::function<double(const TPayrollState&)> S(int slot, int i) {
    // Amounts are widened to double so that all three readers fit ValueCase::get.
    return [=](const TPayrollState& s) { return double(s.SikyuTable[slot].Amount[i]); };
}
std::function<double(const TPayrollState&)> D(int slot, int i) {
    return [=](const TPayrollState& s) { return double(s.KoujoTable[slot].Amount[i]); };
}

void ExpectValues(const TPayrollState& state, std::initializer_list<ValueCase> cases) {
    for (const ValueCase& c : cases) {
        EXPECT_EQ(c.get(state), c.expected) << c.what;
    }
}

// Compares every byte of a record, flags included.
bool AllZero(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    return std::all_of(b, b + n, [](unsigned char c) { return c == 0; });
}

TEST_F(GridCollectTest, SalaryColumns) {
    // Row 0 is left without a label, and rows 1 to 8 each carry a value form the reader must
    // handle.
    grid.SetRowCount(9);
    Row(1, QStringLiteral("出勤日数"), QStringLiteral(" 20.50"), QStringLiteral("  3.00"));
    Row(2, QStringLiteral("実働時間"), QStringLiteral(" 12:30"), QStringLiteral("  7.25"));
    // 休日普通残業 is both an attendance and a payment label, and only the attendance value is taken
    // from the grid.
    Row(3, QStringLiteral("休日普通残業"), QStringLiteral("  1:15"), QString());
    Row(4, QStringLiteral("研修日数"), QStringLiteral("  2.00"), QString());
    Row(5, QStringLiteral("報奨金"), QStringLiteral("  1,500"), QStringLiteral("  9,999"));
    Row(6, QStringLiteral("立替金"), QStringLiteral("    123.9"), QStringLiteral("   -0.5"));
    Row(7, QStringLiteral("旅行積立"), QStringLiteral("  3,000"), QStringLiteral("-"));
    Row(8, QStringLiteral("遅刻早退回数"), QStringLiteral("."), QStringLiteral("  1.00"));

    const TGridColumnSource source{grid, labels, isGridItem, reporter};
    // The argument is a slot, not a column: slot 3 reads column 2, slot 2 is on leave and slot 4
    // is free.
    EXPECT_EQ(CollectSalaryColumn(state, source, 1), TColumnCollect::Collected);
    EXPECT_EQ(CollectSalaryColumn(state, source, 2), TColumnCollect::NotInService);
    EXPECT_EQ(CollectSalaryColumn(state, source, 3), TColumnCollect::Collected);
    EXPECT_EQ(CollectSalaryColumn(state, source, 4), TColumnCollect::FreeSlot);

    ExpectValues(state, {
                            {"scheduled days from the period", K(1, 0), 21.0},
                            {"scheduled hours from the period", K(1, 6), 168.5},
                            {"days worked", K(1, 1), 20.5},
                            {"hours typed as h:mm", K(1, 7), 12.5},
                            {"holiday overtime read as attendance", K(1, 10), 1.25},
                            {"its payment of the same label is not typed", S(1, 8), 777},
                            {"free attendance item", K(1, 15), 2.0},
                            {"a lone point reads as 0", K(1, 12), 0.0},
                            {"a row missing from the grid keeps its value", K(1, 3), 7.0},
                            {"amount with separators", S(1, 12), 1500},
                            {"unused variable allowances are cleared", S(1, 13), 0},
                            {"other amount cut toward zero, payment copy", S(1, 19), 123},
                            {"other amount, deduction copy", D(1, 17), 123},
                            {"other amounts not in the grid are cleared", S(1, 20), 0},
                            {"variable deduction", D(1, 12), 3000},
                            {"computed payments are left to the calculation", S(1, 17), 777},
                            {"computed deductions are left to the calculation", D(1, 7), 777},
                            {"second column: days worked", K(3, 1), 3.0},
                            {"second column: decimal hours", K(3, 7), 7.25},
                            {"allowance not typed for this pay form", S(3, 12), 0},
                            {"-0.5 cut toward zero", S(3, 19), 0},
                            {"a lone minus reads as 0", D(3, 12), 0},
                            {"empty attendance cell", K(3, 10), 0.0},
                            {"on leave: attendance kept", K(2, 1), 7.0},
                        });
    EXPECT_EQ(state.SikyuTable[1].ManualFlag(1), 1) << "the grid never touches a manual flag";
    // On leave, payments, deductions and their flags go to zero, while attendance stays. The free
    // slot loses attendance too.
    EXPECT_TRUE(AllZero(&state.SikyuTable[2], sizeof(TSikyuRecord))) << "on leave: payments and flags zero";
    EXPECT_TRUE(AllZero(&state.KoujoTable[2], sizeof(TKoujoRecord))) << "on leave: deductions and flags zero";
    EXPECT_TRUE(AllZero(&state.KintaiTable[4], sizeof(TKintaiRecord)));
    EXPECT_TRUE(AllZero(&state.SikyuTable[4], sizeof(TSikyuRecord)));
    EXPECT_TRUE(AllZero(&state.KoujoTable[4], sizeof(TKoujoRecord)));
}

TEST_F(GridCollectTest, BonusColumns) {
    grid.SetRowCount(6);
    // For slot 3, 100,000.7 is cut to 100,000.
    Row(1, QStringLiteral("賞与"), QStringLiteral("300,000"), QStringLiteral("100,000.7"));
    Row(2, QStringLiteral("役員報酬"), QStringLiteral(" 50,000"), QString());
    Row(3, QStringLiteral("報奨金"), QStringLiteral("  2,000"), QStringLiteral("  9,999"));
    Row(4, QStringLiteral("立替金"), QString(), QStringLiteral("  4,000"));
    Row(5, QStringLiteral("旅行積立"), QStringLiteral("    500"), QString());

    const TGridColumnSource source{grid, labels, isGridItem, reporter};
    // The bonus reader writes only the grid's payment and deduction items. Attendance and fixed
    // allowances keep their stale values.
    EXPECT_EQ(CollectBonusColumn(state, source, 1), TColumnCollect::Collected);
    EXPECT_EQ(CollectBonusColumn(state, source, 2), TColumnCollect::NotInService);
    EXPECT_EQ(CollectBonusColumn(state, source, 3), TColumnCollect::Collected);
    EXPECT_EQ(CollectBonusColumn(state, source, 4), TColumnCollect::FreeSlot);

    ExpectValues(state, {
                            {"bonus", S(1, 0), 300000},
                            {"executive remuneration", S(1, 1), 50000},
                            {"variable allowance", S(1, 12), 2000},
                            {"empty other amount", S(1, 19), 0},
                            {"variable deduction", D(1, 12), 500},
                            {"fixed allowances are left alone", S(1, 2), 777},
                            {"no attendance is collected", K(1, 0), 7.0},
                            {"bonus cut toward zero", S(3, 0), 100000},
                            {"empty executive remuneration", S(3, 1), 0},
                            {"allowance not typed for this pay form", S(3, 12), 0},
                            {"other amount, payment copy", S(3, 19), 4000},
                            {"other amount, deduction copy", D(3, 17), 4000},
                        });
    // As in the salary pass, the on-leave slot has payments and deductions zeroed while its
    // attendance is kept.
    EXPECT_TRUE(AllZero(&state.SikyuTable[2], sizeof(TSikyuRecord)));
    EXPECT_TRUE(AllZero(&state.KoujoTable[2], sizeof(TKoujoRecord)));
    EXPECT_EQ(state.KintaiTable[2].Value[1], 7.0);
    EXPECT_TRUE(AllZero(&state.SikyuTable[4], sizeof(TSikyuRecord)));
}

TEST_F(GridCollectTest, ColumnsCountOnlyEmployeesInService) {
    // Slot 4 is retired (Syugyo 2) and slot 5 is in service. Columns skip slots 2 and 4, so slot 5
    // lands in column 3.
    AddEmployee(state, 4, 2, 2);
    AddEmployee(state, 5, 2, 0);
    EXPECT_EQ(GridColumnOfSlot(state, 1), 1);
    EXPECT_EQ(GridColumnOfSlot(state, 3), 2);
    EXPECT_EQ(GridColumnOfSlot(state, 5), 3);

    // The fifth slot's values come from the third column, not the fifth.
    grid.SetRowCount(2);
    grid.Cell(0, 1) = QStringLiteral("出勤日数");
    grid.Cell(3, 1) = QStringLiteral("18.00");
    grid.Cell(5, 1) = QStringLiteral("1.00");
    // Column 5's 1.00 must be ignored, because slot 5 takes column 3's 18.00.
    CollectSalaryColumn(state, {grid, labels, isGridItem, reporter}, 5);
    EXPECT_EQ(state.KintaiTable[5].Value[1], 18.0);
}

} // namespace

} // namespace payroll
