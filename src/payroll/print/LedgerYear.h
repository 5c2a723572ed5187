#pragma once

#include "formats/PeriodRecords.h"
#include "formats/YearFile.h"
#include "platform/Cp932.h"

#include <QString>
#include <array>
#include <vector>

namespace payroll {

// One employee's year as the ledger and its CSV file read it from the year file: every period's saved
// flag and the employee's records in it, found by the creation stamp; zeros where the employee is not
// in the period (joined later, left earlier, or the period never saved). Read into a buffer of its own,
// never into the loaded period.
struct TLedgerPeriod {
    TKintaiRecord Kintai{};
    TSikyuRecord Sikyu{};
    TKoujoRecord Koujo{};
    bool Saved = false;
};
using TLedgerYear = std::array<TLedgerPeriod, kPeriodCount>; // period p at index p - 1

// A year file that cannot be read throws IoError.
TLedgerYear ReadLedgerYear(const QString& yearFile, const Cp932String& stamp);
// The years of several employees, each period read once: year i is that of stamps[i].
std::vector<TLedgerYear> ReadLedgerYears(const QString& yearFile, const std::vector<Cp932String>& stamps);

// The column titles of the fifteen periods; the third bonus is named by the user.
QString LedgerPeriodTitle(int period, const QString& tokuSyoyo);

} // namespace payroll
