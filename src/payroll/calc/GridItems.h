#pragma once

#include "payroll/Common.h"

#include <QString>
#include <array>
#include <vector>

namespace payroll {

// Which register slot a workbook column shows, and which items are typed in the grid.

// The slot shown in grid column c (1..80): the slot at which the count of slots in service reaches c.
// Free slots are all zero and count as well, so a column behind the last employee gives a free slot;
// 81 when the count never reaches c (also for c < 1, before any cell is selected). Callers test the stamp.
int MemberSlotOfColumn(const TPayrollState& state, int c);

// Whether the item with this label is typed in the grid for pay form 1..3: a variable allowance, variable
// deduction or "other" item under the user's name that the layout of the pay form uses.
bool IsGridItem(const TPayrollState& state, int payForm, const QString& label);

// The same answers for all three pay forms at once, for callers that ask for every cell of the grid.
class TGridItemLabels {
public:
    explicit TGridItemLabels(const TPayrollState& state);
    bool Contains(int payForm, const QString& label) const;

private:
    std::array<std::vector<QString>, 4> labels_; // by pay form; [0] unused
};

} // namespace payroll
