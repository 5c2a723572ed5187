/*
 * Provides the entry points of the period calculation: one slot's salary or bonus, and the whole
 * grid collected and calculated at once. Each entry point wraps the work in a TCalculationRun over
 * the same state. CollectAndCalculateAll ends the pending cell edit, then collects each slot's
 * grid column and calculates it, and in a bonus period gathers the employees whose tax could not
 * be computed. ReportCalculationErrors turns the three expected exceptions into messages and a
 * false result.
 */
#include "payroll/calc/Calculation.h"

#include "payroll/calc/BonusStep.h"
#include "payroll/calc/GridCollect.h"
#include "payroll/calc/GridItems.h"
#include "payroll/calc/ItemLabels.h"
#include "payroll/calc/SalaryStep.h"
#include "platform/CheckedMath.h"
#include "platform/IoError.h"

#include <stdexcept>
#include <vector>

namespace payroll {

const QString kRangeErrorMessage = QStringLiteral("範囲チェックエラー");

const QString kManualTaxQuestion =
    kManualTaxReasons + QStringLiteral("該当する社員の所得税を手入力モードに変更しますか？");
const QString kManualTaxNotice = QStringLiteral("該当社員の所得税計算を手入力モードに変更しました。\n"
                                                "詳細入力画面にて該当社員の確認と入力を行って下さい。");

void CalculateSalary(TPayrollState& state, int slot) {
    // A fresh run for each call, so two single-slot calls share nothing but the state.
    TCalculationRun run(state);
    SalaryOfSlot(run, slot);
}

bool CalculateBonus(TPayrollState& state, int slot) {
    TCalculationRun run(state);
    return BonusOfSlot(run, slot);
}

namespace {

// Nothing changes unless the user answers Yes. Each listed slot then gets the manual flag on its
// income-tax deduction, so later calculations keep whatever tax is typed.
void OfferManualTax(TPayrollState& state, const std::vector<int>& untaxed, TReporter& reporter) {
    if (reporter.Show(MsgKind::Warning, kManualTaxQuestion, mbYesNo) != mrYes) {
        return;
    }
    for (int slot : untaxed) {
        state.KoujoTable[slot].ManualFlagOfAmount(KoujoIndex::IncomeTax) = 1;
    }
    reporter.Show(MsgKind::Information, kManualTaxNotice);
}

void CollectAndCalculate(TPayrollState& state, const TGridText& grid, TReporter& reporter) {
    const int32_t period = state.SessionInfo.Period;
    // A period outside 1..kPeriodCount leaves every record untouched and reports nothing.
    if (period < 1 || period > kPeriodCount) {
        return;
    }
    const TItemLabelTable labels(UserItemNamesOf(state.OptionRecord));
    const TGridItemLabels gridItems(state);
    // The lambda captures gridItems by reference, so source is only valid while gridItems, a local
    // here, is alive.
    const TGridColumnSource source{
        grid, labels, [&](int payForm, const QString& label) { return gridItems.Contains(payForm, label); },
        reporter};
    TCalculationRun run(state);
    // Periods 1..12 are salary periods, where free and not-in-service slots are cleared by the
    // collection but never calculated.
    if (period <= 12) {
        for (int slot = 1; slot <= kMaxMembers; ++slot) {
            if (CollectSalaryColumn(state, source, slot) == TColumnCollect::Collected) {
                SalaryOfSlot(run, slot);
            }
        }
        return;
    }
    std::vector<int> untaxed;
    for (int slot = 1; slot <= kMaxMembers; ++slot) {
        switch (CollectBonusColumn(state, source, slot)) {
        case TColumnCollect::FreeSlot:
            break;
        case TColumnCollect::NotInService:
            // An employee not in service owes no bonus tax, so he is never offered the manual
            // mode.
            state.BonusTaxComputed[slot] = true;
            break;
        case TColumnCollect::Collected:
            state.BonusTaxComputed[slot] = BonusOfSlot(run, slot);
            break;
        }
        // Free slots have an empty stamp, so only collected slots whose bonus table failed reach
        // the list.
        if (!state.MemberTable[slot].Stamp.Empty() && !state.BonusTaxComputed[slot]) {
            untaxed.push_back(slot);
        }
    }
    if (!untaxed.empty()) {
        OfferManualTax(state, untaxed, reporter);
    }
}

} // namespace

bool CollectAndCalculateAll(TPayrollState& state, const TGridText& grid,
                            const std::function<void()>& finishCellEdit, TReporter& reporter) {
    if (finishCellEdit) {
        // Called before any cell is read so that the text still being edited is in grid when it is
        // collected.
        finishCellEdit();
    }
    // An exception from any slot stops the loop there; slots already calculated keep their new
    // amounts.
    return ReportCalculationErrors([&] { CollectAndCalculate(state, grid, reporter); }, reporter);
}

// Only these three exception types are caught; any other passes on to the caller.
bool ReportCalculationErrors(const std::function<void()>& step, TReporter& reporter) {
    try {
        step();
        return true;
    } catch (const OverflowError&) {
        reporter.Show(MsgKind::Error, OverflowError::Message());
    } catch (const IoError& e) {
        reporter.Show(MsgKind::Error, e.Message());
    } catch (const std::out_of_range&) {
        reporter.Show(MsgKind::Error, kRangeErrorMessage);
    }
    return false;
}

} // namespace payroll
