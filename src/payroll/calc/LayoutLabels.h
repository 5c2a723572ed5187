#pragma once

#include "payroll/Common.h"

#include <QString>
#include <array>

namespace payroll {

// Whether the payment (deduction) layout of pay form 1..3 holds an item with this label; the user's
// items go by the names the user gave them. A pay form outside 1..3 throws std::out_of_range.
bool IsSikyuItemInUse(const TPayrollState& state, const QString& label, int payForm);
bool IsKoujoItemInUse(const TPayrollState& state, const QString& label, int payForm);

// Throws std::out_of_range for a pay form outside 1..3.
void CheckPayForm(int payForm);

// The payments the calculation works out or counts, each known in a layout by its label: a built-in
// label, or the name the user gave the item.
enum class TPayItem {
    BasicPay,
    Bonus,
    PositionAllowance,
    ExecutivePay,
    FamilyAllowance,
    FixedAllowance1,
    FixedAllowance2,
    FixedAllowance3,
    VariableAllowance1,
    VariableAllowance2,
    VariableAllowance3,
    OvertimePay,
    LateNightPay,
    HolidayOvertime,
    HolidayLateNight,
    CommutingNonTaxable,
    CommutingTaxable,
    AbsenceReduction,
    LateEarlyReduction,
    Count
};

// The deductions the calculation works out or counts.
enum class TDeductionItem {
    HealthInsurance,
    Pension,
    PensionFund,
    EmploymentInsurance,
    CareInsurance,
    IncomeTax,
    ResidentTax,
    FixedDeduction1,
    FixedDeduction2,
    FixedDeduction3,
    VariableDeduction1,
    VariableDeduction2,
    VariableDeduction3,
    Count
};

// Which of those items one pay form's payment and deduction layouts hold, decided once per calculation
// by their labels: the calculation asks for some forty items of every employee.
class TLayoutLabels {
public:
    TLayoutLabels(const TPayrollState& state, int payForm);
    bool Sikyu(TPayItem item) const { return sikyu_[static_cast<std::size_t>(item)]; }
    bool Koujo(TDeductionItem item) const { return koujo_[static_cast<std::size_t>(item)]; }

private:
    std::array<bool, static_cast<std::size_t>(TPayItem::Count)> sikyu_{};
    std::array<bool, static_cast<std::size_t>(TDeductionItem::Count)> koujo_{};
};

} // namespace payroll
