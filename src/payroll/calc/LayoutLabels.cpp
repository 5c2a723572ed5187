#include "payroll/calc/LayoutLabels.h"

#include "payroll/calc/ItemLabels.h"

#include <stdexcept>

namespace payroll {

void CheckPayForm(int payForm) {
    if (payForm < 1 || payForm > kPayFormCount) {
        throw std::out_of_range("pay form out of range");
    }
}

namespace {

template <class Layout>
bool LayoutHolds(const TPayrollState& state, const Layout& layout, const QString& label, int payForm) {
    CheckPayForm(payForm);
    if (label.isEmpty()) {
        return false;
    }
    for (const QString& entry : layout[payForm]) {
        if (LabelOfItemName(MapCustomItemName(state.OptionRecord, entry)) == label) {
            return true;
        }
    }
    return false;
}

void AddLabel(QSet<QString>& labels, const QString& label) {
    if (!label.isEmpty()) {
        labels.insert(label);
    }
}

} // namespace

bool IsSikyuItemInUse(const TPayrollState& state, const QString& label, int payForm) {
    return LayoutHolds(state, state.SikyuLayout, label, payForm);
}

bool IsKoujoItemInUse(const TPayrollState& state, const QString& label, int payForm) {
    return LayoutHolds(state, state.KoujoLayout, label, payForm);
}

TLayoutLabels::TLayoutLabels(const TPayrollState& state, int payForm) {
    CheckPayForm(payForm);
    for (int i = 0; i < kSikyuRows; ++i) {
        AddLabel(sikyu_,
                 LabelOfItemName(MapCustomItemName(state.OptionRecord, state.SikyuLayout[payForm][i])));
    }
    for (int i = 0; i < kKoujoRows; ++i) {
        AddLabel(koujo_,
                 LabelOfItemName(MapCustomItemName(state.OptionRecord, state.KoujoLayout[payForm][i])));
    }
}

} // namespace payroll
