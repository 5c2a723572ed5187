/*
 * Builds a year file holding every period for a full register in a temporary folder, with the open
 * period's images also loaded into the state. It then times three outputs from that data: the
 * ledgers printed to PDF against their floor, one ledger CSV per employee, and the monthly list
 * grouped by department as one CSV. Each benchmark builds its own FullYear and report settings
 * before timing starts.
 */
#include "PrintBenchMain.h"
#include "PrintToPdf.h"
#include "payroll/Common.h"
#include "payroll/print/DaichoCsv.h"
#include "payroll/print/InjiModel.h"
#include "platform/WholeFile.h"
#include "print/PrintJob.h"
#include "print/PrinterSettings.h"
#include "support/YearFileBuilder.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace payroll {

namespace {

// A year with all fifteen periods saved for a full register of 80 employees, values in every row, and
// the open period (December) loaded.
struct FullYear {
    // Declared before state, whose YearFileName points into this folder; the folder and its files
    // are removed with the FullYear.
    QTemporaryDir dir;
    TPayrollState state;

    FullYear() {
        state.SessionInfo.EraName = QStringLiteral("令和");
        state.SessionInfo.EraYear = 8;
        state.SessionInfo.Period = 12;
        state.SessionInfo.YearFileName = dir.filePath(QStringLiteral("令和8年給与･賞与.dat"));
        YearFileBuilder year(state.SessionInfo.YearFileName);
        for (int p = 1; p <= kPeriodCount; ++p) {
            // One block is refilled for each period before it is saved, and the amounts add p so
            // the periods differ: period 3, slot 5, item 2 holds 2000 + 5 + 3 = 2008.
            TPeriodImages& block = year.Block();
            block.PeriodHeader.CompanyName.Assign(QStringLiteral("ベンチ商事株式会社"));
            for (int slot = 1; slot <= kMaxMembers; ++slot) {
                TMemberRecord& m =
                    year.AddMember(slot, QStringLiteral("250101_%1").arg(slot, 6, 10, QChar(u'0')));
                m.Simei.Assign(QStringLiteral("社員　%1").arg(slot));
                m.Busyo.Assign(QStringLiteral("営業部%1").arg(slot % 4));
                for (int k = 0; k < 19; ++k) {
                    block.SikyuTable[slot].Amount[k] = 1000 * k + slot + p;
                }
                for (int k = 0; k < 20; ++k) {
                    block.KoujoTable[slot].Amount[k] = 100 * k + slot;
                }
                for (int k = 0; k < 14; ++k) {
                    block.KintaiTable[slot].Value[k] = k + 0.25;
                }
            }
            if (p == state.SessionInfo.Period) {
                // Copies the saved block into the state's TPeriodImages part, so the loaded period
                // 12 matches the one in the file.
                static_cast<TPeriodImages&>(state) = block;
            }
            year.Save(p);
        }
        // Taken after the last save, so the state's year header is the one in the file.
        state.YearHeader = year.Header();
    }

    TInjiState Report(int32_t kind, TGrouping grouping = TGrouping::None) const {
        TInjiState inji;
        inji.PrintKind = kind;
        inji.Grouping = grouping;
        for (int slot = 1; slot <= kMaxMembers; ++slot) {
            inji.SelectedSlots.push_back(slot);
        }
        // Two attendance rows instead of two user items, as a clerk may set them.
        inji.DaichoAddFlags[1] = inji.DaichoAddFlags[8] = true;
        inji.DaichoDelFlags[2] = inji.DaichoDelFlags[14] = true;
        // CountPages fills inji.PageCount, which the print request and the pages counter read.
        CountPages(state, inji);
        return inji;
    }
};

// The ledgers of 80 employees (80 pages, each reading the fifteen periods) printed to a PDF file.
void Ledgers80ToPdf(benchmark::State& bench) {
    // Built before the timed job, so writing the fifteen periods is not part of the figure.
    const FullYear year;
    const TInjiState inji = year.Report(pkLedger);
    QPrinter printer(QPrinter::HighResolution);
    UsePrinter(printer, QString());
    SetPaper(printer, 9, 2);
    PrintJobRequest request;
    request.Title = QStringLiteral("Zephalo8");
    request.PageCount = inji.PageCount;
    request.DrawPage = PrintJobPages(year.state, inji);
    TimePrintJobToPdf(bench, printer, request, year.dir.filePath("ledgers.pdf"));
    bench.counters["pages"] = inji.PageCount;
}
BENCHMARK(Ledgers80ToPdf)->Unit(benchmark::kMillisecond)->UseManualTime();

// The ledger export of 80 employees: 80 files, each reading the year file and written whole.
void LedgerCsv80Files(benchmark::State& bench) {
    const FullYear year;
    const TInjiState inji = year.Report(pkLedger);
    // Every iteration rewrites the same file names, one for each selected slot, each from
    // LedgerCsv.
    for (auto _ : bench) {
        for (int slot : inji.SelectedSlots) {
            WriteWholeFile(year.dir.filePath(QStringLiteral("%1_給与台帳.csv").arg(slot)),
                           LedgerCsv(year.state, inji, slot));
        }
    }
    bench.counters["files"] = static_cast<double>(inji.SelectedSlots.size());
}
BENCHMARK(LedgerCsv80Files)->Unit(benchmark::kMillisecond);

// The monthly list of 80 employees by department: one file.
void MonthlyListCsv80(benchmark::State& bench) {
    const FullYear year;
    // The same full selection as the ledgers, grouped by department.
    const TInjiState inji = year.Report(pkMonthlyList, TGrouping::Department);
    for (auto _ : bench) {
        WriteWholeFile(year.dir.filePath(QStringLiteral("一覧.csv")), MonthlyListCsv(year.state, inji));
    }
}
BENCHMARK(MonthlyListCsv80)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace payroll

// RunPrintBenchmarks sets up the screenless application and turns any message into an exception.
int main(int argc, char** argv) {
    return RunPrintBenchmarks(argc, argv);
}
