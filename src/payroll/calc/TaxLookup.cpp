/*
 * Looks up withholding tax in the loaded tax table images. Monthly tax comes from one of three
 * places: a row of the table file, a linear rate above one of its last three band starts, or a row
 * of the built-in upper table above all of those. It is then lowered for dependants and never goes
 * below zero. Bonus tax is a rate chosen by the previous amount, column and dependants, applied to
 * the bonus amount with the deduction rounding mode.
 */
#include "payroll/calc/TaxLookup.h"

#include "payroll/calc/MonthlyTaxUpperTable.h"
#include "payroll/calc/Rounding.h"
#include "platform/CheckedMath.h"

#include <algorithm>
#include <stdexcept>

namespace payroll {

namespace {

// The public rounding reads only HasuuKou, so the other modes stay at their defaults. The
// qualified name reaches the public overload rather than this one.
int32_t RoundDeduction(int32_t hasuuKou, double a, double b) {
    TRoundingModes modes;
    modes.HasuuKou = hasuuKou;
    return payroll::RoundDeduction(modes, a, b);
}

// Throws std::out_of_range for a value outside low..high inclusive, before any row is read.
void RequireInRange(int32_t value, int32_t low, int32_t high) {
    if (value < low || value > high) {
        throw std::out_of_range("table count out of range");
    }
}

// The last row that starts at or below amount, or none.
const TMonthlyTaxUpperRow* UpperRow(std::span<const TMonthlyTaxUpperRow> rows, int32_t amount) {
    const auto after =
        std::upper_bound(rows.begin(), rows.end(), amount,
                         [](int32_t a, const TMonthlyTaxUpperRow& row) { return a < row.Lower; });
    // Example: with rows starting at 100 and 200, an amount of 150 gets the first row and 99 gets
    // none. The rows must be sorted by Lower.
    return after == rows.begin() ? nullptr : &*(after - 1);
}

} // namespace

int32_t MonthlyWithholdingTax(const TTableImages& tables, int32_t hasuuKou, int32_t amount, int32_t column,
                              int32_t dependants) {
    const TMonthlyTaxTable& t = tables.MonthlyTaxTable;
    // At least three rows are needed, because the bands are the last three rows and Row is
    // 1-based: n = 3 makes Row(1) the first band.
    RequireInRange(t.N, 3, kMonthlyTaxRows);
    RequireInRange(dependants, 0, INT32_MAX);
    // Column 0 takes the Ko amounts and dependant columns; any other column takes the Otsu ones.
    const bool ko = column == 0;
    // The rows hold dependant columns 0 to 7. More dependants use column 7, and the excess is
    // subtracted below.
    const int d = std::min(dependants, 7);
    const int n = t.N;
    const TMonthlyTaxRow& band1 = t.Row(n - 2);
    const TMonthlyTaxRow& band2 = t.Row(n - 1);
    const TMonthlyTaxRow& band3 = t.Row(n);
    const int32_t f = band1.Lower;
    const int32_t g = band2.Lower;
    const int32_t h = band3.Lower;

    // Differences are taken in 64 bits: an amount far below the bands must not wrap.
    auto above = [](int32_t a, int32_t start) { return static_cast<double>(int64_t{a} - start); };

    int32_t tax = 0;
    if (const TMonthlyTaxUpperRow* upper = UpperRow(ko ? kMonthlyTaxUpperKo : kMonthlyTaxUpperOtsu, amount)) {
        // Above the table file's third band the published rows take over, rounded as the bands are.
        tax = CheckedAdd(RoundDeduction(hasuuKou, above(amount, upper->Lower), upper->Rate),
                         ko ? upper->Tax[d] : upper->Tax[0]);
    } else if (amount < t.Row(1).Lower) {
        // Below the first row, Ko pays nothing and Otsu pays a rate of the whole amount.
        tax = ko ? 0 : RoundDeduction(hasuuKou, amount, t.OtsuRateBelowFirstRow);
    } else if (f < amount && amount < g) {
        tax = ko ? CheckedAdd(RoundDeduction(hasuuKou, above(amount, f), t.KoRateBand1), band1.Ko[d])
                 : CheckedAdd(RoundDeduction(hasuuKou, above(amount, f), t.OtsuRateBand1), band1.Otsu);
    } else if (g < amount && amount < h) {
        tax = ko ? CheckedAdd(RoundDeduction(hasuuKou, above(amount, g), t.KoRateBand2), band2.Ko[d])
                 : CheckedAdd(RoundDeduction(hasuuKou, above(amount, g), t.OtsuRateAboveBand2Start),
                              band2.Otsu);
    } else if (amount > h) {
        // Column 乙 has one rate from the second band start on.
        tax = ko ? CheckedAdd(RoundDeduction(hasuuKou, above(amount, h), t.KoRateBand3), band3.Ko[d])
                 : CheckedAdd(RoundDeduction(hasuuKou, above(amount, g), t.OtsuRateAboveBand2Start),
                              band2.Otsu);
    } else {
        // An amount exactly on a band start is taken from its row, as is every amount up to the first band.
        for (int k = 1; k <= n; ++k) {
            // When no row's range from Lower up to but not including Upper holds the amount, tax
            // stays 0.
            const TMonthlyTaxRow& row = t.Row(k);
            if (row.Lower <= amount && amount < row.Upper) {
                tax = ko ? row.Ko[d] : row.Otsu;
                break;
            }
        }
    }

    if (ko) {
        if (dependants > 7) {
            // Example: 9 dependants use column 7 and subtract two per-dependant reductions.
            tax = CheckedSub(tax, CheckedMul(dependants - 7, t.KoReductionPerDependant));
        }
    } else {
        // Otsu subtracts a reduction for every dependant.
        tax = CheckedSub(tax, CheckedMul(dependants, t.OtsuReductionPerDependant));
    }
    // Reductions never make the tax negative.
    return std::max(tax, 0);
}

double BonusTaxRate(const TBonusTaxTable& table, int32_t previous, int32_t column, int32_t dependants) {
    RequireInRange(dependants, 0, INT32_MAX);
    if (column == 0) {
        RequireInRange(table.NK, 1, kBonusKoRows);
        const int d = std::min(dependants, 7);
        // Ko rows before the last match on the range of the dependant column. The last row catches
        // any amount no earlier row holds.
        for (int k = 1; k < table.NK; ++k) {
            const TBonusRange& range = table.Ko(k).Range[d];
            if (range.Lower <= previous && previous < range.Upper) {
                return table.Ko(k).Rate;
            }
        }
        return table.Ko(table.NK).Rate;
    }
    RequireInRange(table.NO, 1, kBonusOtsuRows);
    for (int k = 1; k < table.NO; ++k) {
        // Otsu rows are matched by their upper bound alone, and the first row whose Upper exceeds
        // previous wins.
        if (previous < table.Otsu(k).Upper) {
            return table.Otsu(k).Rate;
        }
    }
    return table.Otsu(table.NO).Rate;
}

int32_t BonusWithholdingTax(const TTableImages& tables, int32_t hasuuKou, int32_t previous, int32_t amount,
                            int32_t column, int32_t dependants) {
    return RoundDeduction(hasuuKou, amount, BonusTaxRate(tables.BonusTaxTable, previous, column, dependants));
}

} // namespace payroll
