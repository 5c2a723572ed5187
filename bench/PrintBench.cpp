/*
 * Fills a register of kMaxMembers employees and times two uses of its register list. The whole
 * list is printed to a PDF file against the floor of its recorded pages. Separately, the first
 * page is painted once into an image the size of the paint box that LayoutPreview works out for a
 * 1920 × 1080 screen.
 */
#include "PrintBenchMain.h"
#include "PrintToPdf.h"
#include "payroll/Common.h"
#include "payroll/print/InjiModel.h"
#include "print/PainterSurface.h"
#include "print/PreviewLayout.h"
#include "print/PrintJob.h"
#include "print/PrinterSettings.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace payroll {

namespace {

// A full register of 80 employees in service, with values in every row.
TPayrollState FullRegister() {
    TPayrollState state;
    state.SessionInfo.EraName = QStringLiteral("令和");
    state.SessionInfo.EraYear = 8;
    state.SessionInfo.Period = 4;
    state.PeriodHeader.CompanyName.Assign(QStringLiteral("ベンチ商事株式会社"));
    // Every slot gets the same fixed settings, with Chingin1 and KenhoRyo rising by slot; for slot
    // 10 they are 210000 and 10010.
    for (int slot = 1; slot <= kMaxMembers; ++slot) {
        TMemberRecord& m = state.MemberTable[slot];
        m.Simei.Assign(QStringLiteral("社員　%1").arg(slot));
        m.Busyo.Assign(QStringLiteral("営業部"));
        m.Stamp.Assign(QStringLiteral("250101_%1").arg(slot, 6, 10, QChar(u'0')));
        m.Kubun = 2;
        m.Keitai = 1;
        m.SikUnit = 2;
        m.Chingin1 = 200000 + slot * 1000;
        m.Chingin2 = 1500;
        m.Koyou = m.Kenkou = m.NenHoken = 1;
        m.KenhoRyo = 10000 + slot;
        m.KoseiRyo = 18300;
    }
    return state;
}

TInjiState RegisterList(const TPayrollState& state) {
    TInjiState inji;
    inji.PrintKind = pkMemberList;
    // Only the print kind is set; CountPages works out PageCount from the state.
    CountPages(state, inji);
    return inji;
}

// The register list of 80 employees (8 pages) printed to a PDF file, as the PDF file printer does it.
void RegisterListToPdf(benchmark::State& bench) {
    const TPayrollState state = FullRegister();
    const TInjiState inji = RegisterList(state);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    UsePrinter(printer, QString());
    SetPaper(printer, 9, 2);
    PrintJobRequest request;
    request.Title = QStringLiteral("Zephalo8");
    request.PageCount = inji.PageCount;
    // Draws each page with 0 as the last argument, as the preview paint below also does.
    request.DrawPage = [&](TPageModel& model, int page) { DrawPage(state, inji, model, page, 0); };
    TimePrintJobToPdf(bench, printer, request, dir.filePath("register.pdf"));
    bench.counters["pages"] = inji.PageCount;
}
BENCHMARK(RegisterListToPdf)->Unit(benchmark::kMillisecond)->UseManualTime();

// One paint of the preview's first page of the register list at 1920 × 1080 (A4 landscape at 600 dpi).
void PreviewPaint1920(benchmark::State& bench) {
    const TPayrollState state = FullRegister();
    const TInjiState inji = RegisterList(state);
    QPrinter printer(QPrinter::HighResolution);
    UsePrinter(printer, QString());
    SetPaper(printer, 9, 2);
    const PrinterMetrics metrics = MetricsOf(printer);
    PreviewLayoutInput in;
    in.Screen = QSize(1920, 1080);
    // The box given to the layout is 35 rows shorter than the screen.
    in.Box = QSize(1920, 1045);
    in.PhysicalPage = metrics.PhysicalPage;
    in.PrintingOffset = metrics.PhysicalOffset;
    in.PrintablePage = metrics.PrintablePage;
    in.PrinterDpiY = metrics.DpiY;
    const PreviewLayout layout = LayoutPreview(in);
    // Made once outside the loop and cleared to white at each iteration, so every paint starts
    // from a blank page.
    QImage box(layout.PaintBox.size(), QImage::Format_RGB32);
    for (auto _ : bench) {
        // A fresh painter for each iteration; it ends painting when it goes out of scope, so each
        // paint is completed inside the timed iteration.
        QPainter painter(&box);
        painter.fillRect(box.rect(), Qt::white);
        PainterSurface surface(painter);
        TPageModel model;
        // A new page model for each paint, set up for the screen at the layout's zoom and then
        // pointed at the surface over the image.
        SetUpForScreen(model, metrics, in.ScreenDpi, layout.PreviewZoom, 1, 1);
        model.PrintCanvas = &surface;
        DrawPage(state, inji, model, 1, 0);
    }
    bench.counters["width"] = box.width();
    bench.counters["height"] = box.height();
}
BENCHMARK(PreviewPaint1920)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace payroll

int main(int argc, char** argv) {
    return RunPrintBenchmarks(argc, argv);
}
