/*
 * Runs the report dialog against a print queue served by CupsServer. The register list is printed
 * through the queue, and the job is read back with poppler's pdfinfo and pdftotext. The queue's
 * name must land in the ini file under PrintInfo/DeviceName and be offered again on the next
 * showing, even when the dialog starts on the PDF file printer. The monthly list's preview is then
 * grabbed, once for a queue and once for the PDF file printer, and where its ink ends is measured
 * in millimetres.
 */
#include "ReportFixture.h"

#include "payroll/print/Inji.h"
#include "payroll/print/PreView.h"
#include "platform/IniFile.h"
#include "platform/ModalResult.h"
#include "platform/WinColor.h"
#include "print/PrinterSettings.h"
#include "support/CupsServer.h"
#include "support/ForALook.h"
#include "support/ModalDriver.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <optional>

namespace payroll {

namespace {

// What poppler reads from a file: its page count and its text without blanks.
struct PdfText {
    int Pages = 0;
    QString Text;
};

// Each tool gets up to ten seconds. When pdfinfo prints no page count, Pages stays 0, so the page
// check fails instead of the test hanging.
PdfText ReadWithPoppler(const QString& file) {
    PdfText result;
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    info.waitForFinished(10000);
    const auto pages =
        QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(QString::fromUtf8(info.readAll()));
    result.Pages = pages.hasMatch() ? pages.captured(1).toInt() : 0;
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    text.waitForFinished(10000);
    // Removing all whitespace lets a title be found whatever spacing and line breaks pdftotext
    // puts between its characters.
    result.Text = QString::fromUtf8(text.readAll()).remove(QRegularExpression(QStringLiteral("\\s")));
    return result;
}

// Where the drawing on a sheet ends: its rightmost and lowest dark pixels, in millimetres of the sheet.
QPointF InkEndInMm(const QImage& sheet, QSizeF sheetMm) {
    // Both stay −1 on a sheet without dark pixels, which gives a negative end and fails the
    // distance checks.
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            // Only pixels darker than 80 on the 0–255 grey scale count, so the panel colour and
            // light shading are not taken for ink.
            if (qGray(sheet.pixel(x, y)) < 80) {
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    // Pixels scale to millimetres of the sheet. On a sheet 1123 pixels wide, ink ending at x =
    // 1098 gives 1098 × 297 / 1123 ≈ 290.4 mm.
    return {right * sheetMm.width() / sheet.width(), bottom * sheetMm.height() / sheet.height()};
}

class InjiCupsTest : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        // Keeping the ini file in a temporary folder stops the stored printer from reaching other
        // tests.
        state.IniPath = dir.filePath("Zephalo8.ini");
    }
    QTemporaryDir dir;
};

TEST_F(InjiCupsTest, RegisterListThroughAPrintQueueAndTheQueueOfferedAgain) {
    CupsServer cups;
    ASSERT_EQ(cups.Error(), QString());
    // 23 employees in service give 3 pages.
    AddMany(23, {});
    {
        TfmInji inji(state);
        inji.Caption = QStringLiteral("社員名簿一覧表");
        inji.Tag = 100;
        WhenModal<TfmInji>([&](TfmInji& d) {
            EXPECT_EQ(d.pnPrinter->text(), QStringLiteral(" ") + cups.Queue());
            EXPECT_EQ(d.pnPrnInfo->text(), QStringLiteral("  3枚 [23名]"));
            d.btPrint->click();
        });
        ASSERT_EQ(inji.ShowModal(), mrOk);
    }
    ASSERT_TRUE(cups.WaitForOutput());
    const PdfText job = ReadWithPoppler(cups.OutputFile());
    EXPECT_EQ(job.Pages, 3);
    EXPECT_TRUE(job.Text.contains(QStringLiteral("社員名簿一覧表"))) << job.Text.left(200).toStdString();
    // The queue used for printing is what the ini file now holds.
    EXPECT_EQ(IniFile(state.IniPath).ReadString("PrintInfo", "DeviceName", ""), cups.Queue());

    // The next showing offers the stored queue again, and the report's paper.
    TfmInji again(state);
    again.Caption = QStringLiteral("給与/賞与支払金種表");
    again.Tag = 700;
    // The dialog starts on the PDF file printer, which shows that the stored queue is what gets
    // taken, not the printer object's own setting.
    UsePrinter(again.Printer, QString());
    WhenModal<TfmInji>([&](TfmInji& d) {
        EXPECT_EQ(d.pnPrinter->text(), QStringLiteral(" ") + cups.Queue());
        EXPECT_EQ(DeviceName(d.Printer), cups.Queue());
        // Tag 700, the cash table, is a portrait report.
        EXPECT_EQ(d.Printer.pageLayout().orientation(), QPageLayout::Portrait);
        d.btCancel->click();
    });
    again.ShowModal();
}

// A queue's printable area leaves 12.7 mm at the top and bottom of a landscape A4 sheet, and the monthly
// list's frame runs to 290 mm across and 199.4 mm down: the preview shows those parts as the paper
// gets them, on the grey of the sheet around the printable area.
TEST_F(InjiCupsTest, PreviewShowsTheWholeSheetOnItsGreyPanelForAQueueAndThePdfPrinter) {
    AddMany(5, {});
    for (const bool queue : {false, true}) {
        const char* what = queue ? "a print queue" : "the PDF file printer";
        // The server exists only in the queue round and goes away at the end of it.
        std::optional<CupsServer> cups;
        if (queue) {
            cups.emplace();
            ASSERT_EQ(cups->Error(), QString());
        }
        TfmInji inji(state);
        inji.Caption = QStringLiteral("月別給与/賞与一覧");
        inji.Tag = 504;
        QImage sheet;
        QColor panel;
        QRect printable;
        WhenModal<TfmInji>([&](TfmInji& d) {
            EXPECT_EQ(DeviceName(d.Printer), queue ? cups->Queue() : QString()) << what;
            WhenModal<TfmPreView>([&](TfmPreView& p) {
                // Lets the preview paint before its panel is grabbed.
                QApplication::processEvents();
                sheet = p.pnPaper->grab().toImage();
                panel = p.pnPaper->palette().color(p.pnPaper->backgroundRole());
                printable = p.Layout().PaintBox;
                SaveForALook(p, queue ? QStringLiteral("monthly-list-queue-preview")
                                      : QStringLiteral("monthly-list-pdf-preview"));
                p.sbClose->click();
            });
            d.btPreView->click();
            d.btCancel->click();
        });
        inji.ShowModal();
        ASSERT_FALSE(sheet.isNull()) << what;
        EXPECT_EQ(ToWinColor(panel), 16053492u) << what;
        if (queue) {
            // The queue's 12.7 mm top margin must come to more than 20 pixels.
            EXPECT_GT(printable.top(), 20) << "the queue's top margin";
            // Halfway into that margin, the grabbed sheet must show the panel's own colour, not
            // the paper.
            EXPECT_EQ(ToWinColor(sheet.pixelColor(sheet.width() / 2, printable.top() / 2)), 16053492u);
        }
        // The landscape A4 sheet is 297 by 210 mm.
        const QPointF end = InkEndInMm(sheet, {297, 210});
        EXPECT_NEAR(end.x(), 290, 1.2) << what << ": the right frame";
        EXPECT_NEAR(end.y(), 199.4, 1.2) << what << ": the frame under 差引支給額";
    }
}

} // namespace

} // namespace payroll
