#include "payroll/print/Ledger.h"

// This report's renderer comes with its own change; until then its pages stay blank.
void DrawLedger(const TPayrollState&, const TInjiState&, TPageModel&, int) {}
