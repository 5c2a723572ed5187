#include "payroll/print/MonthlyList.h"

// This report's renderer comes with its own change; until then its pages stay blank.
void DrawMonthlyList(const TPayrollState&, const TInjiState&, TPageModel&, int) {}
