/*
 * Drives the report dialog end to end, with the PDF file printer even on machines that have print
 * queues. Each test queues file names and answers on MessageHook before showing the dialog. While
 * the dialog is modal, the test acts on it through WhenModal, then checks the PDF written (via
 * ReadPdfFacts), the settings stored under PrintInfo, and the messages shown. Covered are
 * printing, failed jobs, printer setup, per-report sizes and defaults, reports without pages,
 * keyboard handling, the payment date and memo fields, the preview window, painting errors, and a
 * damaged selection.
 */
#include "ReportFixture.h"

#include "../../print/PdfFacts.h"
#include "payroll/print/Inji.h"
#include "payroll/print/PreView.h"
#include "payroll/print/PreviewedPage.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/ModalResult.h"
#include "print/PrinterSettings.h"
#include "print/PrinterSetup.h"
#include "support/ForALook.h"
#include "support/ModalDriver.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cerrno>
#include <cstring>

namespace payroll {

namespace {

// The report dialog of the payroll program on a machine without print queues: its printer is the
// PDF file printer, and printing asks for the file name through the message hook.
class InjiTest : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        state.IniPath = dir.filePath("Zephalo8.ini");
        // Each test gets a fresh dialog. Tests that need a preview window give it one before Show.
        inji = std::make_unique<TfmInji>(state);
        // The PDF file printer also on a machine that has print queues.
        UsePrinter(inji->Printer, QString());
    }
    // Shows the dialog for a report and runs act on it while it is open; the dialog's result.
    int Show(const QString& caption, int tag, std::function<void(TfmInji&)> act) {
        inji->Caption = caption;
        inji->Tag = tag;
        // The action must be registered before ShowModal, which blocks until the action ends the
        // dialog.
        WhenModal<TfmInji>(std::move(act));
        return inji->ShowModal();
    }
    // Every printing test writes here, so the file exists only if a job ran.
    QString Out() const { return dir.filePath("report.pdf"); }
    QImage PreviewedPage(const QString& caption, int tag, const QString& name);
    // Returning "-" for a missing key tells a value that was never stored apart from an empty one.
    QString Stored(const char* key) const { return IniFile(state.IniPath).ReadString("PrintInfo", key, "-"); }

    QTemporaryDir dir;
    std::unique_ptr<TfmInji> inji;
};

TEST_F(InjiTest, RegisterListPrintsThreeLandscapePagesAndStoresThePaper) {
    AddMany(20, {});
    AddMany(3, {.status = 1});
    AddMany(2, {.status = 2});
    // The file name is queued before showing: the PDF file printer asks for it through the hook
    // once printing starts.
    MessageHook::QueueFileName(Out());
    const int result = Show(QStringLiteral("社員名簿一覧表"), 100, [](TfmInji& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("社員名簿一覧表の印刷"));
        EXPECT_EQ(d.pnPrnInfo->text(), QStringLiteral("  3枚 [23名]"));
        EXPECT_EQ(d.pnLType->text(), QStringLiteral(" Ａ４用紙・横  [297mm×210mm]"));
        EXPECT_EQ(d.pnPrinter->text(), QStringLiteral(" PDFファイル"));
        // The register list takes neither a print date nor a print method.
        EXPECT_FALSE(d.edPrnDateYY->isVisible());
        EXPECT_FALSE(d.pnPrnMethod->isVisible());
        QTest::mouseClick(d.btPrint, Qt::LeftButton);
    });
    EXPECT_EQ(result, mrOk);
    // The PDF is copied out for a look only when ZEPHALO_SCREENSHOTS is set.
    if (const QString folder = qEnvironmentVariable("ZEPHALO_SCREENSHOTS"); !folder.isEmpty()) {
        QFile::copy(Out(), QDir(folder).filePath(QStringLiteral("register-list.pdf")));
    }
    const PdfFacts pdf = ReadPdfFacts(Out());
    ASSERT_EQ(pdf.Pages.size(), 3u);
    for (const QSizeF& page : pdf.Pages) {
        EXPECT_TRUE(IsA4Landscape(page));
    }
    // Printing stores the paper size and the orientation with the values shown.
    EXPECT_EQ(Stored("PaperSize"), "9");
    EXPECT_EQ(Stored("Orientation"), "2");
}

TEST_F(InjiTest, CashTablePrintsPortrait) {
    AddMany(3, {.cash = true});
    MessageHook::QueueFileName(Out());
    EXPECT_EQ(Show(QStringLiteral("給与/賞与支払金種表"), 700,
                   [](TfmInji& d) {
                       // Three cash-paid employees fit on one page.
                       EXPECT_EQ(d.pnPrnInfo->text(), QStringLiteral("  1枚 [3名]"));
                       d.btPrint->click();
                   }),
              mrOk);
    const PdfFacts pdf = ReadPdfFacts(Out());
    ASSERT_EQ(pdf.Pages.size(), 1u);
    EXPECT_TRUE(IsA4Portrait(pdf.Pages[0]));
    EXPECT_EQ(Stored("Orientation"), "1");
}

TEST_F(InjiTest, FailedJobIsReportedAndTheDialogStaysOpen) {
    AddMany(2, {});
    // A file in a folder that does not exist makes the job fail. The queued answer closes the
    // error message.
    MessageHook::QueueFileName(dir.filePath("no/such/folder/report.pdf"));
    MessageHook::QueueAnswer(mrOk);
    bool stillOpen = false;
    const int result = Show(QStringLiteral("社員名簿一覧表"), 100, [&](TfmInji& d) {
        d.btPrint->click();
        QApplication::processEvents();
        // After a failed job the dialog must stay shown and usable, so the user can try again or
        // cancel.
        stillOpen = d.isVisible() && d.isEnabled();
        d.btCancel->click();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, mrCancel);
    // The message is the path and, on the next line, the system's text for a missing file.
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{dir.filePath("no/such/folder/report.pdf") + QStringLiteral("\n") +
                          QString::fromLocal8Bit(std::strerror(ENOENT))});
    EXPECT_EQ(Stored("Orientation"), "2") << "the settings were stored before the job began";
}

// プリンタ設定 only chooses the printer: its button says OK, it prints nothing, the report keeps its
// paper, and the PDF file printer is offered last.
TEST_F(InjiTest, PrinterSetUpChoosesThePrinterWithOkAndPrintsNothing) {
    Show(QStringLiteral("社員名簿一覧表"), 100, [this](TfmInji& d) {
        // The label is emptied, so the checks below prove that each setup dialog wrote it again.
        d.pnPrinter->clear();
        WhenModal<TPrinterSetup>([](TPrinterSetup& setup) {
            EXPECT_EQ(setup.btOk->text(), QStringLiteral("OK"));
            // The PDF file printer is the last entry and, as the current printer, the selected
            // one.
            EXPECT_EQ(setup.cbPrinter->itemText(setup.cbPrinter->count() - 1), QStringLiteral("PDFファイル"));
            EXPECT_EQ(setup.cbPrinter->currentIndex(), setup.cbPrinter->count() - 1);
            SaveForALook(setup, QStringLiteral("printer-setup"));
            setup.reject();
        });
        d.btPrnSetup->click();
        // Even a cancelled setup leaves the label showing the current printer.
        EXPECT_EQ(d.pnPrinter->text(), QStringLiteral(" PDFファイル"));

        // OK only chooses the printer: the dialog stays open, the report stays landscape, no file
        // is written and no file name is asked for.
        WhenModal<TPrinterSetup>([](TPrinterSetup& setup) { setup.btOk->click(); });
        d.btPrnSetup->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Printer.pageLayout().orientation(), QPageLayout::Landscape);
        EXPECT_FALSE(QFile::exists(Out()));
        EXPECT_EQ(MessageHook::Shown().size(), 0u) << "no file asked for: nothing printed";
        d.btCancel->click();
    });
}

// Each report opens at its own size, whichever report came before; the monthly list always starts
// ungrouped; the PDF file is offered in the data folder under the report's and the period's name.
TEST_F(InjiTest, EachReportOpensAtItsOwnSizeUngroupedAndOffersItsPdfName) {
    AddMany(3, {});
    // The data folder ends in a slash, so the offered path is the folder followed by the file
    // name.
    state.DataFolder = dir.path() + u'/';
    const auto height = [this](const QString& caption, int tag) {
        int shown = 0;
        Show(caption, tag, [&shown](TfmInji& d) {
            shown = d.height();
            // Department order is chosen each time, so the test can check that the choice is not
            // carried into the next showing.
            d.rbBusyo->click();
            d.btCancel->click();
        });
        return shown;
    };
    const int ledger = height(QStringLiteral("社員別給与台帳"), 499);
    const int monthly = height(QStringLiteral("月別給与/賞与一覧"), 504);
    // The payslip dialog is taller than the monthly list's. The ledger, shown again after it, must
    // get back its own height.
    EXPECT_GT(height(QStringLiteral("給与明細書"), 299), monthly);
    EXPECT_EQ(height(QStringLiteral("社員別給与台帳"), 499), ledger) << "not the payslip's height";
    Show(QStringLiteral("月別給与/賞与一覧"), 504, [&](TfmInji& d) {
        EXPECT_EQ(d.height(), monthly);
        EXPECT_TRUE(d.rbNormal->isChecked()) << "the order chosen last time is not kept";
        EXPECT_EQ(d.pnPrnInfo->text(), QStringLiteral("  1枚 [3名、4月分･給与]"));
        // The empty name is the answer to the file request. Only the offered path is checked.
        MessageHook::QueueFileName(QString());
        d.btPrint->click();
        d.btCancel->click();
    });
    // The offered name joins the period and the caption, with the caption's slash written as an
    // underscore.
    EXPECT_EQ(MessageHook::OfferedPaths(),
              QStringList{dir.filePath(QStringLiteral("令和8年4月支給給与_月別給与_賞与一覧.pdf"))});
}

TEST_F(InjiTest, ReportWithoutPagesCanNeitherBePrintedNorPreviewed) {
    // One employee, on leave, in one department.
    Add({.name = QStringLiteral("休職中"), .status = 1, .busyo = QStringLiteral("営業")});
    Show(QStringLiteral("月別給与/賞与一覧"), 504, [](TfmInji& d) {
        EXPECT_TRUE(d.pnPrnMethod->isVisible());
        EXPECT_EQ(d.lbNengappi0->text(), QStringLiteral("印刷方法"));
        EXPECT_TRUE(d.btOutCSV->isVisible());
        EXPECT_TRUE(d.btPrint->isEnabled()) << "ungrouped: one page with the total column";
        // By department nobody is active, so there are 0 pages and both Print and Preview are
        // disabled.
        QTest::mouseClick(d.rbBusyo, Qt::LeftButton);
        EXPECT_EQ(d.pnPrnInfo->text(), QStringLiteral("  0枚 [0名、4月分･給与]"));
        EXPECT_FALSE(d.btPrint->isEnabled());
        EXPECT_FALSE(d.btPreView->isEnabled());
        // Switches back to the normal order before closing.
        d.rbNormal->click();
        d.btCancel->click();
    });
}

TEST_F(InjiTest, EnterPressesTheButtonThatHasTheFocusAndNoOther) {
    AddMany(3, {});
    int setUps = 0;
    QTimer setUpCloser;
    // Counts and closes any printer setup dialog that opens. Enter must never open one, so setUps
    // stays 0.
    QObject::connect(&setUpCloser, &QTimer::timeout, [&] {
        if (auto* setUp = qobject_cast<TPrinterSetup*>(QApplication::activeModalWidget())) {
            ++setUps;
            setUp->reject();
        }
    });
    setUpCloser.start(5);
    // Enter, when it presses nothing, leaves the dialog open: the test closes it then.
    auto press = [](TfmInji& d, QPushButton* focused) {
        // Keys reach only the active window, so the dialog must be active and the button focused
        // first.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        ASSERT_TRUE(focused->hasFocus());
        QTest::keyClick(focused, Qt::Key_Return);
        // Gives the dialog time to close if the button was pressed.
        QTest::qWait(20);
        if (d.isVisible()) {
            ADD_FAILURE() << "Enter did not press " << focused->text().toStdString();
            d.done(mrCancel);
        }
    };

    EXPECT_EQ(Show(QStringLiteral("社員名簿一覧表"), 100,
                   [&](TfmInji& d) {
                       ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
                       // Tab from Print moves the focus to Cancel.
                       QTest::keyClick(d.btPrint, Qt::Key_Tab);
                       // Enter on Cancel ends the dialog with mrCancel.
                       press(d, d.btCancel);
                   }),
              mrCancel);
    MessageHook::QueueFileName(Out());
    // Print has the focus when the dialog opens, so Enter prints: 3 employees on one page.
    EXPECT_EQ(Show(QStringLiteral("社員名簿一覧表"), 100, [&](TfmInji& d) { press(d, d.btPrint); }), mrOk);
    EXPECT_EQ(ReadPdfFacts(Out()).Pages.size(), 1u);
    EXPECT_EQ(setUps, 0);
}

TEST_F(InjiTest, PaymentDateAndMemoOfPayslips) {
    // Period 13 is a bonus period, so the payment date comes from the year header's bonus month
    // and day, not from PayDay.
    state.SessionInfo.Period = 13;
    state.YearHeader.BonusMonth(13) = 7;
    state.YearHeader.BonusDay(13) = 10;
    state.PeriodHeader.PayDay = 25;
    Show(QStringLiteral("賞与明細書"), 299, [](TfmInji& d) {
        // The era year fills two characters.
        EXPECT_EQ(d.edPrnDateYY->text(), QStringLiteral(" 8"));
        EXPECT_EQ(d.edPrnDateMM->text(), QStringLiteral(" 7")) << "the bonus's month, not the company's";
        EXPECT_EQ(d.edPrnDateDD->text(), QStringLiteral("10"));
        EXPECT_EQ(d.lbNengappi1->text(), QStringLiteral("令和    年    月    日"));
        EXPECT_TRUE(d.mmEditMemo->isVisible());
        if (const QString folder = qEnvironmentVariable("ZEPHALO_SCREENSHOTS"); !folder.isEmpty()) {
            d.grab().save(QDir(folder).filePath(QStringLiteral("report-dialog-payslip.png")));
        }

        d.edPrnDateMM->setFocus();
        // Ctrl+Delete clears the field.
        QTest::keyClick(d.edPrnDateMM, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(d.edPrnDateMM->text(), QString());
        QTest::keyClicks(d.edPrnDateMM, QStringLiteral("a1"));
        // Only digits are accepted, so typing "a1" leaves "1".
        EXPECT_EQ(d.edPrnDateMM->text(), QStringLiteral("1")) << "a letter is refused";

        // Typed at once after a click, the day replaces the one shown.
        QTest::mouseClick(d.edPrnDateDD, Qt::LeftButton, {}, QPoint(4, d.edPrnDateDD->height() / 2));
        // The keys come 60 ms apart after a click near the left edge, and the field must then hold
        // only the two new digits.
        QTest::keyClick(d.edPrnDateDD, '2', {}, 60);
        QTest::keyClick(d.edPrnDateDD, '5', {}, 60);
        QTest::qWait(200);
        EXPECT_EQ(d.edPrnDateDD->text(), QStringLiteral("25"));

        d.mmEditMemo->setPlainText(QStringLiteral("1\n2\n3\n4\n5"));
        d.mmEditMemo->moveCursor(QTextCursor::End);
        // Return at the end of the fifth line adds no sixth line.
        QTest::keyClick(d.mmEditMemo, Qt::Key_Return);
        EXPECT_EQ(d.mmEditMemo->toPlainText(), QStringLiteral("1\n2\n3\n4\n5"));
        d.mmEditMemo->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6"));
        // Setting six lines keeps only the first five.
        EXPECT_EQ(d.mmEditMemo->toPlainText(), QStringLiteral("1\n2\n3\n4\n5"));

        // Tab leaves the memo, as it leaves every other field.
        d.mmEditMemo->setFocus();
        QTest::keyClick(d.mmEditMemo, Qt::Key_Tab);
        EXPECT_FALSE(d.mmEditMemo->hasFocus());
        EXPECT_EQ(d.mmEditMemo->toPlainText(), QStringLiteral("1\n2\n3\n4\n5"));
        d.mmEditMemo->clear();
        // Pasting eight lines keeps only the first five.
        d.mmEditMemo->insertPlainText(QStringLiteral("一\n二\n三\n四\n五\n六\n七\n八\n"));
        EXPECT_EQ(d.mmEditMemo->toPlainText(), QStringLiteral("一\n二\n三\n四\n五"))
            << "a pasted memo keeps five lines";
        d.btCancel->click();
    });
}

TEST_F(InjiTest, PreviewPrintsAndEndsTheDialogOrOnlyClosesAndKeepsIt) {
    AddMany(12, {});
    // The dialog gets its preview window before it is shown and opens it on Preview.
    inji->fmPreView = new TfmPreView(inji->Printer, inji.get());
    int result = Show(QStringLiteral("社員名簿一覧表"), 100, [](TfmInji& d) {
        WhenModal<TfmPreView>([](TfmPreView& p) {
            // Twelve employees need 2 pages, so Next page is enabled.
            EXPECT_TRUE(p.sbNextPage->isEnabled());
            p.sbClose->click();
        });
        d.btPreView->click();
        // Closing the preview leaves the dialog open.
        EXPECT_TRUE(d.isVisible());
        d.btCancel->click();
    });
    EXPECT_EQ(result, mrCancel);

    MessageHook::QueueFileName(Out());
    result = Show(QStringLiteral("社員名簿一覧表"), 100, [](TfmInji& d) {
        // Printing from the preview runs the job and ends the dialog with mrOk.
        WhenModal<TfmPreView>([](TfmPreView& p) { p.sbPrint->click(); });
        d.btPreView->click();
    });
    EXPECT_EQ(result, mrOk);
    // Both pages of the 12 employees reach the file.
    EXPECT_EQ(ReadPdfFacts(Out()).Pages.size(), 2u);
}

// The first page of a report as its preview shows it. For a look at the windows:
// ZEPHALO_SCREENSHOTS=<folder> writes the dialog and the preview as name-dialog.png, name-preview.png.
QImage InjiTest::PreviewedPage(const QString& caption, int tag, const QString& name) {
    // Each call gives the dialog a new preview window.
    inji->fmPreView = new TfmPreView(inji->Printer, inji.get());
    QImage page;
    Show(caption, tag, [&](TfmInji& d) {
        SaveForALook(d, name + QStringLiteral("-dialog"));
        // The page is grabbed while the dialog is open. The name is used for the screenshot files.
        page = PreviewedFirstPage(d, name);
    });
    return page;
}

TEST_F(InjiTest, PreviewsShowShadedRowsAndTextForTheClerk) {
    AddMany(12, {.cash = true, .busyo = QStringLiteral("営業部")});
    for (int slot = 1; slot <= 12; ++slot) {
        TMemberRecord& m = state.MemberTable[slot];
        // Wages and amounts differ per slot, so every column has text to ink.
        m.Chingin1 = 180000 + 5000 * slot;
        m.Chingin2 = 1400;
        m.Koyou = 1;
        m.Kenkou = 1;
        m.KenhoRyo = 9970 + slot;
        m.Fuyou = slot % 3;
        state.SikyuTable[slot].Amount[18] = 213456 + 1111 * slot;
        state.KoujoTable[slot].Amount[15] = 31234;
    }
    struct Case {
        QString caption;
        int tag;
        QString name;
        double minShade;
    };
    const Case cases[] = {
        {QStringLiteral("社員名簿一覧表"), 100, QStringLiteral("register-list"), 0.3},
        {QStringLiteral("給与/賞与支払金種表"), 700, QStringLiteral("cash-table"), 0.3},
    };
    for (const Case& c : cases) {
        const QImage page = PreviewedPage(c.caption, c.tag, c.name);
        ASSERT_FALSE(page.isNull()) << c.name.toStdString();
        // The shade must pass the case's minimum and the ink must pass 1000 for each report.
        const auto [shade, ink] = ShadeAndInk(page);
        EXPECT_GT(shade, c.minShade) << c.name.toStdString();
        EXPECT_GT(ink, 1000) << c.name.toStdString();
    }
    // NoBakCol turns off the row shading, and the preview must then show none.
    state.OptionRecord.NoBakCol = true;
    EXPECT_EQ(ShadeAndInk(PreviewedPage(cases[0].caption, 100, QStringLiteral("no-shading"))).first, 0)
        << "no shading in the preview either";
}

TEST_F(InjiTest, ErrorWhileThePreviewPaintsIsShownOnce) {
    for (int i = 0; i < 2; ++i) {
        const int slot = Add({.name = QStringLiteral("多額"), .cash = true});
        // Two amounts of 2,000,000,000 pass the 32-bit limit of 2,147,483,647 when summed, so
        // painting the cash table overflows.
        state.SikyuTable[slot].Amount[18] = 2'000'000'000;
    }
    inji->fmPreView = new TfmPreView(inji->Printer, inji.get());
    MessageHook::QueueAnswer(mrOk);
    Show(QStringLiteral("給与/賞与支払金種表"), 700, [](TfmInji& d) {
        WhenModal<TfmPreView>([](TfmPreView& p) {
            // The page is painted three times, yet the error may be shown only once, so one queued
            // answer is enough.
            for (int i = 0; i < 3; ++i) {
                p.pbImage->repaint();
                QApplication::processEvents();
            }
            p.sbClose->click();
        });
        d.btPreView->click();
        d.btCancel->click();
    });
    EXPECT_EQ(MessageHook::ShownTexts(), QStringList{QStringLiteral("整数オーバーフローが発生しました。")});
}

TEST_F(InjiTest, DamagedSelectionGivesTheRangeErrorInsteadOfACrash) {
    AddMany(2, {});
    // The ledger kind makes DrawPage read the selection slot it is given.
    inji->Inji.PrintKind = pkLedger;
    TPageModel page;
    RecordingSurface recorder;
    // The recording surface gives the page something to draw on.
    page.PrintCanvas = &recorder;
    try {
        // Slot 99 lies outside 1..80. Drawing must throw, and DrawingErrorText must turn the
        // exception into the range error text.
        inji->DrawPage(page, 99, 0);
        FAIL() << "a slot outside 1..80 was drawn";
    } catch (...) {
        EXPECT_EQ(TfmInji::DrawingErrorText(std::current_exception()), QStringLiteral("範囲チェックエラー"));
    }
}

} // namespace

} // namespace payroll
