#pragma once

#include "payroll/settings/PrnForm.h"

namespace payroll {

// The payslip items of salary periods.
class TfmPrnFormK : public TfmPrnFormBase {
    Q_OBJECT
public:
    explicit TfmPrnFormK(TPayrollState& state, QWidget* parent = nullptr);
};

} // namespace payroll
