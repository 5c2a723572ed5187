/*
 * Sets up July for 80 employees, with the six months before it and one bonus period saved, then
 * times the payslips in two ways. They are printed to a PDF file against the floor of drawing the
 * recorded pages plainly, and exported as one JPEG each against the floor of drawing and encoding
 * the same images without writing them. PayslipCompany holds the calculation state, the year file
 * and the print settings. Both benchmarks read them through references held by their closures.
 */
#include "AgainstFloor.h"
#include "PrintToPdf.h"
#include "payroll/CalculationFixture.h"
#include "payroll/calc/ItemLabels.h"
#include "payroll/print/InjiModel.h"
#include "payroll/print/PayslipImages.h"
#include "print/JpegWriter.h"
#include "print/PrintJob.h"
#include "print/PrinterSettings.h"
#include "support/YearFileBuilder.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace payroll {

namespace {

constexpr int kEmployees = 80;

// July of a full company: 80 employees with every row filled, the six months before and a summer bonus
// saved, so that each payslip's year-to-date reads seven earlier periods.
struct PayslipCompany {
    // Period 7 is the open one; year is built from calc.YearFile(), which works only because calc
    // is declared first.
    PayslipCompany() : calc(7), year(calc.YearFile()) {
        TPayrollState& s = calc.State();
        s.PeriodHeader.CompanyName.Assign(QStringLiteral("株式会社ベンチ商事"));
        s.PeriodHeader.PayDay = 25;
        s.YearHeader.BonusMonth(13) = 6;
        s.YearHeader.BonusDay(13) = 30;
        s.OptionRecord.FormType = 1;
        s.OptionRecord.PrnRuikei = true;
        // Copies the state's year header, including bonus month 6 and day 30 for period 13, into
        // the file's header.
        year.Header() = s.YearHeader;
        for (int slot = 1; slot <= kEmployees; ++slot) {
            TMemberRecord& m = calc.AddMember(slot, 1 + slot % 3);
            m.Simei.Assign(QStringLiteral("社員%1").arg(slot));
            m.Busyo.Assign(QStringLiteral("営業部"));
            m.Kubun = 2;
            m.Genkin = slot % 5 == 0;
            Fill(s.KintaiTable[slot], s.SikyuTable[slot], s.KoujoTable[slot], slot);
        }
        // Period 7 is left out because it is the open period held in the state.
        for (int period : {1, 2, 3, 4, 5, 6, 13}) {
            for (int slot = 1; slot <= kEmployees; ++slot) {
                year.AddMember(slot, CalculationState::StampOf(slot));
                TPeriodImages& b = year.Block();
                Fill(b.KintaiTable[slot], b.SikyuTable[slot], b.KoujoTable[slot], slot);
            }
            year.Save(period);
        }
        inji.PrintKind = pkPayslip;
        for (int slot = 1; slot <= kEmployees; ++slot) {
            inji.SelectedSlots.push_back(slot);
        }
        inji.Memo = QStringLiteral("7月分の給与明細です。\n賞与は6月30日に支給しました。");
        inji.PrintDateEra = QStringLiteral("令和 8");
        inji.PrintDateMonth = QStringLiteral(" 7");
        inji.PrintDateDay = QStringLiteral("25");
        CountPages(s, inji);
    }

    // Gives every period the same values for a slot: for slot 3, Value[0] is 1.25, Value[15] is
    // 20, Amount[0] is 1003 and the last deduction, Amount[19], is 10003.
    static void Fill(TKintaiRecord& k, TSikyuRecord& p, TKoujoRecord& d, int slot) {
        for (int i = 0; i < 16; ++i) {
            k.Value[i] = 1.25 * (i + 1);
        }
        for (int i = 0; i < 22; ++i) {
            p.Amount[i] = 1000 * (i + 1) + slot;
        }
        for (int i = 0; i < 20; ++i) {
            d.Amount[i] = 500 * (i + 1) + slot;
        }
    }

    CalculationState calc;
    YearFileBuilder year;
    TInjiState inji;
};

// 80 payslips two per sheet, with their year-to-date, printed to a PDF file at 600 dpi.
void PayslipsToPdf(benchmark::State& st) {
    auto company = std::make_unique<PayslipCompany>();
    const TPayrollState& s = company->calc.State();
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    UsePrinter(printer, QString());
    SetPaper(printer, 9, 1);
    PrintJobRequest request;
    request.Title = QStringLiteral("Zephalo8");
    request.Adjust = OptionAdjust(s);
    request.PageCount = company->inji.PageCount;
    // Captures s and company by reference; both outlive TimePrintJobToPdf, which runs the job.
    request.DrawPage = [&](TPageModel& model, int page) {
        const auto [a, b] = PageArguments(s, company->inji, page);
        DrawPage(s, company->inji, model, a, b);
    };
    TimePrintJobToPdf(st, printer, request, dir.filePath(QStringLiteral("payslips.pdf")));
}
BENCHMARK(PayslipsToPdf)->Unit(benchmark::kMillisecond)->UseManualTime();

// The same 80 payslips as JPEG images, one file each, against the floor of drawing and encoding the
// same images without writing them.
void PayslipsToJpeg(benchmark::State& st) {
    auto company = std::make_unique<PayslipCompany>();
    const TPayrollState& s = company->calc.State();
    QTemporaryDir dir;
    PrinterMetrics a5;
    a5.DpiX = a5.DpiY = 600;
    a5.PhysicalPage = QSize(4961, 3496);
    // The printable area equals the page, so the images have no margin.
    a5.PrintablePage = a5.PhysicalPage;
    RunAgainstFloor(
        st,
        [&] {
            const TPayslipImageResult result = ExportPayslipImages(s, company->inji, a5, 96, dir.path());
            // Anything short of one file per employee ends the benchmark as an error, and
            // RunAgainstFloor returns after that iteration.
            if (result.Written != kEmployees) {
                st.SkipWithError("the export failed");
            }
        },
        [&] {
            // Draws and encodes each image as the export does, but writes no files.
            for (int slot : company->inji.SelectedSlots) {
                benchmark::DoNotOptimize(EncodeJpeg(DrawPayslipImage(s, company->inji, a5, 96, slot)));
            }
        });
}
BENCHMARK(PayslipsToJpeg)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

} // namespace payroll
