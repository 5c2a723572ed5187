/*
 * Times printing the withholding slips of a full year to a PDF file. FullYear builds one state
 * with a company header, and a member and a sample slip in each slot. The benchmark lists every
 * slot in an inji state and builds a print request whose DrawPage callback asks PageSlots for the
 * two slots of a page and draws them. It then passes the printer and request to TimePrintJobToPdf.
 * UseManualTime makes the library report the iteration times the benchmark sets itself rather than
 * its own clock.
 */
#include "PrintBenchMain.h"
#include "PrintToPdf.h"
#include "SampleSlip.h"
#include "print/PrintJob.h"
#include "print/PrinterSettings.h"
#include "withholding/Common.h"
#include "withholding/print/InjiModel.h"
#include "withholding/settings/OptionLogic.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace withholding {

namespace {

// A year of 80 employees with year-end data, a spouse and dependants on every slip.
TWithholdingState FullYear() {
    TWithholdingState state;
    state.SessionInfo.EraName = QStringLiteral("令和");
    state.SessionInfo.EraYear = 8;
    state.PeriodHeader.CompanyName.Assign(QStringLiteral("ベンチ商事株式会社"));
    state.PeriodHeader.CorporateNumber = 1234567890123;
    state.GensenHeader.Jusyo1.Assign(QStringLiteral("東京都千代田区丸の内1-1-1"));
    state.GensenHeader.TelNo.Assign(QStringLiteral("03-1234-5678"));
    // Slots are numbered from 1, up to and including kMaxMembers.
    for (int slot = 1; slot <= kMaxMembers; ++slot) {
        state.MemberTable[slot].Simei.Assign(QStringLiteral("社員　%1").arg(slot));
        state.MemberTable[slot].MyNo = 100000000000 + slot;
        FillSampleSlip(state.GensenTable28[slot], slot);
    }
    return state;
}

// The slips of 80 employees (80 A4 landscape sheets, two copies each) printed to a PDF file, as the
// PDF file printer does it.
void WithholdingSlipsToPdf(benchmark::State& bench) {
    const TWithholdingState state = FullYear();
    const TGensenOptions options;
    TInjiState inji;
    inji.PrintKind = pkGensen;
    for (int slot = 1; slot <= kMaxMembers; ++slot) {
        inji.Slots.push_back(slot);
    }
    // One page for each person.
    inji.PersonCount = inji.PageCount = kMaxMembers;
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    UsePrinter(printer, QString());
    SetPaper(printer, 9, 2);
    PrintJobRequest request;
    request.Title = QStringLiteral("ZephaloG8");
    request.Adjust = GensenAdjust(options);
    request.PageCount = inji.PageCount;
    // Captures by reference: state, options and inji are read while the job draws, and they live
    // until TimePrintJobToPdf returns within this function.
    request.DrawPage = [&](TPageModel& model, int page) {
        const auto [slot1, slot2] = PageSlots(inji, page);
        DrawPage(state, options, inji, model, slot1, slot2);
    };
    TimePrintJobToPdf(bench, printer, request, dir.filePath("slips.pdf"));
    bench.counters["pages"] = inji.PageCount;
}
BENCHMARK(WithholdingSlipsToPdf)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

} // namespace withholding

int main(int argc, char** argv) {
    return RunPrintBenchmarks(argc, argv);
}
