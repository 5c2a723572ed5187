#pragma once

#include "payroll/Common.h"
#include "payroll/settings/ItemTables.h"

#include <QString>
#include <span>
#include <vector>

namespace payroll {

// The settings of salary periods (1..12) and of bonus periods (13..15) are kept apart in the settings
// file; both load into the same item tables.
enum class TItemKind { Salary, Bonus };

inline TItemKind ItemKindOfPeriod(int period) {
    return period > 12 ? TItemKind::Bonus : TItemKind::Salary;
}

// Reads the settings of a kind into the item tables (a bonus leaves KintaiItems alone); missing keys give
// the built-in tables and flags. With apply the layouts are built as well. Nothing is written.
void LoadItemSettings(TPayrollState& state, TItemKind kind, bool apply);

// The four layouts from the item tables. Bonus payslips have no attendance rows: every KintaiLayout
// entry becomes "F".
void BuildLayouts(TPayrollState& state, TItemKind kind);

// Writes the item tables of a kind to the settings file, each user's name mapped back to its
// placeholder. Throws IoError.
void WriteItemSettings(const TPayrollState& state, TItemKind kind);

// Every table of the kind from its built-in table and flags.
void SetDefaultItems(TPayrollState& state, TItemKind kind);

// The names of one group of rows as the settings file keeps them. A row carrying the user's name of one
// of the group's items (an earlier version wrote those) gets that item's placeholder back, unless another
// row names the item already; placeholder names are never rewritten, even when the user gave another
// item of the group that very text as its name. firstItem and count select the group's user items in the
// order of kOptionNames.
std::vector<QString> MapBackItemNames(std::span<const TEditItems> rows, const TOptionRecord& options,
                                      int firstItem, int count);

// The table a dialog grid shows, by the grid's tag: 1 attendance, 2 payments, 3 deductions, 4 others.
std::span<TEditItems> ItemTableOfTag(TPayrollState& state, int tag);

// Takes the row at from out and puts it in at to; the rows between shift by one towards from.
void MoveItem(std::span<TEditItems> table, int from, int to);

// Layout of one table: entry [f][i] is row i's name when the row is used for pay form f, else "F".
template <int Rows>
TItemLayout<Rows> BuildLayout(const TItemTable<Rows>& items) {
    TItemLayout<Rows> layout;
    for (int f = 1; f <= kPayFormCount; ++f) {
        for (int i = 0; i < Rows; ++i) {
            layout[f][i] = items[i].Used[f] ? items[i].ItemName : QStringLiteral("F");
        }
    }
    return layout;
}

} // namespace payroll
