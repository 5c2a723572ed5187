#pragma once

#include "payroll/Common.h"

#include <QSet>
#include <QString>

namespace payroll {

// Whether the payment (deduction) layout of pay form 1..3 holds an item with this label; the user's
// items go by the names the user gave them. A pay form outside 1..3 throws std::out_of_range.
bool IsSikyuItemInUse(const TPayrollState& state, const QString& label, int payForm);
bool IsKoujoItemInUse(const TPayrollState& state, const QString& label, int payForm);

// Throws std::out_of_range for a pay form outside 1..3.
void CheckPayForm(int payForm);

// The labels of one pay form's payment and deduction layouts, mapped once per calculation: the
// calculation asks for some forty items of every employee.
class TLayoutLabels {
public:
    TLayoutLabels(const TPayrollState& state, int payForm);
    bool Sikyu(const QString& label) const { return sikyu_.contains(label); }
    bool Koujo(const QString& label) const { return koujo_.contains(label); }

private:
    QSet<QString> sikyu_;
    QSet<QString> koujo_;
};

} // namespace payroll
