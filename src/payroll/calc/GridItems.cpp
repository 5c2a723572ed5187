/*
 * Works out which register slot each workbook column shows and which item labels are typed in the
 * grid for each pay form. GridLabelsOf builds a pay form's list from the payment, deduction and
 * "other" item tables and their layouts, keeping only labels under the user's own names.
 * IsGridItem rebuilds that list on every call, while TGridItemLabels builds it once per pay form
 * for callers that ask for every cell.
 */
#include "payroll/calc/GridItems.h"

#include <algorithm>
#include <stdexcept>

namespace payroll {

namespace {

void CheckPayForm(int payForm) {
    if (payForm < 1 || payForm > kPayFormCount) {
        throw std::out_of_range("pay form out of range");
    }
}

// The rows of one item table that the pay form uses and that carry one of the given user names.
template <class Table, class Layout>
void AddGridLabels(const TPayrollState& state, const Table& items, const Layout& layout, int payForm,
                   std::initializer_list<const QString*> userNames, std::vector<QString>& labels) {
    // Skips items the pay form does not use and names that give an empty label; a label already
    // listed is not added again, so the list keeps first-seen order.
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (!items[k].Used[payForm]) {
            continue;
        }
        const QString label = LabelOfItemName(MapCustomItemName(state.OptionRecord, layout[payForm][k]));
        if (label.isEmpty()) {
            continue;
        }
        const bool isUserItem = std::any_of(userNames.begin(), userNames.end(),
                                            [&](const QString* name) { return *name == label; });
        if (isUserItem && std::find(labels.begin(), labels.end(), label) == labels.end()) {
            labels.push_back(label);
        }
    }
}

std::vector<QString> GridLabelsOf(const TPayrollState& state, int payForm) {
    CheckPayForm(payForm);
    const TOptionRecord& o = state.OptionRecord;
    std::vector<QString> labels;
    // Payments, then deductions, then "other" items; a label found in two tables is listed once.
    AddGridLabels(state, state.SikyuItems, state.SikyuLayout, payForm,
                  {&o.VarTeate1, &o.VarTeate2, &o.VarTeate3}, labels);
    AddGridLabels(state, state.KoujoItems, state.KoujoLayout, payForm,
                  {&o.VarKoujo1, &o.VarKoujo2, &o.VarKoujo3}, labels);
    AddGridLabels(state, state.SonotaItems, state.SonotaLayout, payForm, {&o.Sonota1, &o.Sonota2, &o.Sonota3},
                  labels);
    return labels;
}

} // namespace

int MemberSlotOfColumn(const TPayrollState& state, int c) {
    if (c < 1) {
        // 81 is one past the last slot, so callers can tell "no slot" by the empty stamp of no
        // real slot.
        return kMaxMembers + 1;
    }
    int count = 0;
    for (int slot = 1; slot <= kMaxMembers; ++slot) {
        // The count only advances on status 0, thanks to the short-circuit. Example: c = 2 with
        // slots 1 and 2 in service returns 2.
        if (state.MemberTable[slot].Syugyo == 0 && ++count == c) {
            return slot;
        }
    }
    return kMaxMembers + 1;
}

bool IsGridItem(const TPayrollState& state, int payForm, const QString& label) {
    // Rebuilds the label list on each call; for many questions TGridItemLabels avoids that.
    const std::vector<QString> labels = GridLabelsOf(state, payForm);
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

TGridItemLabels::TGridItemLabels(const TPayrollState& state) {
    for (int f = 1; f <= kPayFormCount; ++f) {
        // labels_[0] stays empty.
        labels_[f] = GridLabelsOf(state, f);
    }
}

bool TGridItemLabels::Contains(int payForm, const QString& label) const {
    // Checked before indexing labels_, so pay form 0 or 4 throws std::out_of_range.
    CheckPayForm(payForm);
    const std::vector<QString>& labels = labels_[payForm];
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

} // namespace payroll
