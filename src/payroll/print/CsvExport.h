#pragma once

#include "payroll/Common.h"
#include "payroll/print/InjiModel.h"

class QWidget;

namespace payroll {

// The report dialog's CSV button. Each asks for a file name in the settings folder, asks before it
// replaces a file, writes every file whole (an old file stays as it was when a write fails), and ends
// with its message; a file that cannot be read or written stops the export with its name and the
// system's reason, and the files written before it stay.

// One file per selected employee of the ledger, in list order.
void ExportLedgerCsv(const TPayrollState& state, const TInjiState& inji, QWidget* parent);
// One file of the monthly list of the loaded period.
void ExportMonthlyListCsv(const TPayrollState& state, const TInjiState& inji, QWidget* parent);

} // namespace payroll
