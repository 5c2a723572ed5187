/*
 * Tests the workbook's grid functions without a window, on a period of 令和8 whose year file lives
 * in a temporary folder. Each test puts members straight into the state's member table and calls
 * BuildGridHeader and then BuildGridRows: the first fills row 0 with names, the second fills the
 * value rows of TGridText and the per-row flags of TWorkbookRows. The tests then call the
 * functions a cell edit goes through (LeaveCell, UpdatePaidLeaveBalance, NextEnterRow,
 * IsGridKeyAccepted) and the save check AsksNextMonthQuestion on that grid. Message boxes are
 * answered through MessageHook, with the answer queued before the call that shows the box.
 */
#include "payroll/workbook/WorkbookGrid.h"

#include "payroll/settings/ItemSettings.h"
#include "platform/Messages.h"
#include "support/YearFileBuilder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace payroll {

namespace {

// A period of 令和8 with the built-in payslip items and user names for the user items.
class WorkbookGridTest : public testing::Test {
protected:
    // The data folder is the temporary directory, so YearFileName points into it and the file goes
    // away with the test. The user item names are set before Open so that the layouts carry them
    // as row labels.
    void SetUp() override {
        s.DataFolder = dir.path() + u'/';
        s.SessionInfo.EraName = QStringLiteral("令和");
        s.SessionInfo.EraYear = 8;
        s.SessionInfo.YearFileName = YearFileName(s.DataFolder, QStringLiteral("令和"), 8);
        s.OptionRecord.VarTeate1 = QStringLiteral("報奨金");
        s.OptionRecord.VarKoujo1 = QStringLiteral("旅行積立");
        s.OptionRecord.Sonota1 = QStringLiteral("立替金");
        Open(4);
    }

    // SetDefaultItems runs before BuildLayouts because the layouts follow each item's Used flags;
    // the test at the next TEST_F changes one flag, rebuilds the layouts, and the rows change.
    void Open(int period) {
        s.SessionInfo.Period = period;
        SetDefaultItems(s, ItemKindOfPeriod(period));
        BuildLayouts(s, ItemKindOfPeriod(period));
    }

    // The stamp comes from the slot, so slot 3 gets "250401_090003". The record is returned so
    // that a test can change more of it, as the paid leave test does with the stamp.
    TMemberRecord& Add(int slot, const QString& name, int keitai, uint8_t status = 0) {
        TMemberRecord& m = s.MemberTable[slot];
        m.Simei.Assign(name);
        m.Stamp.Assign(QStringLiteral("250401_0900%1").arg(slot, 2, 10, QChar(u'0')));
        m.Keitai = keitai;
        m.Syugyo = status;
        return m;
    }

    // The header row is built first; BuildGridRows also refreshes the enabled and attendance flags
    // in rows.
    void Build() {
        BuildGridHeader(s, grid);
        BuildGridRows(s, grid, rows);
    }

    // Row 0 holds the names, so the list starts at grid row 1 and list index i stands for grid row
    // i + 1.
    QStringList Labels() const {
        QStringList labels;
        for (int r = 1; r < grid.RowCount(); ++r) {
            labels << grid.Label(r);
        }
        return labels;
    }

    // An unknown label gives indexOf -1 and so row 0, the header row; the fixture's RowOf returns
    // -1 instead, and the ASSERT_GT(row, 0) checks rely on this 0.
    int RowOf(const QString& label) const { return Labels().indexOf(label) + 1; }

    QTemporaryDir dir;
    TPayrollState s;
    TGridText grid;
    TWorkbookRows rows;
};

// Slot 2 is retired (status 2), so it must drop out of the columns while slots 1 and 3 fill
// columns 1 and 2.
TEST_F(WorkbookGridTest, SalaryRowsComeFromTheLayoutsOfAllThreePayForms) {
    // 報奨金 is typed only by hourly paid employees; the other user items by nobody.
    s.SikyuItems[14].Used[3] = true;
    BuildLayouts(s, TItemKind::Salary);
    Add(1, QStringLiteral("山田太郎"), 1);
    Add(2, QStringLiteral("田中一郎"), 1, 2); // retired: no column
    Add(3, QStringLiteral("佐藤次郎"), 3);
    s.KintaiTable[1].Value[1] = 20;
    s.KintaiTable[1].Value[7] = 7.5;
    s.KintaiTable[3].Value[14] = 12.5;
    s.SikyuTable[3].Amount[12] = 1500;
    // The grid is grown and given a stray cell first, so the test also checks that Build shrinks
    // the row count and clears what an earlier layout left behind.
    grid.SetRowCount(60); // left over from a bigger layout
    grid.Cell(5, 3) = QStringLiteral("old");
    Build();

    // 休日出勤日数, 休日普通残業 and 休日深夜残業 are typed by no pay form; 所定労働日数 and
    // 所定労働時間 are fixed items.
    EXPECT_EQ(Labels(),
              (QStringList{"出勤日数", "有休日数", "欠勤日数", "特別休暇日数", "実働時間", "普通残業時間",
                           "深夜残業時間", "遅刻早退回数", "遅刻早退時間", "有休残日数", "報奨金"}));
    EXPECT_EQ(grid.Cell(1, 0), QStringLiteral("山田太郎"));
    EXPECT_EQ(grid.Cell(2, 0), QStringLiteral("佐藤次郎"));
    EXPECT_EQ(grid.Cell(3, 0), QString());

    // Days show two decimals right-aligned in six characters (20 becomes " 20.00"), hours show as
    // h:mm (7.5 becomes "  7:30"), and amounts get thousands separators in seven characters (1500
    // becomes "  1,500").
    EXPECT_EQ(grid.Cell(1, RowOf("出勤日数")), QStringLiteral(" 20.00"));
    EXPECT_EQ(grid.Cell(1, RowOf("実働時間")), QStringLiteral("  7:30"));
    EXPECT_EQ(grid.Cell(2, RowOf("有休残日数")), QStringLiteral(" 12.50"));
    EXPECT_EQ(grid.Cell(2, RowOf("報奨金")), QStringLiteral("  1,500"));
    // Column 3 has no employee, so none of its value cells is filled.
    EXPECT_EQ(grid.Cell(3, RowOf("出勤日数")), QString());
    EXPECT_EQ(grid.Cell(5, 3), QString());

    // Enabled takes the row and a pay form. 報奨金 is open only to pay form 3, while pay form 0, used
    // for a column without an employee, is open on every row. Attendance is true only for the
    // attendance rows.
    const int reward = RowOf("報奨金");
    EXPECT_FALSE(rows.Enabled(reward, 1));
    EXPECT_FALSE(rows.Enabled(reward, 2));
    EXPECT_TRUE(rows.Enabled(reward, 3));
    EXPECT_TRUE(rows.Enabled(reward, 0));
    EXPECT_FALSE(rows.Attendance(reward));
    const int absence = RowOf("欠勤日数");
    EXPECT_TRUE(rows.Enabled(absence, 1));
    EXPECT_FALSE(rows.Enabled(absence, 3));
    EXPECT_TRUE(rows.Attendance(absence));

    // With TimeStyle 0 the same 7.5 hours are rebuilt as decimals, "  7.50".
    s.OptionRecord.TimeStyle = 0;
    Build();
    EXPECT_EQ(grid.Cell(1, RowOf("実働時間")), QStringLiteral("  7.50"));
}

// Period 14 is a bonus period. The "other" item 0 is made typeable for all three pay forms, so 立替金
// follows the two bonus rows. The amounts come from SikyuTable slots 0, 1 and 19.
TEST_F(WorkbookGridTest, BonusRowsHaveNoAttendanceAndShowTheBonusAmounts) {
    Open(14);
    s.SonotaItems[0].Used = {{true, true, true}};
    BuildLayouts(s, TItemKind::Bonus);
    Add(1, QStringLiteral("山田太郎"), 1);
    s.SikyuTable[1].Amount[0] = 300000;
    s.SikyuTable[1].Amount[1] = 50000;
    s.SikyuTable[1].Amount[19] = 2000;
    Build();

    EXPECT_EQ(Labels(), (QStringList{"賞与", "役員報酬", "立替金"}));
    EXPECT_EQ(grid.Cell(1, 1), QStringLiteral("300,000"));
    EXPECT_EQ(grid.Cell(1, 2), QStringLiteral(" 50,000"));
    EXPECT_EQ(grid.Cell(1, 3), QStringLiteral("  2,000"));
    for (int r = 1; r <= 3; ++r) {
        EXPECT_FALSE(rows.Attendance(r));
    }
}

// Every attendance, allowance and deduction item is cleared before the layouts are rebuilt. The
// grid, grown to 10 rows first, must shrink to just the header row while still naming the
// employee.
TEST_F(WorkbookGridTest, WithoutTypedItemsOnlyTheHeaderRowIsLeft) {
    for (auto* table : {&s.KintaiItems}) {
        for (TEditItems& item : *table) {
            item.Used = {};
        }
    }
    for (TEditItems& item : s.SikyuItems) {
        item.Used = {};
    }
    for (TEditItems& item : s.KoujoItems) {
        item.Used = {};
    }
    BuildLayouts(s, TItemKind::Salary);
    Add(1, QStringLiteral("山田太郎"), 1);
    grid.SetRowCount(10);
    Build();
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.Cell(1, 0), QStringLiteral("山田太郎"));
}

// Periods 1 to 12 name the month, 13 and 14 the two seasonal bonuses, and 15 takes its name from
// the TokuSyoyo option. The program name and the bracketed title are separated by two ideographic
// spaces.
TEST_F(WorkbookGridTest, CaptionNamesTheMonthOrTheBonus) {
    s.OptionRecord.TokuSyoyo = QStringLiteral("決算賞与");
    const std::pair<int, const char16_t*> cases[] = {
        {4, u"Zephalo8　　【令和8年4月支給給与】"}, {12, u"Zephalo8　　【令和8年12月支給給与】"},
        {13, u"Zephalo8　　【令和8年・夏期賞与】"}, {14, u"Zephalo8　　【令和8年・冬季賞与】"},
        {15, u"Zephalo8　　【令和8年・決算賞与】"},
    };
    for (const auto& [period, caption] : cases) {
        s.SessionInfo.Period = period;
        EXPECT_EQ(PeriodCaption(QStringLiteral("Zephalo8"), s.SessionInfo, s.OptionRecord),
                  QString::fromUtf16(caption));
    }
}

// Each case types text into column 1 and leaves the cell. A value that is refused shows its
// message and leaves a zero, as with 32 days, 75 minutes or an amount above the limit. An accepted
// value is rewritten in the row's format, for example 1.25 hours becomes 1:15 because 0.25 × 60 =
// 15 minutes.
TEST_F(WorkbookGridTest, LeavingACellFormatsItByItsRow) {
    Add(1, QStringLiteral("山田太郎"), 1);
    Build();
    struct Case {
        const char* label;
        const char* typed;
        int timeStyle;
        const char* shown;
        const char* message; // nullptr: none
    } const cases[] = {
        {"出勤日数", "32", 1, "  0.00", "日数の入力は31までです。"},
        {"出勤日数", "31", 1, " 31.00", nullptr},
        {"有休日数", "0.5", 1, "  0.50", nullptr},
        {"実働時間", "7:30", 1, "  7:30", nullptr},
        {"実働時間", "7:30", 0, "  7.50", nullptr},
        {"普通残業時間", "1.25", 1, "  1:15", nullptr},
        {"遅刻早退時間", "0:75", 1, "  0:00", "分の入力が59を超えています。"},
        {"遅刻早退回数", "2", 1, "  2.00", nullptr},
        {"有休残日数", "-1.5", 1, " -1.50", nullptr},
        {"報奨金", "1500", 1, "  1,500", nullptr},
        {"報奨金", "", 1, "      0", nullptr},
        {"旅行積立", "12345678", 1, "      0", "入力した数値が上限を超えました。"},
    };
    // The two user items are opened to pay form 1 and the grid is rebuilt, so that the 報奨金 and
    // 旅行積立 rows exist and the cells of column 1 take input.
    s.SikyuItems[14].Used[1] = true;
    s.KoujoItems[14].Used[1] = true;
    BuildLayouts(s, TItemKind::Salary);
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + c.typed);
        // The shown list is cleared for every case, and an OK answer is queued only when a message
        // is expected; otherwise the box would find no answer waiting.
        MessageHook::ClearShown();
        if (c.message) {
            MessageHook::QueueAnswer(mrOk);
        }
        s.OptionRecord.TimeStyle = c.timeStyle;
        const int row = RowOf(QString::fromUtf8(c.label));
        ASSERT_GT(row, 0);
        grid.Cell(1, row) = QString::fromUtf8(c.typed);
        LeaveCell(s, grid, rows, 1, row);
        EXPECT_EQ(grid.Cell(1, row), QString::fromUtf8(c.shown));
        EXPECT_EQ(MessageHook::ShownTexts(),
                  c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
    }

    // A column without an employee and the fixed cells are left alone.
    grid.Cell(2, 1) = QStringLiteral("x");
    // Column 2 has no employee and column 0 holds the labels, so LeaveCell must leave both cells
    // as they are.
    LeaveCell(s, grid, rows, 2, 1);
    LeaveCell(s, grid, rows, 0, 1);
    EXPECT_EQ(grid.Cell(2, 1), QStringLiteral("x"));
    EXPECT_EQ(grid.Cell(0, 1), QStringLiteral("出勤日数"));
}

// March is saved with a balance of 10 under stamp 250401_090001, the same stamp that Add(1) gives,
// so the balance is found by matching the stamp: 2 days taken gives 8, and no days taken gives the
// full 10.
TEST_F(WorkbookGridTest, LeavingPaidLeaveDaysUpdatesTheBalanceFromThePreviousMonth) {
    YearFileBuilder year(s.SessionInfo.YearFileName);
    TMemberRecord& march = year.AddMember(1, QStringLiteral("250401_090001"));
    march.Simei.Assign(QStringLiteral("山田太郎"));
    year.Block().KintaiTable[1].Value[14] = 10;
    year.Save(3);

    Add(1, QStringLiteral("山田太郎"), 1);
    // This stamp has no record in March, so UpdatePaidLeaveBalance has nothing to subtract from
    // and the typed 3 must stay.
    Add(2, QStringLiteral("新人"), 1).Stamp.Assign(QStringLiteral("260401_090000")); // joined in April
    s.KintaiTable[2].Value[14] = 3;
    Build();
    const int taken = RowOf("有休日数");
    const int balance = RowOf("有休残日数");

    grid.Cell(1, taken) = QStringLiteral("  2.00");
    UpdatePaidLeaveBalance(s, grid, 1, taken);
    EXPECT_EQ(grid.Cell(1, balance), QStringLiteral("  8.00"));

    grid.Cell(1, taken) = QString();
    UpdatePaidLeaveBalance(s, grid, 1, taken);
    EXPECT_EQ(grid.Cell(1, balance), QStringLiteral(" 10.00"));

    // Without a previous month the balance stays as it is.
    grid.Cell(2, taken) = QStringLiteral("  1.00");
    UpdatePaidLeaveBalance(s, grid, 2, taken);
    EXPECT_EQ(grid.Cell(2, balance), QStringLiteral("  3.00"));

    // Other rows do nothing.
    grid.Cell(1, balance) = QStringLiteral("  9.00");
    // Only the paid leave days row drives the balance; from any other row the hand-typed 9.00 must
    // survive.
    UpdatePaidLeaveBalance(s, grid, 1, RowOf("欠勤日数"));
    EXPECT_EQ(grid.Cell(1, balance), QStringLiteral("  9.00"));
}

// NextEnterRow searches the rows from 1 to rowCount - 1 after the current one for the next row
// enabled for the pay form, and wraps to the top. With rowCount 6, pay form 1 goes from row 4 past
// row 5 back to row 2. When no row is enabled, the current row is returned.
TEST_F(WorkbookGridTest, EnterGoesToTheNextRowTypedForThePayForm) {
    // Rows 1..5; pay form 1 types rows 2 and 4, pay form 2 only row 3, pay form 3 none.
    TWorkbookRows r;
    for (int row = 1; row <= 5; ++row) {
        r.SetEnabled(row, 1, row == 2 || row == 4);
        r.SetEnabled(row, 2, row == 3);
        r.SetEnabled(row, 3, false);
    }
    struct Case {
        int current;
        int payForm;
        int next;
    } const cases[] = {
        {1, 1, 2},  {2, 1, 4}, {4, 1, 2}, // skips the rows of other pay forms and wraps
        {5, 0, 1},  {2, 0, 3},            // a column without an employee goes row by row
        {3, 2, 3},  {1, 2, 3},            // the only row of the pay form
        {4, 3, 4},  {1, 3, 1},            // no row at all: the current row stays
        {2, -1, 2},                       // an unknown pay form types nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextEnterRow(r, 6, c.current, c.payForm), c.next)
            << "from " << c.current << " for pay form " << c.payForm;
    }
    // A row count of 1 means there is only the header row, and the result is row 0.
    EXPECT_EQ(NextEnterRow(r, 1, 0, 1), 0); // no rows at all
}

// The time and day rows are both attendance rows yet take different keys, so the label decides
// between them. Time rows take digits, minus, dot and colon; day rows drop the colon; amount rows
// take only digits and minus. Commas, letters, plus, spaces and full-width digits are refused
// everywhere.
TEST_F(WorkbookGridTest, CellsTakeOnlyTheCharactersOfTheirRow) {
    struct Case {
        const char* label;
        bool attendance;
        const char* accepted;
        const char* refused;
    } const cases[] = {
        {"実働時間", true, "0123456789-.:", "a,+ ５"},
        {"普通残業時間", true, "09-.:", "a,"},
        {"出勤日数", true, "09-.", ":a,"},
        {"報奨金", false, "09-", ".:,a"},
    };
    for (const Case& c : cases) {
        for (QChar key : QString::fromUtf8(c.accepted)) {
            EXPECT_TRUE(IsGridKeyAccepted(QString::fromUtf8(c.label), c.attendance, key))
                << c.label << " " << int(key.unicode());
        }
        for (QChar key : QString::fromUtf8(c.refused)) {
            EXPECT_FALSE(IsGridKeyAccepted(QString::fromUtf8(c.label), c.attendance, key))
                << c.label << " " << int(key.unicode());
        }
    }
}

// Only month 11 and month 1 are marked saved. Month 10 asks only when something changed. Month 11
// does not ask because month 12 is unsaved. Months 12 and the bonus periods 13 and 15 do not ask,
// even though month 1 is saved.
TEST_F(WorkbookGridTest, SavingAMonthAsksWhenTheNextMonthIsSavedAndSomethingChanged) {
    TPayrollYearHeader header{};
    header.Saved(11) = 1;
    header.Saved(1) = 1;
    struct Case {
        int period;
        bool changed;
        bool asks;
    } const cases[] = {{10, true, true},  {10, false, false}, {11, true, false},
                       {12, true, false}, {13, true, false},  {15, true, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(AsksNextMonthQuestion(c.period, c.changed, header), c.asks) << c.period;
    }
    // Even with bonus period 13 saved, December still does not ask, so a bonus period never counts
    // as the month after December.
    header.Saved(13) = 1;
    EXPECT_FALSE(AsksNextMonthQuestion(12, true, header)); // December is followed by no month
}

} // namespace

} // namespace payroll
