#pragma once

#include "payroll/PrnForm.h"

// The payslip items of salary periods.
class TfmPrnFormK : public TfmPrnFormBase {
    Q_OBJECT
public:
    explicit TfmPrnFormK(TPayrollState& state, QWidget* parent = nullptr);
};
