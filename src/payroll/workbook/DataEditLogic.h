#pragma once

#include "payroll/Common.h"
#include "payroll/calc/InputHelpers.h"
#include "payroll/calc/ItemLabels.h"

#include <QString>
#include <optional>
#include <span>
#include <vector>

namespace payroll {

// What the detail entry window shows of one employee and how it writes his values back: the rows come
// from the layouts of his pay form, values are found and stored by label, and the manual flags decide
// which calculated amounts the user may type. No widget is needed here.

// The four columns of the window, in the order of its rows.
enum class TDetailColumn { Kintai, Sikyu, Koujo, Sonota };

inline constexpr int kDetailRowCount = kKintaiRows + kSikyuRows + kKoujoRows + kSonotaRows;

// Field formats: attendance Tag 62 and 6 characters, amounts Tag 100 and 7 characters. A formatted
// amount is 10 wide; a field whose whole text has that width takes 10 characters while it keeps it.
inline constexpr int kKintaiTag = 62;
inline constexpr int kAmountTag = 100;
inline constexpr int kKintaiMaxLength = 6;
inline constexpr int kAmountMaxLength = 7;
inline constexpr int kAmountShownWidth = 10;

// One row as shown for an employee.
struct TDetailRow {
    TDetailColumn Column = TDetailColumn::Kintai;
    int Row = 0;             // 0-based within its column
    QString Label;           // empty: an empty row, whose edit is not shown
    bool Automatic = false;  // a calculated item (kind "F"), on the automatic-item colour
    bool Overridden = false; // its manual flag is on: red text, editable
    bool ReadOnly = true;
    QString Text;

    bool Visible() const { return !Label.isEmpty(); }
};

struct TDetailView {
    QString Caption; // "詳細入力画面 【name】"
    QString Name;
    // kDetailRowCount rows: 16 attendance, 18 payment, 18 deduction and 3 other rows, in this order.
    std::vector<TDetailRow> Rows;
    QString SikyuTotal;  // 支給合計
    QString KoujoTotal;  // 控除合計
    QString SonotaTotal; // その他合計
    QString Sikyugaku;   // 差引支給額
};

inline const QString kDetailCaption = QStringLiteral("詳細入力画面");

// The label table of the options' user item names.
TItemLabelTable DetailLabels(const TPayrollState& state);

// The employee of a slot as the window shows him. An employee whose pay form is outside 1..3 shows no
// rows (the calculation reports that). The totals are formed exactly, so showing never fails.
TDetailView DetailViewOf(const TPayrollState& state, int slot);

// Stores every row back by label: attendance through ParseDecimal, amounts through StrToAmount; an other
// row into both copies of its amount. Rows whose label names nothing store nothing. A text that is no
// number throws ConvertError before anything is stored.
void StoreMemberData(TPayrollState& state, int slot, std::span<const TDetailRow> rows);

// The manual-flag number of a row: payments by SikyuManualSlot, deductions by KoujoManualSlot; 0 for
// attendance and other rows and for items without a flag.
int ManualSlotOf(const TItemLabelTable& labels, const TDetailRow& row);

// 修正ON/OFF applies to calculated payments and deductions other than the three totals.
bool CanSwitchManual(const TDetailRow& row);
// 電卓 applies to a field the user may type into.
bool CalculatorApplies(const TDetailRow& row);

// Inverts the row's manual flag of the slot; its new state, or nothing for a row without a flag.
std::optional<bool> SwitchManualFlag(TPayrollState& state, int slot, const TDetailRow& row);

// The days items, checked as two digits and at most 31.
bool IsDayItem(const QString& label);

// The Tag and the number of characters of a column's fields.
int TagOf(TDetailColumn column);
int MaxLengthOf(TDetailColumn column);
// The Tag a typed text is checked with when the field is left: days 52, amounts 90 (but the three
// totals), the field's own Tag otherwise. A read-only field holds no typed text and keeps its own Tag.
int CheckTagOf(const TDetailRow& row);

// The text a field shows for a normalised text: hours by FormatHours, other attendance "%6.2f",
// amounts in 10 with separators. Throws ConvertError on a text that is no number.
QString FormatRowText(const TPayrollState& state, const TDetailRow& row, const QString& normalized);

// The text a field takes from the calculator: attendance as hours or "%6.2f"; amounts rounded by the
// mode of their kind (deductions HasuuKou, the two reductions HasuuGen, other payments HasuuSik, other
// rows toward zero) and shown 10 wide. Throws OverflowError when the amount leaves 32 bits.
QString CalculatorText(const TPayrollState& state, const TDetailRow& row, double value);

enum class TRecalcResult { Done, TaxNotComputed, Failed };

// The engine's calculation of the slot for the open period's kind. A failure of the engine is shown as a
// message (the records then hold what the engine got to) and gives Failed.
TRecalcResult RecalculateMember(TPayrollState& state, int slot);

// A bonus tax the table cannot give: asks whether to type it; Yes switches the slot's income-tax flag
// on and tells the user so. True on Yes.
bool OfferManualTax(TPayrollState& state, int slot);
extern const QString kDetailManualTaxQuestion;
extern const QString kDetailManualTaxNotice;

// The paid leave left after paidLeaveDays: the balance at the end of the previous month less them, or
// nothing when that month has no balance for the employee. Throws IoError.
std::optional<double> PaidLeaveRemaining(const TPayrollState& state, int slot, double paidLeaveDays);

// An employee in service: a used slot whose status is 0.
bool IsInService(const TPayrollState& state, int slot);
// The nearest slot beyond slot in the direction step (-1 or 1) that holds an employee in service, or
// nothing.
std::optional<int> NextSlotInService(const TPayrollState& state, int slot, int step);

} // namespace payroll
