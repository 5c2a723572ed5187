/*
 * Tests the window-free logic behind the detail entry window against a CalculationState fixture.
 * DetailViewOf turns one employee's pay form and the period into rows for four columns, and
 * StoreMemberData writes the edited row texts back into the attendance, payment and deduction
 * tables. RecalculateMember runs the calculation, and SwitchManualFlag, CalculatorText,
 * CheckTagOf, OfferManualTax, NextSlotInService and PaidLeaveRemaining are each checked on their
 * own. Most tests follow the same order that the window uses: build a view, replace some row
 * texts, store them, recalculate, and build a fresh view to read the results. The fixtures use
 * period 5 for May, and the bonus tests use 13.
 */
#include "payroll/workbook/DataEditLogic.h"
#include "payroll/CalculationFixture.h"
#include "payroll/calc/InputHelpers.h"
#include "payroll/calc/Rounding.h"
#include "platform/CheckedMath.h"
#include "platform/Convert.h"
#include "platform/Messages.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace payroll {

namespace {

using Col = TDetailColumn;

// Matches on column and label together, because a label can appear in two columns, as 休日普通残業 does
// in attendance and payments. It returns the first match and throws when there is none, so a
// missing label fails the test instead of yielding a bad reference.
TDetailRow& RowOf(std::vector<TDetailRow>& rows, Col column, const QString& label) {
    for (TDetailRow& row : rows) {
        if (row.Column == column && row.Label == label) {
            return row;
        }
    }
    throw std::logic_error("no row " + label.toStdString());
}

const TDetailRow& RowOf(const TDetailView& view, Col column, const QString& label) {
    // The mutable search only reads the rows, so casting away const here does not alter the view;
    // the caller gets the row back as const.
    return RowOf(const_cast<std::vector<TDetailRow>&>(view.Rows), column, label);
}

// The rows of one column, in order.
std::vector<TDetailRow> ColumnOf(const TDetailView& view, Col column) {
    // The rows are copied, so the tests can index a column by its position, with [0] as that
    // column's first row whether it is visible or not.
    std::vector<TDetailRow> rows;
    for (const TDetailRow& row : view.Rows) {
        if (row.Column == column) {
            rows.push_back(row);
        }
    }
    return rows;
}

// The 0-based rows of a column that show an edit, with their labels.
std::vector<std::pair<int, QString>> VisibleRows(const TDetailView& view, Col column) {
    std::vector<std::pair<int, QString>> rows;
    for (const TDetailRow& row : ColumnOf(view, column)) {
        if (row.Visible()) {
            // Each row is paired with its own Row number, so one expectation checks both where an
            // edit sits and what it is called.
            rows.emplace_back(row.Row, row.Label);
        }
    }
    return rows;
}

TEST(DataEditRows, ComeFromTheLayoutOfTheEmployeesPayForm) {
    CalculationState calc(5);
    TPayrollState& s = calc.State();
    // Marks 家族手当 unused for pay form 2 only. This is why the daily-paid view hides the third
    // payment row further down, while the monthly view still shows 家族手当 there.
    calc.SetUsed(QStringLiteral("家族手当"), 2, false);
    calc.AddMember(1, 1);
    calc.AddMember(2, 2);
    calc.AddMember(3, 3);
    const TDetailView monthly = DetailViewOf(s, 1);
    const TDetailView daily = DetailViewOf(s, 2);
    const TDetailView hourly = DetailViewOf(s, 3);
    // A view always holds the full kDetailRowCount rows, hidden ones included; Visible() alone
    // decides what is shown, so a row keeps its position across pay forms.
    ASSERT_EQ(monthly.Rows.size(), std::size_t{kDetailRowCount});

    // The hourly-paid have five attendance items by default.
    const std::vector<std::pair<int, QString>> hourlyKintai = {
        {1, QStringLiteral("出勤日数")},     {2, QStringLiteral("有休日数")},
        {5, QStringLiteral("特別休暇日数")}, {7, QStringLiteral("実働時間")},
        {15, QStringLiteral("有休残日数")},
    };
    EXPECT_EQ(VisibleRows(hourly, Col::Kintai), hourlyKintai);
    const std::vector<TDetailRow> kintai = ColumnOf(monthly, Col::Kintai);
    EXPECT_EQ(kintai[0].Label, QStringLiteral("所定労働日数"));
    // The first attendance row is filled in by the calculation and cannot be typed into, unlike
    // 出勤日数 right after it.
    EXPECT_TRUE(kintai[0].Automatic && kintai[0].ReadOnly);
    EXPECT_EQ(kintai[1].Label, QStringLiteral("出勤日数"));
    EXPECT_FALSE(kintai[1].Automatic || kintai[1].ReadOnly);
    EXPECT_FALSE(kintai[4].Visible()); // 休日出勤日数 is not used for the monthly-paid

    // 基本給 is named after the pay form; the user's items show the user's names.
    EXPECT_EQ(ColumnOf(monthly, Col::Sikyu)[0].Label, QStringLiteral("基本給"));
    EXPECT_EQ(ColumnOf(daily, Col::Sikyu)[0].Label, QStringLiteral("日給計"));
    EXPECT_EQ(ColumnOf(hourly, Col::Sikyu)[0].Label, QStringLiteral("時給計"));
    EXPECT_EQ(ColumnOf(monthly, Col::Sikyu)[3].Label, QStringLiteral("資格手当"));
    EXPECT_FALSE(ColumnOf(daily, Col::Sikyu)[2].Visible());
    EXPECT_EQ(ColumnOf(monthly, Col::Sikyu)[2].Label, QStringLiteral("家族手当"));
    const TDetailRow& variable = RowOf(monthly, Col::Sikyu, QStringLiteral("報奨金"));
    EXPECT_FALSE(variable.Automatic || variable.ReadOnly);
    EXPECT_EQ(ColumnOf(monthly, Col::Koujo)[10].Label, QStringLiteral("社宅費"));
    EXPECT_FALSE(ColumnOf(monthly, Col::Koujo)[7].Visible());
    const TDetailRow other = ColumnOf(monthly, Col::Sonota)[0];
    EXPECT_EQ(other.Label, QStringLiteral("立替金"));
    EXPECT_FALSE(other.Automatic || other.ReadOnly);

    // A pay form the layouts do not know shows nothing (and so stores nothing).
    s.MemberTable[1].Keitai = 0;
    for (const TDetailRow& row : DetailViewOf(s, 1).Rows) {
        EXPECT_FALSE(row.Visible());
    }
}

TEST(DataEditRows, BonusPeriodsHaveNoAttendanceRows) {
    // Period 13 is the bonus period: the attendance column has no visible rows, and the first
    // payment row is a typed 賞与 rather than a calculated pay.
    CalculationState calc(13);
    calc.AddMember(1, 1).Simei.Assign(QStringLiteral("山田太郎"));
    const TDetailView view = DetailViewOf(calc.State(), 1);
    EXPECT_TRUE(VisibleRows(view, Col::Kintai).empty());
    const TDetailRow bonus = ColumnOf(view, Col::Sikyu)[0];
    EXPECT_EQ(bonus.Label, QStringLiteral("賞与"));
    EXPECT_FALSE(bonus.ReadOnly);
    // The caption embeds the employee's name, which is also given on its own in Name.
    EXPECT_EQ(view.Caption, QStringLiteral("詳細入力画面 【山田太郎】"));
    EXPECT_EQ(view.Name, QStringLiteral("山田太郎"));
}

TEST(DataEditRows, AttendanceIsShownAsHoursOrDaysAndAmountsTenWide) {
    CalculationState calc(5);
    TPayrollState& s = calc.State();
    calc.AddMember(1, 1);
    s.KintaiTable[1].Value[KintaiIndex::WorkDays] = 20;
    s.KintaiTable[1].Value[KintaiIndex::OvertimeHours] = 10.5;
    s.SikyuTable[1].Amount[SikyuIndex::BasicPay] = 1234567;
    s.SikyuTable[1].Amount[SikyuIndex::AbsenceReduction] = -12000;

    // With minutes style, 10.5 hours shows as " 10:30"; after switching to decimal style the same
    // value shows as " 10.50". Days keep two decimals in either style. Attendance texts are six
    // characters wide, and amounts are ten wide with thousands separators, so -12,000 gets three
    // leading spaces.
    s.OptionRecord.TimeStyle = kTimeStyleMinutes;
    TDetailView view = DetailViewOf(s, 1);
    EXPECT_EQ(RowOf(view, Col::Kintai, QStringLiteral("出勤日数")).Text, QStringLiteral(" 20.00"));
    EXPECT_EQ(RowOf(view, Col::Kintai, QStringLiteral("普通残業時間")).Text, QStringLiteral(" 10:30"));
    EXPECT_EQ(RowOf(view, Col::Sikyu, QStringLiteral("基本給")).Text, QStringLiteral(" 1,234,567"));
    EXPECT_EQ(RowOf(view, Col::Sikyu, QStringLiteral("欠勤控除")).Text, QStringLiteral("   -12,000"));
    s.OptionRecord.TimeStyle = kTimeStyleDecimal;
    view = DetailViewOf(s, 1);
    EXPECT_EQ(RowOf(view, Col::Kintai, QStringLiteral("普通残業時間")).Text, QStringLiteral(" 10.50"));
}

// An employee of May with a resident tax, monthly (250,000) or daily (20 days at 10,000) paid; the
// income tax is looked up in the tables.
class OverrideMonth {
public:
    // Keitai 1 is monthly pay at 250,000; anything else here gets a 10,000 rate, which with 20
    // work days gives the daily-paid case.
    explicit OverrideMonth(int keitai) : calc(5) {
        TMemberRecord& m = calc.AddMember(1, keitai);
        m.Chingin1 = keitai == 1 ? 250000 : 10000;
        m.Juumin = 8000;
        s().KintaiTable[1].Value[KintaiIndex::WorkDays] = 20;
    }
    TPayrollState& s() { return calc.State(); }

    // Stores the view with one row's text replaced, then calculates: what the window does after an edit.
    void TypeAndRecalculate(Col column, const QString& label, const QString& text) {
        // The view is rebuilt from the current state, so every other row carries its stored value
        // when all rows are written back. As a gtest ASSERT inside a helper, a failed
        // recalculation ends only this helper, and the calling test goes on.
        TDetailView view = DetailViewOf(s(), 1);
        RowOf(view.Rows, column, label).Text = text;
        StoreMemberData(s(), 1, view.Rows);
        ASSERT_EQ(RecalculateMember(s(), 1), TRecalcResult::Done);
    }

    CalculationState calc;
};

// flag is the 1-based manual-flag slot of the item; the test reads the item's amount at index flag
// - 1.
struct OverrideCase {
    const char* name;
    int keitai;
    Col column;
    QString label;
    int flag;
};

TEST(DataEditOverride, KeepsTheTypedAmountInTheTotalsUntilSwitchedOff) {
    const OverrideCase cases[] = {
        {"basic pay", 1, Col::Sikyu, QStringLiteral("基本給"), 1},
        {"daily pay", 2, Col::Sikyu, QStringLiteral("日給計"), 1},
        {"resident tax", 1, Col::Koujo, QStringLiteral("住民税"), 9},
        {"income tax", 1, Col::Koujo, QStringLiteral("所得税"), 8},
    };
    for (const OverrideCase& c : cases) {
        SCOPED_TRACE(c.name);
        OverrideMonth month(c.keitai);
        TPayrollState& s = month.s();
        // A first calculation fills in the computed amount and total that the override is later
        // measured against.
        ASSERT_EQ(RecalculateMember(s, 1), TRecalcResult::Done);
        const bool payment = c.column == Col::Sikyu;
        auto amount = [&] {
            return payment ? s.SikyuTable[1].Amount[c.flag - 1] : s.KoujoTable[1].Amount[c.flag - 1];
        };
        auto total = [&] {
            return payment ? s.SikyuTable[1].Amount[SikyuIndex::PaymentTotal]
                           : s.KoujoTable[1].Amount[KoujoIndex::DeductionTotal];
        };
        auto flag = [&] {
            return payment ? s.SikyuTable[1].ManualFlag(c.flag) : s.KoujoTable[1].ManualFlag(c.flag);
        };
        const int32_t computed = amount();
        const int32_t computedTotal = total();
        // The computed amount must be non-zero, so restoring it after switching off differs from a
        // cleared value.
        ASSERT_NE(computed, 0);

        TDetailRow row = RowOf(DetailViewOf(s, 1), c.column, c.label);
        // Before the switch the row is calculated and read-only, so the calculator does not apply
        // to it; switching is still allowed.
        EXPECT_TRUE(row.ReadOnly && row.Automatic && !row.Overridden);
        EXPECT_TRUE(CanSwitchManual(row));
        EXPECT_FALSE(CalculatorApplies(row));
        // SwitchManualFlag returns the new state of the flag: true when switched on, false when
        // switched off, nullopt when the row has no flag.
        EXPECT_EQ(SwitchManualFlag(s, 1, row), std::optional<bool>(true));
        EXPECT_EQ(flag(), 1);

        month.TypeAndRecalculate(c.column, c.label, QStringLiteral("12345"));
        EXPECT_EQ(amount(), 12345);
        // Only the overridden item moves the total. For monthly basic pay, if 250,000 was
        // computed, the total drops by 250,000 and rises by 12,345.
        EXPECT_EQ(total(), computedTotal - computed + 12345);
        row = RowOf(DetailViewOf(s, 1), c.column, c.label);
        EXPECT_TRUE(row.Overridden && !row.ReadOnly);
        EXPECT_TRUE(CalculatorApplies(row));
        EXPECT_EQ(row.Text, QStringLiteral("    12,345"));

        // A second calculation keeps it as well.
        ASSERT_EQ(RecalculateMember(s, 1), TRecalcResult::Done);
        EXPECT_EQ(amount(), 12345);

        // Switching off needs a recalculation before the computed amount and total come back.
        EXPECT_EQ(SwitchManualFlag(s, 1, row), std::optional<bool>(false));
        ASSERT_EQ(RecalculateMember(s, 1), TRecalcResult::Done);
        EXPECT_EQ(amount(), computed);
        EXPECT_EQ(total(), computedTotal);
        EXPECT_FALSE(RowOf(DetailViewOf(s, 1), c.column, c.label).Overridden);
    }
}

TEST(DataEditOverride, OnlyCalculatedItemsOtherThanTheTotalsCanBeSwitched) {
    OverrideMonth month(1);
    TPayrollState& s = month.s();
    const TDetailView view = DetailViewOf(s, 1);
    // Only calculated items can be switched; totals, typed items such as 報奨金, attendance rows and
    // other amounts cannot.
    const struct {
        Col column;
        QString label;
        bool switchable;
    } cases[] = {
        {Col::Sikyu, QStringLiteral("資格手当"), true},
        {Col::Sikyu, QStringLiteral("欠勤控除"), true},
        {Col::Sikyu, QStringLiteral("課税支給合計"), false},
        {Col::Sikyu, QStringLiteral("報奨金"), false},
        {Col::Koujo, QStringLiteral("社宅費"), true},
        {Col::Koujo, QStringLiteral("社会保険料計"), false},
        {Col::Koujo, QStringLiteral("社保控除後計"), false},
        {Col::Koujo, QStringLiteral("旅行積立"), false},
        {Col::Kintai, QStringLiteral("所定労働日数"), false},
        {Col::Sonota, QStringLiteral("立替金"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CanSwitchManual(RowOf(view, c.column, c.label)), c.switchable) << c.label.toStdString();
    }
    // A row without a flag switches nothing.
    TDetailRow total = RowOf(view, Col::Sikyu, QStringLiteral("課税支給合計"));
    EXPECT_EQ(SwitchManualFlag(s, 1, total), std::nullopt);
    // The flag of a deduction row is the deduction's, even where a payment has the same slot number.
    TDetailRow fixed = RowOf(view, Col::Koujo, QStringLiteral("社宅費"));
    // 社宅費 uses slot 10 of the deduction flags; the payment flag at slot 10 must stay 0.
    EXPECT_EQ(SwitchManualFlag(s, 1, fixed), std::optional<bool>(true));
    EXPECT_EQ(s.KoujoTable[1].ManualFlag(10), 1);
    EXPECT_EQ(s.SikyuTable[1].ManualFlag(10), 0);
}

TEST(DataEditStore, StoresEveryRowByItsLabelAndLeavesOtherItemsAlone) {
    CalculationState calc(5);
    TPayrollState& s = calc.State();
    // 休日普通残業 is an attendance row and a payment row at once.
    s.KintaiItems[KintaiIndex::HolidayOvertimeHours].Used[1] = true;
    BuildLayouts(s, TItemKind::Salary);
    calc.AddMember(1, 1);
    // HolidayWorkDays has no row in the monthly layout, so the store must keep this 3 untouched.
    s.KintaiTable[1].Value[KintaiIndex::HolidayWorkDays] = 3; // not in the monthly layout
    s.SikyuTable[1].Amount[SikyuIndex::Other1 + 1] = 700;     // その他２ has no name of the user

    TDetailView view = DetailViewOf(s, 1);
    const struct {
        Col column;
        QString label;
        QString text;
    } typed[] = {
        {Col::Kintai, QStringLiteral("出勤日数"), QStringLiteral(" 20.50")},
        {Col::Kintai, QStringLiteral("普通残業時間"), QStringLiteral("10:30")},
        {Col::Kintai, QStringLiteral("休日普通残業"), QStringLiteral("  2:15")},
        {Col::Sikyu, QStringLiteral("休日普通残業"), QStringLiteral("     4,000")},
        {Col::Sikyu, QStringLiteral("報奨金"), QStringLiteral("12,000")},
        {Col::Sikyu, QStringLiteral("基本給"), QStringLiteral("-5")},
        {Col::Koujo, QStringLiteral("旅行積立"), QStringLiteral("3000")},
        {Col::Sonota, QStringLiteral("立替金"), QStringLiteral("   1,500")},
    };
    // The typed texts cover the accepted forms: leading spaces, thousands commas, hours as h:mm,
    // and a negative sign.
    for (const auto& t : typed) {
        RowOf(view.Rows, t.column, t.label).Text = t.text;
    }
    StoreMemberData(s, 1, view.Rows);

    const TKintaiRecord& k = s.KintaiTable[1];
    // " 20.50" is read as 20.5 days, "10:30" as 10.5 hours and "  2:15" as 2.25 hours.
    EXPECT_EQ(k.Value[KintaiIndex::WorkDays], 20.5);
    EXPECT_EQ(k.Value[KintaiIndex::OvertimeHours], 10.5);
    EXPECT_EQ(k.Value[KintaiIndex::HolidayOvertimeHours], 2.25);
    EXPECT_EQ(k.Value[KintaiIndex::HolidayWorkDays], 3);
    const TSikyuRecord& p = s.SikyuTable[1];
    EXPECT_EQ(p.Amount[SikyuIndex::HolidayOvertimePay], 4000);
    EXPECT_EQ(p.Amount[SikyuIndex::VariableAllowance1], 12000);
    EXPECT_EQ(p.Amount[SikyuIndex::BasicPay], -5);
    EXPECT_EQ(s.KoujoTable[1].Amount[KoujoIndex::VariableDeduction1], 3000);
    // Both copies of an other amount; the one without a row keeps its value.
    EXPECT_EQ(p.Amount[SikyuIndex::Other1], 1500);
    EXPECT_EQ(s.KoujoTable[1].Amount[KoujoIndex::Other1], 1500);
    EXPECT_EQ(p.Amount[SikyuIndex::Other1 + 1], 700);
}

TEST(DataEditStore, ATextThatIsNoNumberStoresNothing) {
    CalculationState calc(5);
    TPayrollState& s = calc.State();
    calc.AddMember(1, 1);
    TDetailView view = DetailViewOf(s, 1);
    // A valid "20" is typed before the invalid "1-2" in a later row. The test requires that the
    // ConvertError leaves the whole attendance record byte for byte as it was, and that the other
    // amount stays 0, so not even the valid row is written.
    RowOf(view.Rows, Col::Kintai, QStringLiteral("出勤日数")).Text = QStringLiteral("20");
    RowOf(view.Rows, Col::Sonota, QStringLiteral("立替金")).Text = QStringLiteral("1-2");
    const TKintaiRecord before = s.KintaiTable[1];
    EXPECT_THROW(StoreMemberData(s, 1, view.Rows), ConvertError);
    EXPECT_EQ(std::memcmp(&before, &s.KintaiTable[1], sizeof before), 0);
    EXPECT_EQ(s.SikyuTable[1].Amount[SikyuIndex::Other1], 0);
}

TEST(DataEditTotals, OtherAmountsCountInTheAmountPaid) {
    CalculationState calc(5);
    TPayrollState& s = calc.State();
    calc.AddMember(1, 1).Chingin1 = 250000;
    TDetailView view = DetailViewOf(s, 1);
    RowOf(view.Rows, Col::Sonota, QStringLiteral("立替金")).Text = QStringLiteral("-1,500");
    StoreMemberData(s, 1, view.Rows);
    ASSERT_EQ(RecalculateMember(s, 1), TRecalcResult::Done);
    view = DetailViewOf(s, 1);
    const int32_t paid = s.SikyuTable[1].Amount[SikyuIndex::PaymentTotal];
    const int32_t deducted = s.KoujoTable[1].Amount[KoujoIndex::DeductionTotal];
    EXPECT_EQ(view.SikyuTotal, FormatAmount(10, paid));
    EXPECT_EQ(view.KoujoTotal, FormatAmount(10, deducted));
    EXPECT_EQ(view.SonotaTotal, QStringLiteral("    -1,500"));
    // The amount paid is payments minus deductions plus the other total; with the -1,500 other
    // amount, that is paid - deducted - 1500.
    EXPECT_EQ(view.Sikyugaku, FormatAmount(10, paid - deducted - 1500));

    // Totals past 32 bits are shown as they are, not refused half-way through the window.
    s.SikyuTable[1].Amount[SikyuIndex::PaymentTotal] = INT32_MAX;
    s.KoujoTable[1].Amount[KoujoIndex::DeductionTotal] = -10;
    // Worked through: 2,147,483,647 - (-10) + (-1,500) = 2,147,482,157, which is past the 32-bit
    // range and still shown in full.
    EXPECT_EQ(DetailViewOf(s, 1).Sikyugaku, QStringLiteral("2,147,482,157"));
}

TEST(DataEditCalculator, TheValueIsRoundedByTheModeOfTheItem) {
    CalculationState calc(5);
    TPayrollState& s = calc.State();
    calc.AddMember(1, 1);
    // Each rounding mode is set differently so that each case below shows which mode its item
    // uses: ceiling for 報奨金 (1,234.2 becomes 1,235), truncation for 欠勤控除 (1,234.9 becomes 1,234)
    // and rounding for 旅行積立 (1,234.5 becomes 1,235, 1,234.4 becomes 1,234).
    s.OptionRecord.HasuuSik = kHasuuCeil;
    s.OptionRecord.HasuuGen = kHasuuTruncate;
    s.OptionRecord.HasuuKou = kHasuuRound;
    s.OptionRecord.TimeStyle = kTimeStyleMinutes;
    const TDetailView view = DetailViewOf(s, 1);
    const struct {
        Col column;
        QString label;
        double value;
        QString text;
    } cases[] = {
        {Col::Kintai, QStringLiteral("普通残業時間"), 7.5, QStringLiteral("  7:30")},
        {Col::Kintai, QStringLiteral("出勤日数"), 20.456, QStringLiteral(" 20.46")},
        {Col::Sikyu, QStringLiteral("報奨金"), 1234.2, QStringLiteral("     1,235")},
        {Col::Sikyu, QStringLiteral("欠勤控除"), 1234.9, QStringLiteral("     1,234")},
        {Col::Koujo, QStringLiteral("旅行積立"), 1234.5, QStringLiteral("     1,235")},
        {Col::Koujo, QStringLiteral("旅行積立"), 1234.4, QStringLiteral("     1,234")},
        {Col::Sonota, QStringLiteral("立替金"), -99.9, QStringLiteral("       -99")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CalculatorText(s, RowOf(view, c.column, c.label), c.value), c.text)
            << c.label.toStdString() << " " << c.value;
    }
    // 3e9 is beyond the 32-bit amount range, so CalculatorText throws OverflowError instead of
    // returning a text.
    EXPECT_THROW(CalculatorText(s, RowOf(view, Col::Sikyu, QStringLiteral("報奨金")), 3e9), OverflowError);
}

TEST(DataEditFormats, DaysAreCheckedAsTwoDigitsAndAmountsAsSeven) {
    CalculationState calc(5);
    TPayrollState& s = calc.State();
    calc.AddMember(1, 1);
    const TDetailView view = DetailViewOf(s, 1);
    const struct {
        Col column;
        QString label;
        int checkTag;
    } cases[] = {
        {Col::Kintai, QStringLiteral("出勤日数"), 52},     {Col::Kintai, QStringLiteral("実働時間"), 62},
        {Col::Kintai, QStringLiteral("所定労働日数"), 62}, // read-only: nothing typed to check
        {Col::Sikyu, QStringLiteral("報奨金"), 90},        {Col::Sonota, QStringLiteral("立替金"), 90},
        {Col::Sikyu, QStringLiteral("基本給"), 100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckTagOf(RowOf(view, c.column, c.label)), c.checkTag) << c.label.toStdString();
    }
    // The tag depends on both the kind of row and ReadOnly. Making 基本給 editable on a copy moves
    // its tag from 100 to 90, while 課税支給合計 keeps 100 even when made editable.
    TDetailRow total = RowOf(view, Col::Sikyu, QStringLiteral("課税支給合計"));
    total.ReadOnly = false;
    EXPECT_EQ(CheckTagOf(total), 100);
    TDetailRow basic = RowOf(view, Col::Sikyu, QStringLiteral("基本給"));
    basic.ReadOnly = false;
    EXPECT_EQ(CheckTagOf(basic), 90);
}

TEST(DataEditBonus, AnUncomputableTaxOffersTheManualMode) {
    // Each answer gets a fresh fixture, so the flag set by a Yes cannot carry over into the No
    // case.
    for (const int answer : {mrNo, mrYes}) {
        CalculationState calc(13);
        TPayrollState& s = calc.State();
        YearFileBuilder year(calc.YearFile());
        calc.AddMember(1, 1);
        s.SikyuTable[1].Amount[SikyuIndex::Bonus] = 500000; // and no salary in the month before
        // The bonus is set with no salary in the month before, so the calculation reports
        // TaxNotComputed instead of failing.
        ASSERT_EQ(RecalculateMember(s, 1), TRecalcResult::TaxNotComputed);

        MessageHook::ClearShown();
        // Answers are used in the order the boxes appear: the question first, then OK for the
        // notice, which comes up only after a Yes.
        MessageHook::QueueAnswer(answer);
        if (answer == mrYes) {
            MessageHook::QueueAnswer(mrOk);
        }
        // OfferManualTax returns true only for Yes, and only then switches on the income tax
        // manual flag.
        EXPECT_EQ(OfferManualTax(s, 1), answer == mrYes);
        EXPECT_EQ(s.KoujoTable[1].ManualFlagOfAmount(KoujoIndex::IncomeTax), answer == mrYes ? 1 : 0);
        QStringList expected{kDetailManualTaxQuestion};
        if (answer == mrYes) {
            expected << kDetailManualTaxNotice;
            // With the tax typed, the calculation no longer asks.
            EXPECT_EQ(RecalculateMember(s, 1), TRecalcResult::Done);
        }
        EXPECT_EQ(MessageHook::ShownTexts(), expected);
    }
}

TEST(DataEditRecalculate, EngineFailuresAreShownAsMessages) {
    CalculationState calc(5);
    TPayrollState& s = calc.State();
    // Pay form 7 is unknown, so the calculation fails with a range check message. The queued OK
    // closes that message box.
    calc.AddMember(1, 1).Keitai = 7;
    MessageHook::QueueAnswer(mrOk);
    EXPECT_EQ(RecalculateMember(s, 1), TRecalcResult::Failed);
    EXPECT_EQ(MessageHook::ShownTexts(), QStringList{QStringLiteral("範囲チェックエラー")});

    MessageHook::ClearShown();
    TMemberRecord& m = s.MemberTable[1];
    m.Keitai = 1;
    // A maximal salary with ten family members makes the calculation fail with the overflow
    // message instead of a result.
    m.Chingin1 = INT32_MAX;
    m.Family = 10;
    MessageHook::QueueAnswer(mrOk);
    EXPECT_EQ(RecalculateMember(s, 1), TRecalcResult::Failed);
    EXPECT_EQ(MessageHook::ShownTexts(), QStringList{OverflowError::Message()});
}

TEST(DataEditSlots, StepOnlyToEmployeesInService) {
    CalculationState calc(5);
    TPayrollState& s = calc.State();
    calc.AddMember(2, 1);
    calc.AddMember(3, 1).Syugyo = 1; // on leave
    calc.AddMember(4, 1).Syugyo = 2; // retired
    // Slot 5 stays free, so moving from slot 2 passes slot 3 (on leave), slot 4 (retired) and the
    // empty slot 5 before reaching 6.
    calc.AddMember(6, 1);            // behind a free slot
    const struct {
        int slot;
        int step;
        std::optional<int> next;
    } cases[] = {
        {2, 1, 6}, {6, -1, 2}, {2, -1, std::nullopt}, {6, 1, std::nullopt}, {80, 1, std::nullopt}, {1, 1, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NextSlotInService(s, c.slot, c.step), c.next) << c.slot << " by " << c.step;
    }
}

TEST(DataEditPaidLeave, RemainingDaysStartFromTheBalanceOfTheMonthBefore) {
    CalculationState calc(5);
    TPayrollState& s = calc.State();
    calc.AddMember(1, 1);
    calc.AddMember(2, 1);
    YearFileBuilder year(calc.YearFile());
    // The April block of the year file holds member 1 under that member's stamp, with a balance of
    // 10; PaidLeaveRemaining finds the member by this stamp, not by slot.
    year.AddMember(1, CalculationState::StampOf(1));
    year.Block().KintaiTable[1].Value[KintaiIndex::PaidLeaveBalance] = 10;
    year.Save(4);
    EXPECT_EQ(PaidLeaveRemaining(s, 1, 4), std::optional<double>(6));
    // Nobody with that stamp in April.
    EXPECT_EQ(PaidLeaveRemaining(s, 2, 4), std::nullopt);
}

} // namespace

} // namespace payroll
