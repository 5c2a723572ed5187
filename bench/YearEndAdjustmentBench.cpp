/*
 * Times the year-end adjustment three ways: on one employee's record, on all 80 records of a year
 * in one pass, and as the automatic calculation that rereads a payroll year file before adjusting.
 * Year builds the records in memory and varies each field with the slot number, so every case
 * named below occurs somewhere in the table. The third benchmark also writes twelve monthly blocks
 * through YearFileBuilder. It gives each member the same stamp text the file holds for its slot,
 * then copies the records into the state.
 */
#include "formats/GensenRecords.h"
#include "formats/ItemIndexes.h"
#include "formats/SlotTable.h"
#include "formats/YearFile.h"
#include "support/YearFileBuilder.h"
#include "withholding/Common.h"
#include "withholding/yearend/YearEndAdjustment.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>

namespace withholding {

namespace {

constexpr int kEmployees = 80;

// Employees of every kind the calculation treats apart: spouses with and without income, dependants,
// personal deductions, housing-loan credits, an overridden amount, 乙欄 and an income above the table.
std::unique_ptr<SlotTable<TGensenRecord28>> Year() {
    auto year = std::make_unique<SlotTable<TGensenRecord28>>();
    for (int slot = 1; slot <= kEmployees; ++slot) {
        TGensenRecord28& r = (*year)[slot];
        // Slot 1 is paid 1,597,000 and slot 79 is paid 9,163,000; slot 80 is afterwards
        // overwritten with 25,000,000.
        r.Siharai = 1500000 + slot * 97000;
        r.Chousyu = 30000 + slot * 1000;
        r.SyahoGaku = r.Siharai / 7;
        r.SeihoGaku = 40000;
        r.JisinGaku = slot % 2 ? 5000 : 0;
        r.KyosaGaku = slot % 5 ? 0 : 60000;
        r.KouHaiAri = slot % 3 == 0;
        r.KouHaiRou = slot % 9 == 0;
        r.HaiSyotok = slot * 10000;
        r.FuyoKazu(1) = slot % 4 == 0;
        // slot % 3 makes this count cycle 1, 2, 0 as the slots go 1, 2, 3.
        r.FuyoKazu(6) = slot % 3;
        r.SyouKazu(3) = slot % 11 == 0;
        r.Taisyou(5) = slot % 13 == 0;
        r.JutakGaku = slot % 6 ? 0 : 150000;
        r.ManualFlag(GensenManual::HaiTokGak) = slot % 17 == 0;
        // Only slot 40 is marked 乙欄.
        r.Taisyou(GensenTaisyou::Otsuran) = slot == 40;
    }
    (*year)[80].Siharai = 25000000;
    return year;
}

const TAdjustmentRules kRules{2026, true};

void BM_AdjustOneEmployee(benchmark::State& s) {
    auto year = Year();
    // Each iteration adjusts slot 20 again in place, starting from the values the previous
    // iteration left in it.
    for (auto _ : s) {
        TGensenRecord28& r = (*year)[20];
        AdjustYearEnd(r, kRules);
        // Keeps the result observable, so the optimiser cannot drop the call.
        benchmark::DoNotOptimize(r.GensenGak);
    }
}
BENCHMARK(BM_AdjustOneEmployee);

void BM_AdjustAllEmployeesOfAYear(benchmark::State& s) {
    auto year = Year();
    for (auto _ : s) {
        for (int slot = 1; slot <= kEmployees; ++slot) {
            AdjustYearEnd((*year)[slot], kRules);
        }
        // Marks the whole table's bytes as used after the 80 adjustments.
        benchmark::DoNotOptimize(year->Bytes());
    }
}
BENCHMARK(BM_AdjustAllEmployeesOfAYear)->Unit(benchmark::kMicrosecond);

// What the button 自動計算 does for one employee: the year's totals read afresh from a payroll year file
// in the page cache (twelve months of 80 employees), then the adjustment.
void BM_AutomaticCalculationOfOneEmployee(benchmark::State& s) {
    QTemporaryDir dir;
    auto state = std::make_unique<TWithholdingState>();
    state->DataFolder = dir.path() + QStringLiteral("/");
    state->SessionInfo.EraName = QStringLiteral("令和");
    state->SessionInfo.EraYear = 8;
    state->SessionInfo.YearFileName = YearFileName(state->DataFolder, QStringLiteral("令和"), 8);
    YearFileBuilder yearFile(state->SessionInfo.YearFileName);
    // Twelve monthly saves, each adding all 80 members again and filling that month's block; the
    // taxable total is 250,000 plus the slot number in every month.
    for (int month = 1; month <= 12; ++month) {
        for (int slot = 1; slot <= kEmployees; ++slot) {
            yearFile.AddMember(slot, QStringLiteral("stamp%1").arg(slot));
            yearFile.Block().SikyuTable[slot].Amount[SikyuIndex::TaxableTotal] = 250000 + slot;
            yearFile.Block().KoujoTable[slot].Amount[KoujoIndex::SocialInsuranceTotal] = 36000;
            yearFile.Block().KoujoTable[slot].Amount[KoujoIndex::IncomeTax] = 5000;
        }
        yearFile.Save(month);
    }
    for (int slot = 1; slot <= kEmployees; ++slot) {
        state->MemberTable[slot].Stamp.Assign(QStringLiteral("stamp%1").arg(slot));
    }
    // A fresh copy of Year's records, so slot 20 starts from the same inputs as in the other
    // benchmarks.
    state->GensenTable28 = *Year();
    for (auto _ : s) {
        RunYearEndAdjustment(*state, 20);
        benchmark::DoNotOptimize(state->GensenTable28[20].GensenGak);
    }
}
BENCHMARK(BM_AutomaticCalculationOfOneEmployee)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace withholding
