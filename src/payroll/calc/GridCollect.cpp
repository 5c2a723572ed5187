/*
 * Carries the workbook grid into the period records of each slot before the calculation.
 * TGridColumnSource reads every row label once, noting the attendance index, the bonus and
 * executive-pay rows, and, for each pay form, which typed payment or deduction the row fills.
 * CollectSalaryColumn and CollectBonusColumn then clear a free or not-in-service slot, or find the
 * slot's column and copy its cells into the attendance, payment and deduction records. Cells are
 * parsed through ParseDecimal; a cell that fails to parse is reported and taken as 0.
 */
#include "payroll/calc/GridCollect.h"

#include "payroll/calc/InputHelpers.h"
#include "platform/Convert.h"
#include "platform/Truncate.h"

#include <cstring>
#include <stdexcept>

namespace payroll {

namespace {

// A cell the normaliser let through but that is still no number (a lone point) counts as 0 after
// its message, so one bad cell does not stop the whole calculation.
double CellValue(const TGridColumnSource& source, int col, int row) {
    try {
        return ParseDecimal(source.Grid().Cell(col, row), source.Reporter());
    } catch (const ConvertError& e) {
        source.Reporter().Show(MsgKind::Error, e.Message());
        return 0;
    }
}

// Half-open range: InRange(i, first, 3) holds for first, first+1 and first+2 only.
bool InRange(int index, int first, int count) {
    return index >= first && index < first + count;
}

// The typed payments and deductions, cleared before each collection so that a row no longer in the grid
// leaves 0 behind.
constexpr int kTypedPayments[] = {SikyuIndex::VariableAllowance1,
                                  SikyuIndex::VariableAllowance1 + 1,
                                  SikyuIndex::VariableAllowance1 + 2,
                                  SikyuIndex::Other1,
                                  SikyuIndex::Other1 + 1,
                                  SikyuIndex::Other1 + 2};
// Three variable deductions and three "other" deductions; each collection zeroes them before
// filling the rows the grid has.
constexpr int kTypedDeductions[] = {KoujoIndex::VariableDeduction1,
                                    KoujoIndex::VariableDeduction1 + 1,
                                    KoujoIndex::VariableDeduction1 + 2,
                                    KoujoIndex::Other1,
                                    KoujoIndex::Other1 + 1,
                                    KoujoIndex::Other1 + 2};

// Used on whole plain records, so every amount and every manual flag becomes 0.
void Zero(void* record, std::size_t size) {
    std::memset(record, 0, size);
}

// Both the free-slot and the not-in-service case stop the collection; the records they clear are
// never left with stale flags, which would otherwise keep an old amount as a manual override.
bool ClearUnusedSlot(TPayrollState& state, int slot, TColumnCollect& result) {
    // An empty stamp marks a free slot: all three records, attendance included, are zeroed.
    if (state.MemberTable[slot].Stamp.Empty()) {
        Zero(&state.KintaiTable[slot], sizeof(TKintaiRecord));
        Zero(&state.SikyuTable[slot], sizeof(TSikyuRecord));
        Zero(&state.KoujoTable[slot], sizeof(TKoujoRecord));
        result = TColumnCollect::FreeSlot;
        return true;
    }
    // A non-zero status means not in service; the attendance is kept and only payments and
    // deductions are cleared.
    if (state.MemberTable[slot].Syugyo != 0) {
        Zero(&state.SikyuTable[slot], sizeof(TSikyuRecord));
        Zero(&state.KoujoTable[slot], sizeof(TKoujoRecord));
        result = TColumnCollect::NotInService;
        return true;
    }
    return false;
}

int32_t AmountOfCell(const TGridColumnSource& source, int col, int row) {
    return TruncateAmount(CellValue(source, col, row));
}

// Variable allowances and "other" amounts of the payment record, for rows the pay form types in the grid.
void CollectVariablePayments(const TGridColumnSource& source, int payForm, int col, TSikyuRecord& sikyu) {
    // Writes only the rows the pay form types in the grid; the callers must zero kTypedPayments
    // first or amounts of rows now gone would stay.
    for (const TGridColumnSource::TRow& row : source.Rows()) {
        const int index = row.Payment[static_cast<std::size_t>(payForm)];
        if (index >= 0) {
            sikyu.Amount[index] = AmountOfCell(source, col, row.Row);
        }
    }
}

// Unlike the payments, the deductions are cleared here, so both callers get the same clearing.
void CollectVariableDeductions(const TGridColumnSource& source, int payForm, int col, TKoujoRecord& koujo) {
    for (int index : kTypedDeductions) {
        koujo.Amount[index] = 0;
    }
    for (const TGridColumnSource::TRow& row : source.Rows()) {
        const int index = row.Deduction[static_cast<std::size_t>(payForm)];
        if (index >= 0) {
            koujo.Amount[index] = AmountOfCell(source, col, row.Row);
        }
    }
}

// Throws std::out_of_range, which ReportCalculationErrors turns into the range error message.
void CheckPayForm(int payForm) {
    if (payForm < 1 || payForm > kPayFormCount) {
        throw std::out_of_range("pay form out of range");
    }
}

} // namespace

TGridColumnSource::TGridColumnSource(const TGridText& grid, const TItemLabelTable& labels,
                                     const IsGridItemFn& isGridItem, TReporter& reporter)
    : grid_(grid), reporter_(reporter) {
    // Row 0 is the name header, so labels start at row 1; each grid row gives exactly one TRow, in
    // grid order.
    for (int r = 1; r < grid.RowCount(); ++r) {
        const QString& label = grid.Label(r);
        TRow row;
        row.Row = r;
        row.KintaiIndex = labels.KintaiIndexOf(label);
        row.Bonus = label == ItemLabel::Bonus;
        row.ExecutivePay = label == ItemLabel::ExecutivePay;
        const int payment = labels.SikyuIndexOf(label);
        const int deduction = labels.KoujoIndexOf(label);
        const bool typedPayment =
            InRange(payment, SikyuIndex::VariableAllowance1, 3) || InRange(payment, SikyuIndex::Other1, 3);
        const bool typedDeduction = InRange(deduction, KoujoIndex::VariableDeduction1, 3) ||
                                    InRange(deduction, KoujoIndex::Other1, 3);
        // A pay form whose layout does not put the label in the grid keeps -1. Example: a variable
        // allowance typed only by pay forms 1 and 2 gives Payment {-1, idx, idx, -1}.
        if (typedPayment || typedDeduction) {
            for (int payForm = 1; payForm <= kPayFormCount; ++payForm) {
                if (isGridItem(payForm, label)) {
                    row.Payment[static_cast<std::size_t>(payForm)] = typedPayment ? payment : -1;
                    row.Deduction[static_cast<std::size_t>(payForm)] = typedDeduction ? deduction : -1;
                }
            }
        }
        rows_.push_back(row);
    }
}

// Counts the slots 1..slot with status 0. Example: slots 1 and 3 in service, slot 2 not: slot 3 is
// column 2.
int GridColumnOfSlot(const TPayrollState& state, int slot) {
    int col = 0;
    for (int s = 1; s <= slot; ++s) {
        if (state.MemberTable[s].Syugyo == 0) {
            ++col;
        }
    }
    return col;
}

TColumnCollect CollectSalaryColumn(TPayrollState& state, const TGridColumnSource& source, int slot) {
    TColumnCollect result{};
    if (ClearUnusedSlot(state, slot, result)) {
        return result;
    }
    const int payForm = state.MemberTable[slot].Keitai;
    // Checked before the column is read, so a bad pay form throws before any amount is written.
    CheckPayForm(payForm);
    const int col = GridColumnOfSlot(state, slot);
    TKintaiRecord& kintai = state.KintaiTable[slot];
    TSikyuRecord& sikyu = state.SikyuTable[slot];

    // Written first so that the period's values stand unless a row below replaces them.
    kintai.Value[KintaiIndex::ScheduledDays] = state.PeriodHeader.ScheduledDays;
    kintai.Value[KintaiIndex::ScheduledHours] = state.PeriodHeader.ScheduledHours;

    // Attendance rows are taken whatever the pay form; the scheduled days and hours come from the period.
    for (const TGridColumnSource::TRow& row : source.Rows()) {
        // Rows with no attendance index (-1), index 0 and the scheduled-hours row are skipped, so
        // the scheduled hours always come from the period header.
        if (row.KintaiIndex > 0 && row.KintaiIndex != KintaiIndex::ScheduledHours) {
            kintai.Value[row.KintaiIndex] = CellValue(source, col, row.Row);
        }
    }

    for (int index : kTypedPayments) {
        sikyu.Amount[index] = 0;
    }
    CollectVariablePayments(source, payForm, col, sikyu);
    CollectVariableDeductions(source, payForm, col, state.KoujoTable[slot]);
    return TColumnCollect::Collected;
}

TColumnCollect CollectBonusColumn(TPayrollState& state, const TGridColumnSource& source, int slot) {
    TColumnCollect result{};
    if (ClearUnusedSlot(state, slot, result)) {
        return result;
    }
    const int payForm = state.MemberTable[slot].Keitai;
    CheckPayForm(payForm);
    const int col = GridColumnOfSlot(state, slot);
    TSikyuRecord& sikyu = state.SikyuTable[slot];

    // Zeroed first so that a grid without a bonus or executive-pay row leaves 0, not an older
    // amount.
    sikyu.Amount[SikyuIndex::Bonus] = 0;
    sikyu.Amount[SikyuIndex::ExecutivePay] = 0;
    for (int index : kTypedPayments) {
        sikyu.Amount[index] = 0;
    }
    // The bonus and the executive remuneration are typed for every pay form.
    for (const TGridColumnSource::TRow& row : source.Rows()) {
        // If the grid had two bonus rows, the lower one's value would remain.
        if (row.Bonus) {
            sikyu.Amount[SikyuIndex::Bonus] = AmountOfCell(source, col, row.Row);
        } else if (row.ExecutivePay) {
            sikyu.Amount[SikyuIndex::ExecutivePay] = AmountOfCell(source, col, row.Row);
        }
    }
    CollectVariablePayments(source, payForm, col, sikyu);
    CollectVariableDeductions(source, payForm, col, state.KoujoTable[slot]);
    return TColumnCollect::Collected;
}

} // namespace payroll
