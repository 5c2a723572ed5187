#pragma once

#include "payroll/Common.h"
#include "payroll/calc/GridText.h"
#include "payroll/calc/ItemLabels.h"
#include "platform/Reporter.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace payroll {

// Carrying one employee's grid column into the period records before the calculation.

// Whether the item with this label is typed in the grid for a pay form (1..3); it comes from the
// item layouts of the open period.
using IsGridItemFn = std::function<bool(int payForm, const QString& label)>;

// The grid as the collection reads it: what each row's label names is looked up once for all columns.
// A cell that holds no number is reported to reporter and counts as 0.
class TGridColumnSource {
public:
    TGridColumnSource(const TGridText& grid, const TItemLabelTable& labels, const IsGridItemFn& isGridItem,
                      TReporter& reporter);

    struct TRow {
        int Row = 0;
        int KintaiIndex = -1;
        // By pay form ([0] unused): the variable payment or "other" index that a grid item of this row
        // fills, -1 when none; the same for the variable deductions and "other" items.
        std::array<int, 4> Payment{-1, -1, -1, -1};
        std::array<int, 4> Deduction{-1, -1, -1, -1};
        bool Bonus = false;
        bool ExecutivePay = false;
    };

    const TGridText& Grid() const { return grid_; }
    TReporter& Reporter() const { return reporter_; }
    const std::vector<TRow>& Rows() const { return rows_; }

private:
    const TGridText& grid_;
    TReporter& reporter_;
    std::vector<TRow> rows_;
};

// What the collection found in a slot, so the caller knows what follows: only a collected column is
// calculated, and in a bonus period an employee not in service counts as having his tax computed.
enum class TColumnCollect { FreeSlot, NotInService, Collected };

// The grid column of a slot: the slots 1..slot whose status is in service (0).
int GridColumnOfSlot(const TPayrollState& state, int slot);

// Salary periods 1..12: the attendance values and the variable allowances, deductions and "other"
// amounts of the slot's column. A free slot comes out with all three records zero, an employee not in
// service with zero payments and deductions (his attendance kept).
TColumnCollect CollectSalaryColumn(TPayrollState& state, const TGridColumnSource& source, int slot);

// Bonus periods 13..15: the bonus and the executive remuneration, then the variable items as above.
// No attendance is collected.
TColumnCollect CollectBonusColumn(TPayrollState& state, const TGridColumnSource& source, int slot);

} // namespace payroll
