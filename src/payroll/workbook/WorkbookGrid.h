#pragma once

#include "payroll/Common.h"
#include "payroll/calc/GridText.h"
#include "payroll/calc/InputHelpers.h"

#include <QChar>
#include <QString>
#include <array>

namespace payroll {

// The workbook grid without its widget: which rows it has, what its cells show, what leaving a cell
// does to the text, where Enter goes and which keys a cell takes.

// Which cells of a row are typed, per pay form, and which rows are attendance rows.
class TWorkbookRows {
public:
    static constexpr int kMaxRows = 64;  // rows 1..64 have entries
    static constexpr int kUsedRows = 52; // a build clears rows 1..52

    // Everything enabled, nothing an attendance row: the state before the first build.
    TWorkbookRows();

    // Cell of row r for an employee of pay form f (1 月給, 2 日給, 3 時間給); f = 0 is a column
    // without an employee and is always enabled. Rows and pay forms out of range are not enabled.
    bool Enabled(int row, int payForm) const;
    void SetEnabled(int row, int payForm, bool enabled);

    bool Attendance(int row) const;
    void SetAttendance(int row, bool attendance);

private:
    std::array<std::array<bool, 5>, kMaxRows + 1> rowEnabled_{};
    std::array<bool, kUsedRows + 1> attendanceRow_{};
};

// The period as the caption names it, e.g. "令和8年4月支給給与", "令和8年・冬季賞与".
QString PeriodText(const TSessionInfo& session, const TOptionRecord& options);
// The window caption with a period open: the title followed by the period in brackets.
QString PeriodCaption(const QString& applicationTitle, const TSessionInfo& session,
                      const TOptionRecord& options);

// Whether an employee has a column: a used slot whose status is in service.
bool HasGridColumn(const TMemberRecord& member);

// The header row: the names of the employees in service from column 1 on, the rest empty.
void BuildGridHeader(const TPayrollState& state, TGridText& grid);

// The rows of the open period's kind from the item layouts: one row for every layout position that is
// typed ("V") for at least one pay form, with the values of the period records. Columns behind the last
// employee are empty. The row count becomes the header row plus the rows made.
void BuildGridRows(const TPayrollState& state, TGridText& grid, TWorkbookRows& rows);

// The pay form of the employee of grid column col; 0 when the column shows no employee (a free slot or
// no slot at all), -1 for a pay form outside 1..3.
int PayFormOfColumn(const TPayrollState& state, int col);

// Rows whose hours are written as hours and minutes when the cell is left.
bool IsTimeRow(const QString& label);

// The format a cell of a row gets when it is left.
enum class TCellKind {
    Days,    // at most 31, "%6.2f"
    Hours,   // FormatHours
    Decimal, // "%6.2f"
    Amount,  // FormatAmount(7)
};
TCellKind CellKindOfRow(const QString& label, bool attendance);
// The numeric field tag the cell's text is normalised with.
int TagOfCellKind(TCellKind kind);
QString FormatCellValue(double value, TCellKind kind, int timeStyle);

// Leaving cell (col, row): the text is normalised by the row's format (bad input is reported and the
// cell becomes 0), days above 31 are refused, and the value is shown in the row's format. Nothing for a
// fixed cell or a column without an employee name.
void LeaveCell(const TPayrollState& state, TGridText& grid, const TWorkbookRows& rows, int col, int row);

// Leaving a 有休日数 cell: every 有休残日数 row of the column shows the balance at the end of the
// previous month less the days taken now. Nothing for another row, a column without an employee, or an
// employee who had no previous month; a year file that cannot be read is reported.
void UpdatePaidLeaveBalance(const TPayrollState& state, TGridText& grid, int col, int row);

// Enter: the next row below curRow, wrapping to row 1, whose cell is typed for the pay form. When no
// other row is typed for it, curRow is kept.
int NextEnterRow(const TWorkbookRows& rows, int rowCount, int curRow, int payForm);

// Whether a typed character goes into a cell of the row: digits and "-" everywhere, "." in attendance
// rows, ":" in attendance rows of hours.
bool IsGridKeyAccepted(const QString& label, bool attendance, QChar key);

// Saving a month whose next month was saved already asks first, when something changed.
bool AsksNextMonthQuestion(int period, bool changed, const TPayrollYearHeader& header);
extern const QString kNextMonthQuestion;

} // namespace payroll
