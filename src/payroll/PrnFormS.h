#pragma once

#include "payroll/PrnForm.h"

// The payslip items of bonus periods: no attendance rows.
class TfmPrnFormS : public TfmPrnFormBase {
    Q_OBJECT
public:
    explicit TfmPrnFormS(TPayrollState& state, QWidget* parent = nullptr);
};
