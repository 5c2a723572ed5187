/*
 * Drives a report preview window through its modal run. Each test builds a Preview fixture, queues
 * its actions on the window with WhenModal, then calls ShowReport, whose return value is the modal
 * result those actions ended with: mrCancel after Close or Escape, and mrOk or mrCancel after
 * Print. The fixture's report records every page number DrawPage is asked for and maps any
 * exception to one fixed message, so a test can check which pages were painted and which errors
 * were shown.
 */
#include "print/PreviewWindow.h"
#include "platform/Messages.h"
#include "platform/ModalResult.h"
#include "print/PrinterSettings.h"
#include "support/ModalDriver.h"

#include <QPrinter>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The window refers to printer, and DrawPage appends to painted through this, so a Preview must
// stay where it was built while its window runs.
struct Preview {
    QPrinter printer{QPrinter::HighResolution};
    std::unique_ptr<PreviewWindow> window;
    std::vector<int> painted;
    PreviewReport report;

    explicit Preview(int pages) {
        // An empty device name selects the PDF file printer, so no print queue is needed.
        UsePrinter(printer, QString());
        SetPaper(printer, 9, 2);
        window = std::make_unique<PreviewWindow>(printer, PreviewOptions{});
        report.PageCount = pages;
        report.DrawPage = [this](TPageModel&, int page) { painted.push_back(page); };
        report.ErrorText = [](std::exception_ptr) { return QStringLiteral("範囲チェックエラー"); };
    }
    void Key(int key) { QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key)); }
};

TEST(PreviewWindow, OnePageReportHasNoPageButtonsAndItsKeysDoNothing) {
    Preview p(1);
    WhenModal<PreviewWindow>([&](PreviewWindow& w) {
        EXPECT_EQ(w.CurrentPage(), 1);
        EXPECT_FALSE(w.sbBackPage->isEnabled());
        EXPECT_FALSE(w.sbNextPage->isEnabled());
        // Both keys go to the window itself; with one page there is nowhere to turn, so the page
        // stays 1.
        QTest::keyClick(&w, Qt::Key_PageUp);
        QTest::keyClick(&w, Qt::Key_PageDown);
        EXPECT_EQ(w.CurrentPage(), 1);
        w.sbClose->click();
    });
    EXPECT_EQ(p.window->ShowReport(p.report), mrCancel);
}

TEST(PreviewWindow, PageUpTurnsForwardFromAnyFocusAndTheSizeFactorDoublesTheSheet) {
    Preview p(3);
    WhenModal<PreviewWindow>([&](PreviewWindow& w) {
        QApplication::processEvents();
        // The size button holds the initial focus, and the page keys must still work from it.
        EXPECT_TRUE(w.sbWDisp->hasFocus());
        const int width = w.Layout().Paper.width();
        // PageUp turns forward here: two presses take page 1 to 3, the last of three.
        QTest::keyClick(w.sbWDisp, Qt::Key_PageUp);
        QTest::keyClick(w.sbWDisp, Qt::Key_PageUp);
        QApplication::processEvents();
        EXPECT_EQ(w.CurrentPage(), 3);
        EXPECT_FALSE(w.sbNextPage->isEnabled());
        // On the last page a further PageUp is ignored.
        QTest::keyClick(w.sbWDisp, Qt::Key_PageUp);
        EXPECT_EQ(w.CurrentPage(), 3);
        QTest::keyClick(w.sbWDisp, Qt::Key_PageDown);
        EXPECT_EQ(w.CurrentPage(), 2);
        w.sbWDisp->click();
        EXPECT_EQ(w.sbWDisp->text(), QStringLiteral("全体表示"));
        // Doubling the size factor doubles the paper's drawn width, give or take 2 for rounding.
        EXPECT_NEAR(w.Layout().Paper.width(), 2 * width, 2);
        w.sbWDisp->click();
        EXPECT_EQ(w.sbWDisp->text(), QStringLiteral("拡大表示"));
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_EQ(p.window->ShowReport(p.report), mrCancel);
    // Page 3 must have been painted at least once while the window was open.
    EXPECT_NE(std::find(p.painted.begin(), p.painted.end(), 3), p.painted.end());
}

TEST(PreviewWindow, WithholdingKeysOnlyWhereAsked) {
    // pageAfterF12 and factorAfterEnter are 1 where the key must be ignored, and 2 where it turns
    // a page or doubles the size.
    struct Case {
        const char* what;
        bool extraKeys;
        bool toolBar;
        int pageAfterF12;
        int factorAfterEnter;
    };
    const Case cases[] = {
        {"the payroll preview: no F12, no Enter", false, true, 1, 1},
        {"the withholding preview", true, true, 2, 2},
        {"the withholding preview without its tool bar", true, false, 2, 2},
    };
    for (const Case& c : cases) {
        Preview p(2);
        // Replaces the fixture's window with one built from this case's options; the fixture's
        // report and printer are reused.
        p.window = std::make_unique<PreviewWindow>(p.printer, PreviewOptions{.ThinPen = 1,
                                                                             .ThickPen = 2,
                                                                             .ExtraKeys = c.extraKeys,
                                                                             .ToolBarVisible = c.toolBar});
        WhenModal<PreviewWindow>([&](PreviewWindow& w) {
            QApplication::processEvents();
            EXPECT_EQ(w.pnToolBar->isVisible(), c.toolBar) << c.what;
            // With the tool bar hidden no widget may hold focus, so the keys then go to the
            // window.
            QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &w;
            QTest::keyClick(focus, Qt::Key_F12);
            EXPECT_EQ(w.CurrentPage(), c.pageAfterF12) << c.what;
            QTest::keyClick(focus, Qt::Key_Return);
            EXPECT_EQ(w.Factor(), c.factorAfterEnter) << c.what;
            if (c.extraKeys) {
                // F11 goes back a page, from 2 to 1.
                QTest::keyClick(focus, Qt::Key_F11);
                EXPECT_EQ(w.CurrentPage(), 1) << c.what;
            }
            QTest::keyClick(focus, Qt::Key_Escape);
        });
        EXPECT_EQ(p.window->ShowReport(p.report), mrCancel) << c.what;
    }
}

TEST(PreviewWindow, PaintErrorIsShownOnceNotOnEveryRepaint) {
    Preview p(1);
    // Every repaint of the page image calls DrawPage, so each of the three repaints below throws.
    p.report.DrawPage = [](TPageModel&, int) { throw std::range_error("bad index"); };
    // Answers the error message box so that the modal run is not held up by it.
    MessageHook::QueueAnswer(mrOk);
    WhenModal<PreviewWindow>([&](PreviewWindow& w) {
        for (int i = 0; i < 3; ++i) {
            w.pbImage->repaint();
            QApplication::processEvents();
        }
        w.sbClose->click();
    });
    p.window->ShowReport(p.report);
    // Lets any message posted during the run be delivered before the shown texts are counted.
    QApplication::processEvents();
    EXPECT_EQ(MessageHook::ShownTexts(), QStringList{QStringLiteral("範囲チェックエラー")});
}

TEST(PreviewWindow, PrintEndsWithOkOnlyWhenThePrintJobPrinted) {
    for (const bool printed : {true, false}) {
        Preview p(2);
        // The window's result follows what the report's Print returned: true gives mrOk, false
        // gives mrCancel.
        p.report.Print = [printed] { return printed; };
        WhenModal<PreviewWindow>([](PreviewWindow& w) { w.sbPrint->click(); });
        EXPECT_EQ(p.window->ShowReport(p.report), printed ? mrOk : mrCancel);
    }
}

} // namespace
