#include "PdfFacts.h"

#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "print/PrintJob.h"
#include "print/PrinterSettings.h"
#include "print/PrinterSetup.h"
#include "support/CupsServer.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The PDF file printer, as on a machine without print queues.
struct PdfPrinter {
    QTemporaryDir dir;
    QPrinter printer{QPrinter::HighResolution};
    IniFile settings{dir.filePath("Zephalo8.ini")};
    PdfPrinter() { UsePrinter(printer, QString()); }
    QString Out() const { return dir.filePath("out.pdf"); }
};

PrintJobRequest Pages(int count, std::vector<int>* drawn = nullptr) {
    PrintJobRequest r;
    r.Title = QStringLiteral("Zephalo8");
    r.PageCount = count;
    r.DrawPage = [drawn](TPageModel& m, int page) {
        m.SetFontSize(10);
        m.PutText(QStringLiteral("社員名簿"), 20, 20);
        m.PutRect(10, 10, 200, 100);
        if (drawn) {
            drawn->push_back(page);
        }
    };
    return r;
}

TEST(PrinterSettings, PdfFilePrinterHas600DpiNoMarginsAndItsPens) {
    PdfPrinter p;
    EXPECT_TRUE(IsPdfFilePrinter(p.printer));
    EXPECT_EQ(DeviceName(p.printer), QString());
    SetPaper(p.printer, 9, 2);
    const PrinterMetrics m = MetricsOf(p.printer);
    EXPECT_EQ(m.DpiX, 600);
    EXPECT_EQ(m.PhysicalOffset, QPoint(0, 0));
    EXPECT_EQ(m.PhysicalPage, QSize(7017, 4958));
    TPageModel model;
    SetUpForPrinter(model, m);
    EXPECT_EQ(model.ThinPen, 3);
    EXPECT_EQ(model.ThickPen, 8);
    EXPECT_NEAR(model.DotsPerMm.X, 23.622, 1e-3);
    SetPaper(p.printer, 13, 1);
    EXPECT_EQ(p.printer.pageLayout().pageSize().size(QPageSize::Millimeter), QSizeF(182, 257)) << "JIS B5";
    SetUpForScreen(model, m, 96, 150, 1, 2);
    EXPECT_NEAR(model.DotsPerMm.Y, 144 / 25.4, 1e-4);
    EXPECT_EQ(model.ThickPen, 2);
}

TEST(PrinterSettings, SavedSetHoldsPaperAndOrientationAndDamagedOrUnknownSetsAreSkipped) {
    PdfPrinter p;
    SetPaper(p.printer, 11, 2);
    SavePrintInfo(p.printer, p.settings, QStringLiteral("PrintInfo"));
    const auto read = [&](const char* key) { return p.settings.ReadString("PrintInfo", key, "?"); };
    EXPECT_EQ(read("DeviceName"), QString());
    EXPECT_EQ(read("PaperSize"), "11");
    EXPECT_EQ(read("PaperWidth"), "1480");
    EXPECT_EQ(read("PaperLength"), "2100");
    EXPECT_EQ(read("Orientation"), "2");
    EXPECT_EQ(read("DefaultSource"), "7");
    EXPECT_EQ(read("PrintQuality"), "600");

    struct Case {
        const char* what;
        const char* device;
        const char* paperSize;
    };
    EXPECT_FALSE(LoadPrintInfo(p.printer, p.settings, QStringLiteral("NeverStored")));
    const Case cases[] = {
        {"a queue that is not installed", "NoSuchQueue", "9"},
        {"a damaged number", "NoSuchQueue", "9x"},
        {"a number beyond 16 bits", "NoSuchQueue", "70000"},
    };
    for (const Case& c : cases) {
        p.settings.WriteString("PrintInfo2", "DeviceName", c.device);
        p.settings.WriteString("PrintInfo2", "PaperSize", c.paperSize);
        EXPECT_FALSE(LoadPrintInfo(p.printer, p.settings, QStringLiteral("PrintInfo2"))) << c.what;
        EXPECT_EQ(p.printer.pageLayout().pageSize().windowsId(), 11) << c.what << ": nothing changed";
    }
}

TEST(PrinterSettings, StoredQueueComesBackWithItsPaper) {
    CupsServer cups;
    ASSERT_EQ(cups.Error(), QString());
    PdfPrinter p;
    UseDefaultPrinter(p.printer);
    ASSERT_EQ(DeviceName(p.printer), cups.Queue()) << "the only queue is the default";
    SetPaper(p.printer, 11, 2);
    SavePrintInfo(p.printer, p.settings, QStringLiteral("PrintInfo2"));
    EXPECT_EQ(p.settings.ReadString("PrintInfo2", "DeviceName", ""), cups.Queue());

    UsePrinter(p.printer, QString());
    ASSERT_TRUE(LoadPrintInfo(p.printer, p.settings, QStringLiteral("PrintInfo2")));
    EXPECT_EQ(DeviceName(p.printer), cups.Queue());
    EXPECT_EQ(p.printer.pageLayout().pageSize().windowsId(), 11);
    EXPECT_EQ(p.printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(p.printer.colorMode(), QPrinter::Color);

    // The PDF file printer is offered after the queues, chosen and stored it is kept.
    EXPECT_EQ(PrinterChoices(), (QStringList{cups.Queue(), QString()}));
    UsePrinter(p.printer, QString());
    SetPaper(p.printer, 9, 2);
    SavePrintInfo(p.printer, p.settings, QStringLiteral("PrintInfo2"));
    UseDefaultPrinter(p.printer);
    ASSERT_TRUE(LoadPrintInfo(p.printer, p.settings, QStringLiteral("PrintInfo2")));
    EXPECT_TRUE(IsPdfFilePrinter(p.printer));
    EXPECT_EQ(p.printer.pageLayout().pageSize().windowsId(), 9);
    EXPECT_EQ(p.printer.pageLayout().orientation(), QPageLayout::Landscape);
}

TEST(PrintJob, PrintsEveryPageToTheChosenFileAndStoresTheSettingsFirst) {
    PdfPrinter p;
    SetPaper(p.printer, 9, 2);
    MessageHook::QueueFileName(p.Out());
    std::vector<int> drawn;
    PrintJobRequest request = Pages(3, &drawn);
    request.Settings = &p.settings;
    request.Section = QStringLiteral("PrintInfo");
    ASSERT_EQ(RunPrintJob(p.printer, request), PrintJobResult::Printed);
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3}));
    const PdfFacts pdf = ReadPdfFacts(p.Out());
    ASSERT_TRUE(pdf.Read);
    ASSERT_EQ(pdf.Pages.size(), 3u);
    EXPECT_TRUE(IsA4Landscape(pdf.Pages[0]));
    EXPECT_EQ(p.settings.ReadString("PrintInfo", "Orientation", ""), "2");
}

TEST(PrintJob, FailuresAreReportedAndNeverPrinted) {
    PdfPrinter p;
    // No file name given: nothing is written, nothing stored.
    MessageHook::QueueFileName(QString());
    PrintJobRequest request = Pages(1);
    request.Settings = &p.settings;
    request.Section = QStringLiteral("PrintInfo");
    EXPECT_EQ(RunPrintJob(p.printer, request), PrintJobResult::Cancelled);
    EXPECT_FALSE(p.settings.SectionExists("PrintInfo"));

    // A file that cannot be written: the job cannot begin, and says so.
    MessageHook::QueueFileName(p.dir.filePath("missing/folder/out.pdf"));
    EXPECT_EQ(RunPrintJob(p.printer, Pages(1)), PrintJobResult::CannotBegin);
    EXPECT_FALSE(PrintJobErrorText(PrintJobResult::CannotBegin).isEmpty());

    // A page that fails to draw ends the job with its error.
    MessageHook::QueueFileName(p.Out());
    PrintJobRequest failing = Pages(2);
    failing.DrawPage = [](TPageModel&, int page) {
        if (page == 2) {
            throw std::range_error("damaged record");
        }
    };
    EXPECT_THROW(RunPrintJob(p.printer, failing), std::range_error);
}

} // namespace
