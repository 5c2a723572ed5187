/*
 * Computes the withholding tax on a month's pay or on a bonus from the tax tables loaded in state,
 * rounding with the deduction mode from the options. Either function returns 0 when its table file
 * is absent. Column 0 selects the Ko figures and any other column selects the Otsu figures.
 */
#pragma once
// Temporary: replaced by the tax look-ups once they are merged.

#include "payroll/Common.h"
#include "payroll/Rounding.h"

#include <QFileInfo>
#include <algorithm>

// Builds the three modes from the option's Hasuu fields in payment, reduction, deduction order.
inline TRoundingModes StandInModes(const TPayrollState& state) {
    return {state.TOptionRecord.HasuuSik, state.TOptionRecord.HasuuGen, state.TOptionRecord.HasuuKou};
}

inline int32_t MonthlyWithholdingTax(const TPayrollState& state, int32_t a, int32_t column,
                                     int32_t dependants) {
    if (!QFileInfo::exists(state.Tables.TableFileNames[0])) {
        return 0;
    }
    const TMonthlyTaxTable& t = state.Tables.MonthlyTaxTable;
    const TRoundingModes modes = StandInModes(state);
    const int n = t.N;
    // Dependants above 7 use the column for 7. The excess is subtracted afterwards, at
    // KoReductionPerDependant each.
    const int d = std::min(dependants, 7);
    const int32_t f = t.Row(n - 2).Lower, g = t.Row(n - 1).Lower, h = t.Row(n).Lower;
    int32_t tax = 0;
    const bool ko = column == 0;
    // Within the last three rows' ranges, the tax is the row's figure plus a rate on the excess
    // over the row's lower bound. Other amounts, including one equal to f, g or h, are found by
    // the row search.
    if (a < t.Row(1).Lower) {
        tax = ko ? 0 : RoundDeduction(modes, a, t.OtsuRateBelowFirstRow);
    } else if (f < a && a < g) {
        tax = ko ? RoundDeduction(modes, a - f, t.KoRateBand1) + t.Row(n - 2).Ko[d]
                 : RoundDeduction(modes, a - f, t.OtsuRateBand1) + t.Row(n - 2).Otsu;
    } else if (g < a && a < h) {
        tax = ko ? RoundDeduction(modes, a - g, t.KoRateBand2) + t.Row(n - 1).Ko[d]
                 : RoundDeduction(modes, a - g, t.OtsuRateAboveBand2Start) + t.Row(n - 1).Otsu;
    } else if (a > h) {
        tax = ko ? RoundDeduction(modes, a - h, t.KoRateBand3) + t.Row(n).Ko[d]
                 : RoundDeduction(modes, a - g, t.OtsuRateAboveBand2Start) + t.Row(n - 1).Otsu;
    } else {
        for (int k = 1; k <= n; ++k) {
            if (t.Row(k).Lower <= a && a < t.Row(k).Upper) {
                tax = ko ? t.Row(k).Ko[d] : t.Row(k).Otsu;
                break;
            }
        }
    }
    // Example: Ko with 9 dependants subtracts 2 × KoReductionPerDependant, while Otsu subtracts
    // the reduction once per dependant. The result never goes below 0.
    if (ko && dependants > 7) {
        tax -= (dependants - 7) * t.KoReductionPerDependant;
    } else if (!ko) {
        tax -= dependants * t.OtsuReductionPerDependant;
    }
    return std::max(tax, 0);
}

inline int32_t BonusWithholdingTax(const TPayrollState& state, int32_t previous, int32_t amount,
                                   int32_t column, int32_t dependants) {
    if (!QFileInfo::exists(state.Tables.TableFileNames[1])) {
        return 0;
    }
    const TBonusTaxTable& t = state.Tables.BonusTaxTable;
    double rate = 0;
    if (column == 0) {
        const int d = std::min(dependants, 7);
        // The last row's rate applies when previous falls in none of the earlier rows. The Ko
        // search uses the range of the dependants column, capped at 7.
        rate = t.Ko(t.NK).Rate;
        for (int k = 1; k < t.NK; ++k) {
            if (t.Ko(k).Range[d].Lower <= previous && previous < t.Ko(k).Range[d].Upper) {
                rate = t.Ko(k).Rate;
                break;
            }
        }
    } else {
        rate = t.Otsu(t.NO).Rate;
        for (int k = 1; k < t.NO; ++k) {
            // Otsu rows are tested by their upper bound only, so the first row whose Upper exceeds
            // previous gives the rate.
            if (previous < t.Otsu(k).Upper) {
                rate = t.Otsu(k).Rate;
                break;
            }
        }
    }
    // The rate is applied to the bonus amount with the deduction mode. For example, a rate of 0.1
    // on 123456 gives 12345 under truncation.
    return RoundDeduction(StandInModes(state), amount, rate);
}
