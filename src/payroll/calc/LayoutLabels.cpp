/*
 * Answers which payment and deduction items a pay form's layouts hold, comparing labels rather
 * than positions. Every layout entry passes through MapCustomItemName and LabelOfItemName before
 * comparison, so placeholder names of user items match the names the user gave them.
 * IsSikyuItemInUse and IsKoujoItemInUse scan one layout for one label per call. TLayoutLabels
 * instead builds each layout's label set once and then answers for every enumerated item from two
 * bool arrays.
 */
#include "payroll/calc/LayoutLabels.h"

#include "payroll/calc/ItemLabels.h"

#include <QSet>
#include <stdexcept>

namespace payroll {

// Layouts are indexed directly by the pay form, so this check runs before every layout access.
void CheckPayForm(int payForm) {
    if (payForm < 1 || payForm > kPayFormCount) {
        throw std::out_of_range("pay form out of range");
    }
}

namespace {

template <class Layout>
bool LayoutHolds(const TPayrollState& state, const Layout& layout, const QString& label, int payForm) {
    CheckPayForm(payForm);
    // An empty label is never in use, even if some layout entry maps to an empty label.
    if (label.isEmpty()) {
        return false;
    }
    // The mapping is redone for every entry on every call; TLayoutLabels does it once per layout.
    for (const QString& entry : layout[payForm]) {
        if (LabelOfItemName(MapCustomItemName(state.OptionRecord, entry)) == label) {
            return true;
        }
    }
    return false;
}

} // namespace

bool IsSikyuItemInUse(const TPayrollState& state, const QString& label, int payForm) {
    return LayoutHolds(state, state.SikyuLayout, label, payForm);
}

bool IsKoujoItemInUse(const TPayrollState& state, const QString& label, int payForm) {
    return LayoutHolds(state, state.KoujoLayout, label, payForm);
}

namespace {

// The label by which a layout holds each item; an empty name (a user item without one) is in no layout.
const QString& LabelOf(const TOptionRecord& o, TPayItem item) {
    namespace L = ItemLabel;
    // Built-in items return a fixed label; user items return the name stored in the option record,
    // which may be empty.
    switch (item) {
    case TPayItem::BasicPay:
        return L::BasicPay;
    case TPayItem::Bonus:
        return L::Bonus;
    case TPayItem::PositionAllowance:
        return L::PositionAllowance;
    case TPayItem::ExecutivePay:
        return L::ExecutivePay;
    case TPayItem::FamilyAllowance:
        return L::FamilyAllowance;
    case TPayItem::FixedAllowance1:
        return o.FixTeate1;
    case TPayItem::FixedAllowance2:
        return o.FixTeate2;
    case TPayItem::FixedAllowance3:
        return o.FixTeate3;
    case TPayItem::VariableAllowance1:
        return o.VarTeate1;
    case TPayItem::VariableAllowance2:
        return o.VarTeate2;
    case TPayItem::VariableAllowance3:
        return o.VarTeate3;
    case TPayItem::OvertimePay:
        return L::OvertimePay;
    case TPayItem::LateNightPay:
        return L::LateNightPay;
    case TPayItem::HolidayOvertime:
        return L::HolidayOvertime;
    case TPayItem::HolidayLateNight:
        return L::HolidayLateNight;
    case TPayItem::CommutingNonTaxable:
        return L::CommutingNonTaxable;
    case TPayItem::CommutingTaxable:
        return L::CommutingTaxable;
    case TPayItem::AbsenceReduction:
        return L::AbsenceReduction;
    case TPayItem::LateEarlyReduction:
        return L::LateEarlyReduction;
    // Count is not an item: it, and any value outside the enumeration, falls through to the throw
    // below.
    case TPayItem::Count:
        break;
    }
    throw std::out_of_range("payment item out of range");
}

const QString& LabelOf(const TOptionRecord& o, TDeductionItem item) {
    namespace L = ItemLabel;
    switch (item) {
    case TDeductionItem::HealthInsurance:
        return L::HealthInsurance;
    case TDeductionItem::Pension:
        return L::Pension;
    case TDeductionItem::PensionFund:
        return L::PensionFund;
    case TDeductionItem::EmploymentInsurance:
        return L::EmploymentInsurance;
    case TDeductionItem::CareInsurance:
        return L::CareInsurance;
    case TDeductionItem::IncomeTax:
        return L::IncomeTax;
    case TDeductionItem::ResidentTax:
        return L::ResidentTax;
    case TDeductionItem::FixedDeduction1:
        return o.FixKoujo1;
    case TDeductionItem::FixedDeduction2:
        return o.FixKoujo2;
    case TDeductionItem::FixedDeduction3:
        return o.FixKoujo3;
    case TDeductionItem::VariableDeduction1:
        return o.VarKoujo1;
    case TDeductionItem::VariableDeduction2:
        return o.VarKoujo2;
    case TDeductionItem::VariableDeduction3:
        return o.VarKoujo3;
    case TDeductionItem::Count:
        break;
    }
    throw std::out_of_range("deduction item out of range");
}

// The labels of a layout's rows: each placeholder mapped to the user's name once.
template <class Row>
QSet<QString> LabelsOf(const TOptionRecord& o, const Row& row) {
    // The set collapses duplicates, so a label placed twice in a layout counts once.
    QSet<QString> labels;
    for (const QString& entry : row) {
        labels.insert(LabelOfItemName(MapCustomItemName(o, entry)));
    }
    return labels;
}

template <class Item, std::size_t N>
void Decide(std::array<bool, N>& inUse, const TOptionRecord& o, const QSet<QString>& labels) {
    // Casts every index below Count to the enumeration, so each enumerator needs a case in LabelOf
    // or construction throws.
    for (std::size_t i = 0; i < N; ++i) {
        const QString& label = LabelOf(o, static_cast<Item>(i));
        // An unnamed user item is never in use, even when the layout's label set holds an empty
        // label.
        inUse[i] = !label.isEmpty() && labels.contains(label);
    }
}

} // namespace

TLayoutLabels::TLayoutLabels(const TPayrollState& state, int payForm) {
    // Validated before the layouts are indexed; both arrays are filled here and are not changed
    // afterwards.
    CheckPayForm(payForm);
    const TOptionRecord& o = state.OptionRecord;
    Decide<TPayItem>(sikyu_, o, LabelsOf(o, state.SikyuLayout[payForm]));
    Decide<TDeductionItem>(koujo_, o, LabelsOf(o, state.KoujoLayout[payForm]));
}

} // namespace payroll
