/*
 * Computes the workbook grid's text and input rules without a widget. BuildGridHeader and
 * BuildGridRows fill a TGridText from the member table, the item layouts and the period records,
 * and record in TWorkbookRows which pay forms type into each row and which rows are attendance
 * rows. The editing functions read those flags and the row labels back: LeaveCell reformats a cell
 * by its kind, UpdatePaidLeaveBalance recomputes the balance rows, NextEnterRow skips rows not
 * typed for the column's pay form, and IsGridKeyAccepted filters keys. BuildGridRows must run
 * before editing, since TWorkbookRows starts with every row enabled and none an attendance row.
 */
#include "payroll/workbook/WorkbookGrid.h"

#include "payroll/calc/GridItems.h"
#include "payroll/calc/InputHelpers.h"
#include "payroll/calc/ItemLabels.h"
#include "payroll/calc/PeriodLookup.h"
#include "payroll/settings/OptionLogic.h"
#include "platform/IoError.h"
#include "platform/Messages.h"
#include "platform/NumericInput.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace payroll {

namespace {

// UpdatePaidLeaveBalance finds the taken-days cell and the balance rows by these labels.
const QString kPaidLeaveDays = QStringLiteral("有休日数");
const QString kPaidLeaveBalance = QStringLiteral("有休残日数");

// The attendance rows whose days cannot exceed a month.
bool IsDayRow(const QString& label) {
    static const QString kDays[] = {QStringLiteral("出勤日数"), kPaidLeaveDays, QStringLiteral("欠勤日数"),
                                    QStringLiteral("休日出勤日数"), QStringLiteral("特別休暇日数")};
    return std::find(std::begin(kDays), std::end(kDays), label) != std::end(kDays);
}

// Selects the record and the amount index that a built row's cells read from.
enum class TGroup { Attendance, Payments, Deductions, Others };

// The index of label among three user names, -1 when it is none of them.
int IndexOfName(const QString& label, const QString& a, const QString& b, const QString& c) {
    if (label == a) {
        return 0;
    }
    if (label == b) {
        return 1;
    }
    return label == c ? 2 : -1;
}

// What a cell of a freshly built row shows for the employee of a slot.
QString BuiltCellText(const TPayrollState& state, const TItemLabelTable& labels, TGroup group,
                      const QString& label, int slot) {
    const TOptionRecord& o = state.OptionRecord;
    const bool bonus = state.SessionInfo.Period > 12;
    int32_t amount = 0;
    switch (group) {
    case TGroup::Attendance: {
        const double value = labels.KintaiValue(state.KintaiTable[slot], label);
        return IsTimeItemName(label) ? FormatHours(value, o.TimeStyle) : Format(u"%6.2f", {value});
    }
    case TGroup::Payments: {
        const TSikyuRecord& sikyu = state.SikyuTable[slot];
        if (bonus && label == ItemLabel::Bonus) {
            amount = sikyu.Amount[SikyuIndex::Bonus];
        } else if (bonus && label == ItemLabel::ExecutivePay) {
            amount = sikyu.Amount[SikyuIndex::ExecutivePay];
        } else if (const int i = IndexOfName(label, o.VarTeate1, o.VarTeate2, o.VarTeate3); i >= 0) {
            amount = sikyu.Amount[SikyuIndex::VariableAllowance1 + i];
        }
        break;
    }
    case TGroup::Deductions:
        if (const int i = IndexOfName(label, o.VarKoujo1, o.VarKoujo2, o.VarKoujo3); i >= 0) {
            amount = state.KoujoTable[slot].Amount[KoujoIndex::VariableDeduction1 + i];
        }
        break;
    case TGroup::Others:
        if (const int i = IndexOfName(label, o.Sonota1, o.Sonota2, o.Sonota3); i >= 0) {
            amount = state.SikyuTable[slot].Amount[SikyuIndex::Other1 + i];
        }
        break;
    }
    return FormatAmount(7, amount);
}

// Positions comes from pay form 1's row of the layout, and Item is read with that count for every
// form.
struct TLayoutGroup {
    TGroup Group;
    int Positions;
    // Entry [f][k]: the item of pay form f at position k.
    std::function<const QString&(int f, int k)> Item;
};

// The lambda holds a reference to the layout, so the group is usable only while the state it came
// from is alive; BuildGridRows uses it within the call.
template <class Layout>
TLayoutGroup GroupOf(TGroup group, const Layout& layout) {
    return {group, static_cast<int>(layout[1].size()),
            [&layout](int f, int k) -> const QString& { return layout[f][static_cast<std::size_t>(k)]; }};
}

} // namespace

// Row 0 and pay form 0 are also filled, and no build changes form 0, so columns without an
// employee stay enabled.
TWorkbookRows::TWorkbookRows() {
    for (auto& row : rowEnabled_) {
        row.fill(true);
    }
}

// Row 0 is the header row and is never reported as enabled.
bool TWorkbookRows::Enabled(int row, int payForm) const {
    if (row < 1 || row > kMaxRows || payForm < 0 || payForm > kPayFormCount) {
        return false;
    }
    return rowEnabled_[static_cast<std::size_t>(row)][static_cast<std::size_t>(payForm)];
}

void TWorkbookRows::SetEnabled(int row, int payForm, bool enabled) {
    if (row >= 1 && row <= kMaxRows && payForm >= 0 && payForm <= kPayFormCount) {
        rowEnabled_[static_cast<std::size_t>(row)][static_cast<std::size_t>(payForm)] = enabled;
    }
}

// Rows beyond kUsedRows are never attendance rows.
bool TWorkbookRows::Attendance(int row) const {
    return row >= 1 && row <= kUsedRows && attendanceRow_[static_cast<std::size_t>(row)];
}

void TWorkbookRows::SetAttendance(int row, bool attendance) {
    if (row >= 1 && row <= kUsedRows) {
        attendanceRow_[static_cast<std::size_t>(row)] = attendance;
    }
}

// Periods 13 and 14 have fixed bonus names and 15 uses the option's TokuSyoyo. Any other value is
// printed as a month number.
QString PeriodText(const TSessionInfo& session, const TOptionRecord& options) {
    QString text = Format(u"%s%d年", {session.EraName, session.EraYear});
    switch (session.Period) {
    case 13:
        return text + QStringLiteral("・夏期賞与");
    case 14:
        return text + QStringLiteral("・冬季賞与");
    case 15:
        return text + QStringLiteral("・") + options.TokuSyoyo;
    default:
        return text + Format(u"%d月支給給与", {session.Period});
    }
}

QString PeriodCaption(const QString& applicationTitle, const TSessionInfo& session,
                      const TOptionRecord& options) {
    return Format(u"%s　　【%s】", {applicationTitle, PeriodText(session, options)});
}

// A non-empty Stamp marks a used slot, and only Syugyo 0 gets a column.
bool HasGridColumn(const TMemberRecord& member) {
    return !member.Stamp.Empty() && member.Syugyo == 0;
}

// Names go out in slot order, so column c is the c-th slot with a column. BuildGridRows fills its
// cells in the same order.
void BuildGridHeader(const TPayrollState& state, TGridText& grid) {
    for (int col = 1; col < TGridText::kColumnCount; ++col) {
        grid.Cell(col, 0).clear();
    }
    int col = 1;
    for (int slot = 1; slot <= kMaxMembers; ++slot) {
        if (HasGridColumn(state.MemberTable[slot])) {
            grid.Cell(col++, 0) = state.MemberTable[slot].Simei.ToUnicode();
        }
    }
}

void BuildGridRows(const TPayrollState& state, TGridText& grid, TWorkbookRows& rows) {
    // Only pay forms 1..kPayFormCount are reset; form 0 stays enabled.
    for (int row = 1; row <= TWorkbookRows::kUsedRows; ++row) {
        for (int f = 1; f <= kPayFormCount; ++f) {
            rows.SetEnabled(row, f, false);
        }
        rows.SetAttendance(row, false);
    }
    const bool bonus = state.SessionInfo.Period > 12;
    std::vector<TLayoutGroup> groups;
    // Bonus periods have no attendance rows.
    if (!bonus) {
        groups.push_back(GroupOf(TGroup::Attendance, state.KintaiLayout));
    }
    groups.push_back(GroupOf(TGroup::Payments, state.SikyuLayout));
    groups.push_back(GroupOf(TGroup::Deductions, state.KoujoLayout));
    groups.push_back(GroupOf(TGroup::Others, state.SonotaLayout));

    int positions = 0;
    for (const TLayoutGroup& g : groups) {
        positions += g.Positions;
    }
    // The row count is first raised so that every possible row can be written, then trimmed to the
    // rows actually made.
    grid.SetRowCount(std::max(grid.RowCount(), positions + 1));

    const TItemLabelTable labels(UserItemNamesOf(state.OptionRecord));
    int row = 1;
    int col = 0;
    for (const TLayoutGroup& g : groups) {
        for (int k = 0; k < g.Positions; ++k) {
            int last = 0;
            for (int f = 1; f <= kPayFormCount; ++f) {
                // An item starting with 'F' is fixed for that form. The label comes from the last
                // form that types it, e.g. typed for forms 1 and 3 but F for 2 enables forms 1 and
                // 3 and takes the label from form 3.
                const bool typed = !g.Item(f, k).startsWith(u'F');
                rows.SetEnabled(row, f, typed);
                if (typed) {
                    last = f;
                }
            }
            if (last == 0) {
                continue; // the next position reuses this row's entries
            }
            const QString label = LabelOfItemName(MapCustomItemName(state.OptionRecord, g.Item(last, k)));
            grid.Cell(0, row) = label;
            col = 1;
            for (int slot = 1; slot <= kMaxMembers; ++slot) {
                if (HasGridColumn(state.MemberTable[slot])) {
                    grid.Cell(col++, row) = BuiltCellText(state, labels, g.Group, label, slot);
                }
            }
            if (g.Group == TGroup::Attendance) {
                rows.SetAttendance(row, true);
            }
            ++row;
        }
    }
    grid.SetRowCount(row);
    // col stays 0 only when no row was built; otherwise it is one past the last employee column,
    // and the columns from there on are cleared of text from earlier builds.
    if (col >= 1) {
        for (int r = 1; r < row; ++r) {
            for (int c = col; c < TGridText::kColumnCount; ++c) {
                grid.Cell(c, r).clear();
            }
        }
    }
}

int PayFormOfColumn(const TPayrollState& state, int col) {
    // A slot above kMaxMembers means the column has no employee.
    const int slot = MemberSlotOfColumn(state, col);
    if (slot > kMaxMembers || state.MemberTable[slot].Stamp.Empty()) {
        return 0;
    }
    const int32_t payForm = state.MemberTable[slot].Keitai;
    return payForm >= 1 && payForm <= kPayFormCount ? payForm : -1;
}

bool IsTimeRow(const QString& label) {
    static const QString kTimes[] = {QStringLiteral("実働時間"),     QStringLiteral("普通残業時間"),
                                     QStringLiteral("深夜残業時間"), QStringLiteral("休日普通残業"),
                                     QStringLiteral("休日深夜残業"), QStringLiteral("遅刻早退時間")};
    return std::find(std::begin(kTimes), std::end(kTimes), label) != std::end(kTimes);
}

// Rows that are not attendance rows are amounts whatever their label.
TCellKind CellKindOfRow(const QString& label, bool attendance) {
    if (!attendance) {
        return TCellKind::Amount;
    }
    if (IsDayRow(label)) {
        return TCellKind::Days;
    }
    return IsTimeRow(label) ? TCellKind::Hours : TCellKind::Decimal;
}

int TagOfCellKind(TCellKind kind) {
    switch (kind) {
    case TCellKind::Days:
        return 52;
    case TCellKind::Hours:
    case TCellKind::Decimal:
        return 62;
    case TCellKind::Amount:
        break;
    }
    return 90;
}

QString FormatCellValue(double value, TCellKind kind, int timeStyle) {
    switch (kind) {
    case TCellKind::Hours:
        return FormatHours(value, timeStyle);
    case TCellKind::Days:
    case TCellKind::Decimal:
        return Format(u"%6.2f", {value});
    case TCellKind::Amount:
        break;
    }
    return FormatAmount(7, value);
}

// Header cells, cells out of range and columns with an empty header are left alone.
void LeaveCell(const TPayrollState& state, TGridText& grid, const TWorkbookRows& rows, int col, int row) {
    if (col < 1 || row < 1 || col >= TGridText::kColumnCount || row >= grid.RowCount() ||
        grid.Cell(col, 0).isEmpty()) {
        return;
    }
    const TCellKind kind = CellKindOfRow(grid.Label(row), rows.Attendance(row));
    QString text = NormalizeNumericInput(grid.Cell(col, row), TagOfCellKind(kind));
    double value = 0;
    try {
        // A day count above kMaxDays is reported and treated as empty, so e.g. "35" becomes "
        // 0.00".
        if (kind == TCellKind::Days && !text.isEmpty() && ParseDecimal(text, ScreenReporter()) > kMaxDays) {
            ShowMessage(MsgKind::Error, kDayLimitMessage);
            text.clear();
        }
        // Every kind is parsed through ParseHoursMinutes; FormatCellValue then writes the value in
        // the row's own format.
        value = text.isEmpty() ? 0 : ParseHoursMinutes(text, ScreenReporter());
    } catch (const ConvertError& e) {
        ShowMessage(MsgKind::Error, e.Message());
        value = 0;
    }
    grid.Cell(col, row) = FormatCellValue(value, kind, state.OptionRecord.TimeStyle);
}

void UpdatePaidLeaveBalance(const TPayrollState& state, TGridText& grid, int col, int row) {
    if (col < 1 || col >= TGridText::kColumnCount || row < 1 || row >= grid.RowCount() ||
        grid.Label(row) != kPaidLeaveDays) {
        return;
    }
    const int slot = MemberSlotOfColumn(state, col);
    if (slot > kMaxMembers) {
        return;
    }
    // The balance comes from the previous period for this employee's stamp; kNoPaidLeaveBalance
    // means there is none, and nothing changes.
    double previous = kNoPaidLeaveBalance;
    try {
        previous =
            PreviousPaidLeaveBalance(state, state.SessionInfo.Period - 1, state.MemberTable[slot].Stamp);
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, e.Message());
        return;
    }
    if (previous == kNoPaidLeaveBalance) {
        return;
    }
    double taken = 0;
    const QString& cell = grid.Cell(col, row);
    // A blank cell counts as 0 days taken.
    if (!cell.trimmed().isEmpty()) {
        try {
            taken = ParseDecimal(cell, ScreenReporter());
        } catch (const ConvertError& e) {
            ShowMessage(MsgKind::Error, e.Message());
            return;
        }
    }
    for (int r = 1; r < grid.RowCount(); ++r) {
        if (grid.Label(r) == kPaidLeaveBalance) {
            // E.g. a previous balance of 10 less 2.5 days taken shows "  7.50".
            grid.Cell(col, r) = Format(u"%6.2f", {previous - taken});
        }
    }
}

// Row 0 is the header, so only rows 1..rowCount-1 are searched.
int NextEnterRow(const TWorkbookRows& rows, int rowCount, int curRow, int payForm) {
    const int last = rowCount - 1;
    if (last < 1) {
        return curRow;
    }
    int row = curRow;
    // One full cycle at most: a pay form without any typed row keeps the current row.
    for (int step = 0; step < last; ++step) {
        row = row >= last ? 1 : row + 1;
        if (rows.Enabled(row, payForm)) {
            return row;
        }
    }
    return curRow;
}

bool IsGridKeyAccepted(const QString& label, bool attendance, QChar key) {
    // Only ASCII digits pass, so full-width digits are refused.
    if (key.isDigit() && key.unicode() < 0x80) {
        return true;
    }
    if (key == u'-') {
        return true;
    }
    if (!attendance) {
        return false;
    }
    if (key == u'.') {
        return true;
    }
    // ':' passes only in attendance rows whose label contains 時間 or 残業.
    return key == u':' && (label.contains(QStringLiteral("時間")) || label.contains(QStringLiteral("残業")));
}

bool AsksNextMonthQuestion(int period, bool changed, const TPayrollYearHeader& header) {
    // Only months 1..11 can ask, since December has no next month; bonus periods never ask.
    return period >= 1 && period < 12 && changed && header.Saved(period + 1) != 0;
}

const QString kNextMonthQuestion =
    QStringLiteral("現在入力中の月の翌月データが存在します。\n"
                   "この状態で修正した内容は翌月に引き継がれない事が有ります。\n"
                   "データの保存を行いますか？");

} // namespace payroll
