/*
 * End-to-end tests of the ledger and monthly-list commands from the main window's menus. SetUp
 * saves March and loads it into the state, so each command starts on a saved period. Each test
 * queues its message answers and file names, registers handlers for the dialogs it expects, and
 * then triggers the menu action. The nested handlers run in order: the employee list first for the
 * ledger, then the print dialog. The tests check the messages shown, the dialog controls, and the
 * PDF, CSV or preview page that results.
 */
#include "payroll/WorkbookFixture.h"

#include "../../print/PdfFacts.h"
#include "payroll/print/Inji.h"
#include "payroll/print/PreView.h"
#include "payroll/print/PreviewedPage.h"
#include "payroll/register/MemberList.h"
#include "platform/Messages.h"
#include "support/ModalDriver.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace payroll {

namespace {

// The ledger and the monthly list as the clerk starts them from the workbook: March saved with three
// employees in service (slots 1, 2 and 4) and one retired.
class ReportCommandsTest : public WorkbookFixture {
protected:
    void SetUp() override {
        WorkbookFixture::SetUp();
        MakeMain();
        SaveMarch();
        LoadPeriod(state.SessionInfo.YearFileName, 3, state);
        OpenDirectly(3);
    }
    // Output files go into the fixture's home folder, so the test never writes outside it.
    QString Out(const QString& name) const { return home.File(name); }
};

TEST_F(ReportCommandsTest, LedgerOfThreeEmployeesPrintsThreeLandscapePages) {
    // The calculation has changed March since it was saved: the clerk is told and goes on.
    MessageHook::QueueAnswer(mrOk);
    // Set inside the print dialog's handler, so the ASSERT below fails if that dialog never came
    // up.
    bool printed = false;
    WhenModal<TfmMembList>([&](TfmMembList& list) {
        EXPECT_EQ(list.Tag, 2);
        // Only the employees in service are preselected, as the fixture's opening comment lists.
        EXPECT_EQ(list.SelectedSlots(), (std::vector<int>{1, 2, 4}));
        // Registered inside the list handler, so it waits for the print dialog that OK on the list
        // opens.
        WhenModal<TfmInji>([&](TfmInji& inji) {
            EXPECT_EQ(inji.windowTitle(), QStringLiteral("社員別給与台帳の印刷"));
            EXPECT_EQ(inji.pnPrnInfo->text(), QStringLiteral(" 3枚"));
            EXPECT_TRUE(inji.btOutCSV->isVisible());
            // For the ledger the CSV button shows and the print-method panel stays hidden, while
            // the monthly-list test expects the panel visible.
            EXPECT_FALSE(inji.pnPrnMethod->isVisible());
            // The queued name answers the save-file request that Print raises, so the job writes a
            // PDF there.
            MessageHook::QueueFileName(Out(QStringLiteral("ledger.pdf")));
            inji.btPrint->click();
            printed = true;
        });
        list.btOk->click();
    });
    main->mnKyuyoDaicho->trigger();
    ASSERT_TRUE(printed);
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{QStringLiteral("変更内容を保存しないと社員別給与台帳に反映されません。")});
    if (const QString folder = qEnvironmentVariable("ZEPHALO_SCREENSHOTS"); !folder.isEmpty()) {
        QFile::copy(Out(QStringLiteral("ledger.pdf")), QDir(folder).filePath(QStringLiteral("ledger.pdf")));
    }
    const PdfFacts pdf = ReadPdfFacts(Out(QStringLiteral("ledger.pdf")));
    // One page per selected employee: three slots give three pages, matching the " 3枚" count in
    // the dialog.
    ASSERT_EQ(pdf.Pages.size(), 3u);
    for (const QSizeF& page : pdf.Pages) {
        EXPECT_TRUE(IsA4Landscape(page));
    }
}

TEST_F(ReportCommandsTest, CancelAfterTheUnsavedChangesStopsBeforeTheEmployeeList) {
    // The typed value gives March an unsaved change, so the command warns first.
    TypeInto(1, "欠勤日数", "1");
    MessageHook::QueueAnswer(mrCancel);
    // The list handler only records whether it ran. Done() staying false shows that Cancel stopped
    // the command before the list appeared.
    OnModal<TfmMembList> list([](TfmMembList& l) { l.reject(); });
    main->mnKyuyoDaicho->trigger();
    EXPECT_FALSE(list.Done());
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{QStringLiteral("変更内容を保存しないと社員別給与台帳に反映されません。")});
    // The warning offers OK and Cancel, and Cancel is what the test answers.
    EXPECT_EQ(MessageHook::Shown().front().buttons, mbOKCancel);
}

TEST_F(ReportCommandsTest, MonthlyListExportsItsCsvAndTheDialogCloses) {
    // The monthly list needs no employee list, so only the print dialog's handler is registered.
    WhenModal<TfmInji>([&](TfmInji& inji) {
        EXPECT_EQ(inji.windowTitle(), QStringLiteral("月別給与/賞与一覧の印刷"));
        EXPECT_EQ(inji.pnPrnInfo->text(), QStringLiteral("  1枚 [3名、3月分･給与]"));
        EXPECT_TRUE(inji.pnPrnMethod->isVisible());
        MessageHook::QueueFileName(Out(QStringLiteral("list.csv")));
        // The answer closes the message that reports the finished CSV export.
        MessageHook::QueueAnswer(mrOk);
        inji.btOutCSV->click();
    });
    main->mnKyuyoIchiran->trigger();
    // After the export the dialog closes itself with mrCancel.
    EXPECT_EQ(main->Inji().result(), mrCancel);
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{QStringLiteral("月別給与/賞与一覧をCSVファイルに出力しました。")});
    const QList<QByteArray> lines = ReadFile(Out(QStringLiteral("list.csv"))).split('\n');
    // Splitting on LF leaves an empty last element after the final line break, so 3 employees give
    // 6 elements.
    EXPECT_EQ(lines.size(), 1 + 3 + 1 + 1); // title, three employees, total, nothing after the last CR LF
}

TEST_F(ReportCommandsTest, AGroupedListWithNobodyInServiceCannotBePrintedButWritesItsTitle) {
    for (int slot = 1; slot <= 4; ++slot) {
        // Every slot is set to 2, which the test name reads as no one in service.
        state.MemberTable[slot].Syugyo = 2;
    }
    WhenModal<TfmInji>([&](TfmInji& inji) {
        // Ungrouped, the print button is still enabled.
        EXPECT_TRUE(inji.btPrint->isEnabled());
        // Grouping by department recounts the pages. With no one to list, the count is 0 and Print
        // and Preview are disabled, but the CSV export still works.
        inji.rbBusyo->click();
        EXPECT_EQ(inji.Inji.PageCount, 0);
        EXPECT_FALSE(inji.btPrint->isEnabled());
        EXPECT_FALSE(inji.btPreView->isEnabled());
        MessageHook::QueueFileName(Out(QStringLiteral("empty.csv")));
        MessageHook::QueueAnswer(mrOk);
        inji.btOutCSV->click();
    });
    main->mnKyuyoIchiran->trigger();
    const QList<QByteArray> lines = ReadFile(Out(QStringLiteral("empty.csv"))).split('\n');
    // The title line plus the empty element after its line break.
    EXPECT_EQ(lines.size(), 2);
}

TEST_F(ReportCommandsTest, PreviewsOfALedgerAndAListPageShowTheirTables) {
    QImage ledger;
    // The answer closes the unsaved-change notice that the ledger command shows.
    MessageHook::QueueAnswer(mrOk);
    WhenModal<TfmMembList>([&](TfmMembList& list) {
        WhenModal<TfmInji>(
            [&](TfmInji& inji) { ledger = PreviewedFirstPage(inji, QStringLiteral("ledger")); });
        list.btOk->click();
    });
    main->mnKyuyoDaicho->trigger();

    QImage monthly;
    WhenModal<TfmInji>(
        [&](TfmInji& inji) { monthly = PreviewedFirstPage(inji, QStringLiteral("monthly-list")); });
    main->mnKyuyoIchiran->trigger();

    for (const QImage* page : {&ledger, &monthly}) {
        ASSERT_FALSE(page->isNull());
        EXPECT_GT(page->width(), page->height()); // landscape
        const auto [shade, ink] = ShadeAndInk(*page);
        // More than a quarter of the pixels in the shading colour, plus over a thousand dark ones,
        // shows the tables and their text were drawn rather than a blank page.
        EXPECT_GT(shade, 0.25);
        EXPECT_GT(ink, 1000);
    }
}

} // namespace

} // namespace payroll
