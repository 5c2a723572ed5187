#include "payroll/print/Payslip.h"

// This report's renderer comes with its own change; until then its pages stay blank.
void DrawPayslip(const TPayrollState&, const TInjiState&, TPageModel&, int) {}
