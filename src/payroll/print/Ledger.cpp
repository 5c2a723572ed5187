/*
 * Draws one employee's ledger page: a heading, the row table built by the shared DaichoPage
 * helpers, one column per period and a total column. The overload that takes only a slot reads the
 * employee's year from the year file by the member's stamp. It passes that year to the second
 * overload, which a print job can also call with a year it read once. Periods that were never
 * saved are left blank and are not summed.
 */
#include "payroll/print/Ledger.h"

#include "payroll/print/DaichoPage.h"
#include "payroll/print/LedgerYear.h"
#include "platform/NumberFormat.h"

namespace payroll {

namespace {

constexpr float kRight = 285.0f;
constexpr float kFirstColumn = 35.0f;
constexpr float kColumnWidth = 15.5f;
constexpr float kTotalX = 268.5f;

// Text x of period p, 1 mm right of the period's left line: period 2 gives 36 + 15.5 = 51.5,
// against a line at 50.5.
float PeriodX(int period) {
    return 36 + kColumnWidth * static_cast<float>(period - 1);
}

} // namespace

void DrawLedger(const TPayrollState& state, const TInjiState& inji, TPageModel& model, int slot) {
    DrawLedger(state, inji, model, slot,
               ReadLedgerYear(state.SessionInfo.YearFileName, state.MemberTable[slot].Stamp.Text()));
}

void DrawLedger(const TPayrollState& state, const TInjiState& inji, TPageModel& model, int slot,
                const TLedgerYear& year) {
    const TMemberRecord& member = state.MemberTable[slot];
    const TOptionRecord& options = state.OptionRecord;
    TFontInfo& font = StartDaichoHeading(model);
    model.SetFontSize(16);
    model.PutText(Format(u"%s%d年", {state.SessionInfo.EraName, state.SessionInfo.EraYear}), 95, 20);
    model.PutText(QStringLiteral("社 員 別 給 与 台 帳"), 122, 20);
    model.SetFontSize(10);
    model.PutText(state.PeriodHeader.CompanyName.Text(), 12, 22);
    model.PutText(Sjis(QStringLiteral("氏名:")) + member.Simei.Text(), 190, 22);
    model.PutText(TodayHeadingText(), 240, 22);

    model.ExtraShiftV = kDaichoTableShift;
    const std::vector<TDaichoRow> rows =
        DaichoPageRows(model, options, inji.DaichoAddFlags, inji.DaichoDelFlags);
    const float bottom = kDaichoTop + kDaichoRowHeight * static_cast<float>(rows.size() + 1);
    DrawDaichoTable(model, rows, kRight, [&] {
        // The loop runs to kPeriodCount inclusive, so the last line closes the final period
        // column; with fifteen periods it falls at 267.5, just left of the total text at 268.5.
        for (int i = 0; i <= kPeriodCount; ++i) {
            const float x = kFirstColumn + kColumnWidth * static_cast<float>(i);
            model.PutLine(x, kDaichoTop, x, bottom);
        }
        for (int p = 1; p <= kPeriodCount; ++p) {
            model.PutText(LedgerPeriodTitle(p, options.TokuSyoyo), PeriodX(p), 30);
        }
        // The font is the model's own, so bold is switched off again right after the total title.
        font.Bold = true;
        model.PutText(QStringLiteral("合   計"), 270.5f, 30);
        font.Bold = false;
    });

    TDaichoSums sums;
    for (int p = 1; p <= kPeriodCount; ++p) {
        const TLedgerPeriod& period = year[static_cast<std::size_t>(p - 1)];
        if (!period.Saved) {
            continue;
        }
        sums.Add(period.Sikyu, period.Koujo);
        // Periods 13 and up are bonuses, so their columns get no attendance records.
        const bool bonus = p >= 13;
        DrawDaichoColumn(model, rows, PeriodX(p), bonus ? nullptr : &period.Kintai, options.TimeStyle,
                         period.Sikyu, period.Koujo);
    }
    DrawDaichoTotals(model, rows, kTotalX, sums);
    // Reset so that drawing after the ledger is not shifted.
    model.ExtraShiftV = 0;
}

} // namespace payroll
