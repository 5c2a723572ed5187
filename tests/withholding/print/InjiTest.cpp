/*
 * Drives TfmInji end to end with the PDF file printer. The fixture fills the member and year-end
 * tables and checks rows in the dialog's list, and MessageHook supplies the output file name.
 * Tests then read back the PDF's page count and sizes, the per-kind ini sections and the system
 * log. The first digit of each tag matches the PrintInfo section read back: 199 for slips, 299 for
 * refund notices and 599 for salary payment reports. Nested WhenModal calls reach the preview
 * window the dialog opens.
 */
#include "FormsFixture.h"

#include "formats/SystemLog.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/ModalResult.h"
#include "print/PdfFacts.h"
#include "print/PrinterSettings.h"
#include "support/FailingDisk.h"
#include "support/ModalDriver.h"
#include "support/TestFiles.h"
#include "withholding/print/Inji.h"
#include "withholding/print/PreView.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cerrno>
#include <cstring>

namespace withholding {

namespace {

// The withholding print dialog over a main list of employees, on a machine without print queues: its
// printer is the PDF file printer, and printing asks for the file name through the message hook.
class InjiTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Ini and data folder both live in the temporary directory, so Stored and LogLines see
        // only this test's files.
        page.state.IniPath = dir.filePath("Zephalo8.ini");
        page.state.DataFolder = dir.path() + QStringLiteral("/");
        inji = std::make_unique<TfmInji>(page.state);
        inji->ListBox = &list;
        UsePrinter(inji->Printer, QString());
    }
    // Employees in the list, each checked or not; their year-end data are filled in.
    void AddRows(std::initializer_list<std::pair<int, bool>> rows) {
        for (const auto& [slot, checked] : rows) {
            page.AddMember(slot, QStringLiteral("社員%1").arg(slot));
            page.state.GensenTable28[slot].Siharai = 3000000 + slot;
            page.state.GensenTable28[slot].Chousyu = 62000;
            page.state.GensenTable28[slot].GensenGak = 50000;
            page.state.GensenTableOld[slot].Siharai = 3000000 + slot;
            // An item constructed with the list as parent is inserted into it and owned by it.
            auto* item = new QListWidgetItem(
                QStringLiteral(" %1  社員%2").arg(slot, 2, 10, QChar(u'0')).arg(slot), &list);
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        }
    }
    // Sets caption, tag and layout, queues act to run once the dialog is modal, and returns what
    // ShowModal ends with.
    int Show(const QString& caption, int tag, bool newLayout, std::function<void(TfmInji&)> act) {
        inji->Caption = caption;
        inji->Tag = tag;
        inji->NewLayout = newLayout;
        WhenModal<TfmInji>(std::move(act));
        return inji->ShowModal();
    }
    // Queues the output file name first, because pressing OK asks for it through the message hook.
    int PrintTo(const QString& caption, int tag, bool newLayout = true) {
        MessageHook::QueueFileName(Out());
        return Show(caption, tag, newLayout, [](TfmInji& d) { d.btOk->click(); });
    }
    QString Out() const { return dir.filePath("forms.pdf"); }
    // A missing key reads back as "-", which marks a kind whose settings were never stored.
    QString Stored(int kind, const char* key) const {
        return IniFile(page.state.IniPath).ReadString(QStringLiteral("PrintInfo%1").arg(kind), key, "-");
    }
    int LogLines(const QString& text) const {
        int n = 0;
        for (const QString& line : ReadSystemLog(page.state.DataFolder)) {
            n += line.contains(text) ? 1 : 0;
        }
        return n;
    }
    // QFile::copy does not overwrite an existing file, so an earlier copy is removed first.
    void KeepForLooking(const QString& name) const {
        if (const QString folder = qEnvironmentVariable("ZEPHALO_SCREENSHOTS"); !folder.isEmpty()) {
            QFile::remove(QDir(folder).filePath(name));
            QFile::copy(Out(), QDir(folder).filePath(name));
        }
    }

    QTemporaryDir dir;
    FormsPage page;
    QListWidget list;
    std::unique_ptr<TfmInji> inji;
};

// B5 in points: 182 mm × 72 / 25.4 ≈ 515.9 by 257 mm ≈ 728.5, each within one point.
bool IsJisB5Portrait(const QSizeF& s) {
    return qAbs(s.width() - 182 / 25.4 * 72) < 1 && qAbs(s.height() - 257 / 25.4 * 72) < 1;
}

// Rows 1, 3 and 4 are checked, so the job prints three sheets, one person each. Orientation 2 is
// stored for landscape, only section 1 is written, and the job logs one line for its three pages.
TEST_F(InjiTest, SlipsPrintALandscapeSheetEachStoreTheirPrinterAndLogOncePerJob) {
    AddRows({{1, true}, {2, false}, {3, true}, {4, true}});
    MessageHook::QueueFileName(Out());
    const int result = Show(QStringLiteral("源泉徴収票"), 199, true, [](TfmInji& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("源泉徴収票の印刷"));
        EXPECT_EQ(d.pnPrnInfo->text(), QStringLiteral(" 3枚 [3名]"));
        EXPECT_EQ(d.pnLType->text(), QStringLiteral(" Ａ４用紙・横  [297mm×210mm]"));
        EXPECT_EQ(d.pnPrinter->text(), QStringLiteral(" PDFファイル"));
        d.btOk->click();
    });
    EXPECT_EQ(result, mrOk);
    KeepForLooking(QStringLiteral("withholding-slips-28.pdf"));
    const PdfFacts pdf = ReadPdfFacts(Out());
    ASSERT_EQ(pdf.Pages.size(), 3u);
    for (const QSizeF& p : pdf.Pages) {
        EXPECT_TRUE(IsA4Landscape(p));
    }
    EXPECT_EQ(Stored(1, "PaperSize"), "9");
    EXPECT_EQ(Stored(1, "Orientation"), "2");
    EXPECT_EQ(Stored(2, "PaperSize"), "-") << "another kind's settings are its own";
    EXPECT_EQ(LogLines(QStringLiteral("源泉徴収票の印刷")), 1);
}

TEST_F(InjiTest, EnterPrintsWithThePrintButtonFocusedAtOpening) {
    AddRows({{1, true}});
    MessageHook::QueueFileName(Out());
    const int result = Show(QStringLiteral("源泉徴収票"), 199, true, [](TfmInji& d) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        ASSERT_TRUE(d.btOk->hasFocus());
        QTest::keyClick(d.btOk, Qt::Key_Return);
        QTest::qWait(20);
        // If Enter did not close the dialog within 20 ms, the test records a failure and ends it
        // with Cancel so ShowModal still returns.
        if (d.isVisible()) {
            ADD_FAILURE() << "Enter did not print";
            d.done(mrCancel);
        }
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(ReadPdfFacts(Out()).Pages.size(), 1u);
}

// Three notices fill two B5 sheets, two and then one, and store paper 13 in portrait.
TEST_F(InjiTest, RefundNoticesPrintTwoToAB5SheetAndWriteNoLog) {
    AddRows({{1, true}, {2, true}, {3, true}});
    EXPECT_EQ(PrintTo(QStringLiteral("還付金通知書"), 299), mrOk);
    KeepForLooking(QStringLiteral("refund-notices.pdf"));
    const PdfFacts pdf = ReadPdfFacts(Out());
    ASSERT_EQ(pdf.Pages.size(), 2u);
    for (const QSizeF& p : pdf.Pages) {
        EXPECT_TRUE(IsJisB5Portrait(p)) << p.width() << " x " << p.height();
    }
    EXPECT_EQ(Stored(2, "PaperSize"), "13");
    EXPECT_EQ(Stored(2, "Orientation"), "1");
    EXPECT_TRUE(ReadSystemLog(page.state.DataFolder).isEmpty());
}

// The PDF file is offered in the data folder under the year's and the form's name.
TEST_F(InjiTest, PdfFileIsOfferedInTheDataFolderUnderTheYearAndTheForm) {
    AddRows({{1, true}});
    page.state.YearLabel = QStringLiteral("令和8年分");
    // The empty file name stands for the save being dismissed; OfferedPaths keeps the path the
    // dialog proposed, built from the data folder, the year label and the caption.
    MessageHook::QueueFileName(QString());
    Show(QStringLiteral("源泉徴収票"), 199, true, [](TfmInji& d) {
        d.btOk->click();
        d.btCancel->click();
    });
    EXPECT_EQ(MessageHook::OfferedPaths(),
              QStringList{dir.filePath(QStringLiteral("令和8年分_源泉徴収票.pdf"))});
}

// Two reports print two sheets. The earlier slips then print one employee's four copies per sheet,
// again two sheets. Each form's log holds one line, because the first job logged under the
// report's caption.
TEST_F(InjiTest, SalaryPaymentReportsAndEarlierSlipsPrintTheirSheets) {
    AddRows({{5, true}, {6, true}});
    EXPECT_EQ(PrintTo(QStringLiteral("給与支払報告書"), 599), mrOk);
    EXPECT_EQ(ReadPdfFacts(Out()).Pages.size(), 2u);
    EXPECT_EQ(Stored(5, "Orientation"), "2");
    EXPECT_EQ(LogLines(QStringLiteral("給与支払報告書の印刷")), 1);
    KeepForLooking(QStringLiteral("salary-payment-reports.pdf"));

    EXPECT_EQ(PrintTo(QStringLiteral("源泉徴収票"), 199, false), mrOk);
    KeepForLooking(QStringLiteral("withholding-slips-old.pdf"));
    const PdfFacts pdf = ReadPdfFacts(Out());
    ASSERT_EQ(pdf.Pages.size(), 2u) << "four copies of one employee on each sheet";
    EXPECT_TRUE(IsA4Landscape(pdf.Pages[0]));
    EXPECT_EQ(LogLines(QStringLiteral("源泉徴収票の印刷")), 1);
}

// A disk that fills up during the job: the clerk is told which file and why, the earlier file of that
// name stays, nothing is logged and the dialog stays open.
TEST_F(InjiTest, FailedJobIsReportedLogsNothingAndLeavesTheDialogOpen) {
    AddRows({{1, true}});
    WriteFile(Out(), "the forms printed before");
    MessageHook::QueueFileName(Out());
    MessageHook::QueueAnswer(mrOk);
    bool stillOpen = false;
    const int result = Show(QStringLiteral("源泉徴収票"), 199, true, [&](TfmInji& d) {
        FailingDisk disk;
        disk.FullAfter(4096);
        d.btOk->click();
        QApplication::processEvents();
        stillOpen = d.isVisible() && d.isEnabled();
        d.btCancel->click();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{Out() + QStringLiteral("\n") + QString::fromLocal8Bit(std::strerror(ENOSPC))});
    EXPECT_EQ(ReadFile(Out()), "the forms printed before");
    // Hidden entries are listed with the ".*" pattern; an empty list means the job left no hidden
    // file behind.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden), QStringList())
        << "no temporary file is left";
    EXPECT_TRUE(ReadSystemLog(page.state.DataFolder).isEmpty());
}

// With the tool bar hidden, the preview still answers keys. F12 and PageUp move forward, F12 on
// the last page stays, and PageDown and F11 move back. Enter doubles the factor and a second Enter
// follows before Escape closes the preview alone.
TEST_F(InjiTest, PreviewKeysTurnPagesToggleTheSizeAndEscClosesAlsoWithoutTheToolBar) {
    AddRows({{1, true}, {2, true}, {3, true}});
    int pageAfterF12 = 0, pageAfterPageUp = 0, pageAfterPageDown = 0, pageAfterF11 = 0;
    int factorAfterEnter = 0;
    bool dialogOpenAfter = false;
    bool toolBarShown = true;
    inji->PreviewToolBar = false; // as stored with PreViewBtn off: the keys still work
    Show(QStringLiteral("源泉徴収票"), 199, true, [&](TfmInji& d) {
        WhenModal<TfmPreView>([&](TfmPreView& p) {
            toolBarShown = p.pnToolBar->isVisible();
            QTest::keyClick(&p, Qt::Key_F12);
            pageAfterF12 = p.CurrentPage();
            QTest::keyClick(&p, Qt::Key_PageUp);
            pageAfterPageUp = p.CurrentPage();
            QTest::keyClick(&p, Qt::Key_F12); // on the last page: nothing
            QTest::keyClick(&p, Qt::Key_PageDown);
            pageAfterPageDown = p.CurrentPage();
            QTest::keyClick(&p, Qt::Key_F11);
            pageAfterF11 = p.CurrentPage();
            QTest::keyClick(&p, Qt::Key_Return);
            factorAfterEnter = p.Factor();
            QTest::keyClick(&p, Qt::Key_Return);
            QTest::keyClick(&p, Qt::Key_Escape);
        });
        d.btPreView->click();
        dialogOpenAfter = d.isVisible();
        d.btCancel->click();
    });
    EXPECT_FALSE(toolBarShown);
    EXPECT_EQ(pageAfterF12, 2);
    EXPECT_EQ(pageAfterPageUp, 3);
    EXPECT_EQ(pageAfterPageDown, 2);
    EXPECT_EQ(pageAfterF11, 1);
    EXPECT_EQ(factorAfterEnter, 2);
    EXPECT_TRUE(dialogOpenAfter) << "closing the preview leaves the dialog open";
}

// Printing from the preview ends both the preview and the dialog with mrOk, and writes one log
// line for the two-sheet job.
TEST_F(InjiTest, PrintingFromThePreviewEndsTheDialogWithOkAndLogsOnce) {
    AddRows({{1, true}, {2, true}});
    MessageHook::QueueFileName(Out());
    const int result = Show(QStringLiteral("給与支払報告書"), 599, true, [](TfmInji& d) {
        WhenModal<TfmPreView>([](TfmPreView& p) { p.sbPrint->click(); });
        d.btPreView->click();
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(ReadPdfFacts(Out()).Pages.size(), 2u);
    EXPECT_EQ(LogLines(QStringLiteral("給与支払報告書の印刷")), 1);
}

// The preview of each form, kept as a picture when ZEPHALO_SCREENSHOTS names a folder to look at.
TEST_F(InjiTest, EveryFormShowsInThePreview) {
    // Every form must draw something into the preview image: over 500 pixels with gray below 128
    // when sampling every second pixel in both directions. Pictures and the zoomed view are saved
    // only when ZEPHALO_SCREENSHOTS names a folder.
    AddRows({{1, true}, {2, true}, {3, true}});
    page.state.GensenTable28[1].Fuyou(1).Name.Assign(QStringLiteral("社員花子"));
    struct Case {
        const char* name;
        const char* caption;
        int tag;
        bool newLayout;
    };
    const QString folder = qEnvironmentVariable("ZEPHALO_SCREENSHOTS");
    for (const Case& c :
         {Case{"slip-28", "源泉徴収票", 199, true}, Case{"slip-old", "源泉徴収票", 199, false},
          Case{"report-28", "給与支払報告書", 599, true}, Case{"refund", "還付金通知書", 299, true}}) {
        QImage shown;
        Show(QString::fromUtf8(c.caption), c.tag, c.newLayout, [&](TfmInji& d) {
            if (!folder.isEmpty()) {
                d.grab().save(QDir(folder).filePath(QStringLiteral("%1-dialog.png").arg(c.name)));
            }
            WhenModal<TfmPreView>([&](TfmPreView& p) {
                QApplication::processEvents();
                shown = p.pbImage->grab().toImage();
                if (!folder.isEmpty()) {
                    p.grab().save(QDir(folder).filePath(QStringLiteral("%1-preview.png").arg(c.name)));
                    // The first Return shows the zoomed view for its picture, and the second
                    // restores the size before the preview is closed.
                    QTest::keyClick(&p, Qt::Key_Return);
                    QApplication::processEvents();
                    p.pbImage->grab().save(
                        QDir(folder).filePath(QStringLiteral("%1-zoomed.png").arg(c.name)));
                    QTest::keyClick(&p, Qt::Key_Return);
                }
                p.sbClose->click();
            });
            d.btPreView->click();
            d.btCancel->click();
        });
        ASSERT_FALSE(shown.isNull()) << c.name;
        int dark = 0;
        for (int y = 0; y < shown.height(); y += 2) {
            for (int x = 0; x < shown.width(); x += 2) {
                dark += qGray(shown.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        EXPECT_GT(dark, 500) << c.name << ": the form is drawn";
    }
}

} // namespace

} // namespace withholding
