#pragma once

#include "payroll/settings/PrnForm.h"

namespace payroll {

// The payslip items of bonus periods: no attendance rows.
class TfmPrnFormS : public TfmPrnFormBase {
    Q_OBJECT
public:
    explicit TfmPrnFormS(TPayrollState& state, QWidget* parent = nullptr);
};

} // namespace payroll
