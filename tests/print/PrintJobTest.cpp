/*
 * Checks printer settings and print jobs, mostly against the PDF file printer, which writes each
 * job to a file whose name is supplied through MessageHook. PdfPrinter gives a test that printer
 * plus an ini file in a temporary folder; Pages and FullPages build requests whose DrawPage puts
 * text and a frame on each page. RunPrintJob returns Printed or Cancelled, or throws
 * FileWriteError when the output file cannot be written, or passes on whatever a page threw. One
 * test stores and reloads settings against a private CUPS queue, and the last injects disk faults
 * to show that a PDF file is replaced only when it is written whole.
 */
#include "PdfFacts.h"

#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/WholeFile.h"
#include "print/PrintJob.h"
#include "print/PrinterSettings.h"
#include "print/PrinterSetup.h"
#include "support/CupsServer.h"
#include "support/FailingDisk.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace {

// The PDF file printer, as on a machine without print queues.
struct PdfPrinter {
    QTemporaryDir dir;
    QPrinter printer{QPrinter::HighResolution};
    // Declared after dir, whose path it needs; members are built in declaration order.
    IniFile settings{dir.filePath("Zephalo8.ini")};
    // An empty device name selects the PDF file printer.
    PdfPrinter() { UsePrinter(printer, QString()); }
    QString Out() const { return dir.filePath("out.pdf"); }
};

PrintJobRequest Pages(int count, std::vector<int>* drawn = nullptr) {
    PrintJobRequest r;
    r.Title = QStringLiteral("Zephalo8");
    r.PageCount = count;
    // drawn is captured as a pointer, so the vector must outlive the job that calls this.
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
    // At 600 dots per inch, 7017 dots are 7017 / 600 × 25.4 ≈ 297.0 mm and 4958 dots are ≈ 209.9
    // mm: the whole sheet, landscape, with no margin taken off.
    EXPECT_EQ(m.PhysicalPage, QSize(7017, 4958));
    TPageModel model;
    SetUpForPrinter(model, m);
    EXPECT_EQ(model.ThinPen, 3);
    EXPECT_EQ(model.ThickPen, 8);
    // 600 / 25.4 ≈ 23.622 dots per millimetre.
    EXPECT_NEAR(model.DotsPerMm.X, 23.622, 1e-3);
    SetPaper(p.printer, 13, 1);
    EXPECT_EQ(p.printer.pageLayout().pageSize().size(QPageSize::Millimeter), QSizeF(182, 257)) << "JIS B5";
    // Screen set-up replaces the printer's values: the expected density of 144 dots per inch is 96
    // × 150 / 100, and the thick pen becomes the 2 passed in.
    SetUpForScreen(model, m, 96, 150, 1, 2);
    EXPECT_NEAR(model.DotsPerMm.Y, 144 / 25.4, 1e-4);
    EXPECT_EQ(model.ThickPen, 2);
}

TEST(PrinterSettings, SavedSetHoldsPaperAndOrientationAndDamagedOrUnknownSetsAreSkipped) {
    PdfPrinter p;
    SetPaper(p.printer, 11, 2);
    SavePrintInfo(p.printer, p.settings, QStringLiteral("PrintInfo"));
    const auto read = [&](const char* key) { return p.settings.ReadString("PrintInfo", key, "?"); };
    // The PDF file printer is stored with an empty device name.
    EXPECT_EQ(read("DeviceName"), QString());
    EXPECT_EQ(read("PaperSize"), "11");
    EXPECT_EQ(read("PaperWidth"), "1480");
    EXPECT_EQ(read("PaperLength"), "2100");
    EXPECT_EQ(read("Orientation"), "2");
    EXPECT_EQ(read("DefaultSource"), "7");
    // The print quality stored is the printer's 600 dots per inch.
    EXPECT_EQ(read("PrintQuality"), "600");

    struct Case {
        const char* what;
        const char* device;
        const char* paperSize;
    };
    // A section that was never written loads nothing.
    EXPECT_FALSE(LoadPrintInfo(p.printer, p.settings, QStringLiteral("NeverStored")));
    // Each case must fail and leave the printer as it was, with paper 11 from the save above.
    const Case cases[] = {
        {"a queue that is not installed", "NoSuchQueue", "9"},
        {"a damaged number", "NoSuchQueue", "9x"},
        {"a number beyond 16 bits", "NoSuchQueue", "70000"},
    };
    for (const Case& c : cases) {
        // All cases write the same section, so each one overwrites the keys of the case before it.
        p.settings.WriteString("PrintInfo2", "DeviceName", c.device);
        p.settings.WriteString("PrintInfo2", "PaperSize", c.paperSize);
        EXPECT_FALSE(LoadPrintInfo(p.printer, p.settings, QStringLiteral("PrintInfo2"))) << c.what;
        EXPECT_EQ(p.printer.pageLayout().pageSize().windowsId(), 11) << c.what << ": nothing changed";
    }
}

TEST(PrinterSettings, StoredQueueComesBackWithItsPaper) {
    CupsServer cups;
    // Stops the test when cupsd or its printer description is not available.
    ASSERT_EQ(cups.Error(), QString());
    PdfPrinter p;
    UseDefaultPrinter(p.printer);
    // The private server's queue is the only one, and so it is the default.
    ASSERT_EQ(DeviceName(p.printer), cups.Queue()) << "the only queue is the default";
    SetPaper(p.printer, 11, 2);
    SavePrintInfo(p.printer, p.settings, QStringLiteral("PrintInfo2"));
    EXPECT_EQ(p.settings.ReadString("PrintInfo2", "DeviceName", ""), cups.Queue());

    // Back to the PDF file printer, so the load below must switch the device as well as the paper.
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
    // Starting from the queue, loading must go back to the PDF file printer: an empty stored name
    // is not read as the default printer.
    UseDefaultPrinter(p.printer);
    ASSERT_TRUE(LoadPrintInfo(p.printer, p.settings, QStringLiteral("PrintInfo2")));
    EXPECT_TRUE(IsPdfFilePrinter(p.printer));
    EXPECT_EQ(p.printer.pageLayout().pageSize().windowsId(), 9);
    EXPECT_EQ(p.printer.pageLayout().orientation(), QPageLayout::Landscape);
}

TEST(PrintJob, PrintsEveryPageToTheChosenFileAndStoresTheSettingsFirst) {
    PdfPrinter p;
    SetPaper(p.printer, 9, 2);
    // Supplies the output file name the job asks for.
    MessageHook::QueueFileName(p.Out());
    std::vector<int> drawn;
    PrintJobRequest request = Pages(3, &drawn);
    request.Settings = &p.settings;
    request.Section = QStringLiteral("PrintInfo");
    ASSERT_EQ(RunPrintJob(p.printer, request), PrintJobResult::Printed);
    // Each page is drawn once, in order from 1.
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3}));
    const PdfFacts pdf = ReadPdfFacts(p.Out());
    ASSERT_TRUE(pdf.Read);
    ASSERT_EQ(pdf.Pages.size(), 3u);
    EXPECT_TRUE(IsA4Landscape(pdf.Pages[0]));
    // The settings were stored in the given section during the job.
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

    // A file that cannot be written: the job cannot begin, and says which file and why.
    MessageHook::QueueFileName(p.dir.filePath("missing/folder/out.pdf"));
    try {
        // No settings or section are given here, so only the file can fail.
        RunPrintJob(p.printer, Pages(1));
        ADD_FAILURE() << "no FileWriteError";
    } catch (const FileWriteError& e) {
        EXPECT_EQ(e.FileName(), p.dir.filePath("missing/folder/out.pdf"));
        // The reason is the system's text for a missing folder.
        EXPECT_EQ(e.Reason(), QString::fromLocal8Bit(std::strerror(ENOENT)));
    }

    // A page that fails to draw ends the job with its error.
    MessageHook::QueueFileName(p.Out());
    PrintJobRequest failing = Pages(2);
    // Page 1 draws nothing; page 2 throws.
    failing.DrawPage = [](TPageModel&, int page) {
        if (page == 2) {
            throw std::range_error("damaged record");
        }
    };
    // The page's own exception comes out of RunPrintJob instead of a job result.
    EXPECT_THROW(RunPrintJob(p.printer, failing), std::range_error);
}

} // namespace

namespace {

// Pages with some text on them.
PrintJobRequest FullPages(int count) {
    // Keeps the title and page count from Pages and replaces only the drawing: 60 lines at 9
    // points, 4 units apart, starting at 10.
    PrintJobRequest r = Pages(count);
    r.DrawPage = [](TPageModel& m, int page) {
        m.SetFontSize(9);
        for (int line = 0; line < 60; ++line) {
            m.PutText(QStringLiteral("%1 頁 %2 行 給与支給明細 基本給 ２５０，０００ 円").arg(page).arg(line),
                      10, 10 + line * 4);
        }
    };
    return r;
}

} // namespace

// A PDF file is written whole: a full disk, a failing sync or rename leave the earlier file of that name
// byte for byte, no temporary file, and a failure that names the file and the system's reason.
TEST(PrintJob, APdfFileThatCannotBeWrittenWholeLeavesTheEarlierOne) {
    PdfPrinter p;
    MessageHook::QueueFileName(p.Out());
    ASSERT_EQ(RunPrintJob(p.printer, Pages(1)), PrintJobResult::Printed);
    // These bytes must still be in place after every failing case below.
    const QByteArray before = ReadFile(p.Out());
    ASSERT_TRUE(ReadPdfFacts(p.Out()).Read);
    // Only the owner's and user's read and write bits may be set.
    EXPECT_EQ(QFile::permissions(p.Out()) &
                  ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions())
        << "a new PDF file is private to the user";

    // The size of the whole job, so that the disk fills up half way through it.
    const QString measured = p.dir.filePath("measured.pdf");
    MessageHook::QueueFileName(measured);
    ASSERT_EQ(RunPrintJob(p.printer, FullPages(14)), PrintJobResult::Printed);
    const qint64 whole = QFileInfo(measured).size();
    // Removed so that out.pdf is the only file the checks below expect in the folder.
    ASSERT_TRUE(QFile::remove(measured));

    struct Case {
        const char* what;
        // A fault sets either a file size limit or a disk fault; error is the errno its
        // FileWriteError must name.
        std::function<void(std::optional<FileSizeLimit>&, FailingDisk&)> fault;
        int error;
    };
    // With half the job's size as the limit, the write fails with EFBIG; a disk that is full after
    // a third of it gives ENOSPC.
    const Case cases[] = {
        {"a file system that takes no more", [&](auto& limit, FailingDisk&) { limit.emplace(whole / 2); },
         EFBIG},
        {"a full disk", [&](auto&, FailingDisk& disk) { disk.FullAfter(whole / 3); }, ENOSPC},
        {"the sync fails", [](auto&, FailingDisk& disk) { disk.SyncFails(EIO); }, EIO},
        {"the rename fails", [](auto&, FailingDisk& disk) { disk.RenameFails(EACCES); }, EACCES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageHook::QueueFileName(p.Out());
        try {
            // Both are built inside try, so they are destroyed, lifting the limit and the faults,
            // before the handler and the checks below run.
            std::optional<FileSizeLimit> limit;
            FailingDisk disk;
            c.fault(limit, disk);
            RunPrintJob(p.printer, FullPages(14));
            // Reached only if RunPrintJob returned instead of throwing.
            ADD_FAILURE() << "reported as printed";
        } catch (const FileWriteError& e) {
            EXPECT_EQ(e.FileName(), p.Out());
            EXPECT_EQ(e.Reason(), QString::fromLocal8Bit(std::strerror(c.error)));
        }
        EXPECT_TRUE(ReadFile(p.Out()) == before);
        // Hidden files are listed too, so a temporary file left behind would show here.
        EXPECT_EQ(QDir(p.dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("out.pdf")});
    }

    // Without a fault the same job replaces the file.
    MessageHook::QueueFileName(p.Out());
    ASSERT_EQ(RunPrintJob(p.printer, FullPages(14)), PrintJobResult::Printed);
    // All 14 pages are in the new file.
    EXPECT_EQ(ReadPdfFacts(p.Out()).Pages.size(), 14u);
}
