#pragma once

#include "payroll/Common.h"
#include "payroll/print/InjiModel.h"

#include <QByteArray>
#include <QString>

namespace payroll {

// The CSV files of the ledger and the monthly list: the rows of the ledger and the list with their
// settings, the values as on paper but amounts as plain integers; code page 932, CR LF after every
// line. A field holding a comma, a double quote or a line break is enclosed in double quotes with its
// quotes doubled; every other field is written as it stands.

QString CsvField(const QString& text);

// The ledger of the employee in slot over the fifteen periods of the year file: a title line of 17
// fields, then one line per row, the attendance lines without a total. Throws IoError when the year file
// cannot be read, OverflowError when a sum does not fit.
QByteArray LedgerCsv(const TPayrollState& state, const TInjiState& inji, int slot);

// The monthly list of the loaded period in the report's order: the title line ending in ",", one line
// per employee in service and a total line after each group that listed someone. OverflowError when a
// sum does not fit.
QByteArray MonthlyListCsv(const TPayrollState& state, const TInjiState& inji);

// The file of one employee's ledger in folder: slot digits, name, "_" and the chosen name, or the name
// and ".csv" when "none.csv" (any case) was chosen. The name keeps to the folder.
QString LedgerCsvFileName(const QString& folder, const QString& chosenName, const QString& slotDigits,
                          const QString& name);

// "令和8年･4月分給与一覧.csv", "令和8年･夏期賞与一覧.csv", ...
QString MonthlyListCsvName(const TPayrollState& state);

} // namespace payroll
