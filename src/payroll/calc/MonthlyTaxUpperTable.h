#pragma once

#include "formats/TaxTables.h"

#include <cstdint>
#include <span>

namespace payroll {

// The rows of the published monthly table from 1,710,000 yen a month. The table file has room for three
// formula bands only, and its layout stays as earlier versions read it, so these rows are compiled in:
// the build writes them from data/tables/monthly-withholding-2026-upper.csv.
//
// A row applies from its Lower up to the next row's Lower of the same column: the tax is the row's Tax
// plus Rate times the amount above Lower.
struct TMonthlyTaxUpperRow {
    int32_t Lower;
    double Rate;
    int32_t Tax[kDependantColumns]; // column 甲: for 0..7 dependants; column 乙: Tax[0]
};

// Rows in ascending order of Lower.
extern const std::span<const TMonthlyTaxUpperRow> kMonthlyTaxUpperKo;
extern const std::span<const TMonthlyTaxUpperRow> kMonthlyTaxUpperOtsu;

} // namespace payroll
