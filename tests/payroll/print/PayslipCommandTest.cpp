/*
 * Drives the payslip command of the main window end to end on the March period of the workbook.
 * Each test opens March, answers the employee list that comes up first, then acts on the report
 * dialog through modal hooks. The hooks are armed before the trigger or click that opens the
 * modal, and in the order the modals come up. The menu and the tray button lead to the same
 * list-then-dialog sequence. The tests check the dialog's captions, a printed PDF of two A4 pages
 * for three employees, JPEG export into the chosen folder, and what the preview draws.
 */
#include "../../print/PdfFacts.h"
#include "payroll/WorkbookFixture.h"
#include "payroll/files/Folder.h"
#include "payroll/print/Inji.h"
#include "payroll/print/PreView.h"
#include "payroll/register/MemberList.h"
#include "support/ModalDriver.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace payroll {

namespace {

// The payslips of March from the workbook: the three employees in service are chosen in the employee
// list, the report dialog opens for them.
class PayslipCommand : public WorkbookFixture {
protected:
    // Builds the main window, saves March and loads period 3 from the year file before opening it,
    // so the payslip command has a loaded period to work on; every test starts here.
    void OpenMarch() {
        MakeMain();
        SaveMarch();
        LoadPeriod(state.SessionInfo.YearFileName, 3, state);
        OpenDirectly(3);
    }
    // Accepts the employee list as it comes up in payslip selection mode.
    static void AcceptSelection() {
        WhenModal<TfmMembList>([](TfmMembList& list) {
            // Tag 1 is the mode the list must carry when opened for payslip selection; the wait
            // lets the list finish preselecting its three employees before OK is pressed.
            EXPECT_EQ(list.Tag, 1);
            ASSERT_TRUE(QTest::qWaitFor([&] { return list.SelectedSlots().size() == 3; }));
            list.btOk->click();
        });
    }

    // Receives the printed PDF and the exported images; the folder is removed with the fixture.
    QTemporaryDir out;
};

TEST_F(PayslipCommand, MenuShowsTheSelectionThenTheDialogForThePayslips) {
    OpenMarch();
    ASSERT_TRUE(main->mnMeisaihyo->isEnabled());
    ASSERT_TRUE(main->sbMeisai->isEnabled());
    AcceptSelection();
    bool shown = false;
    WhenModal<TfmInji>([&](TfmInji& d) {
        shown = true;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("給与明細書の印刷"));
        // Three employees at two to a sheet need two sheets, so the caption reads 2 sheets for 3
        // people.
        EXPECT_EQ(d.pnPrnInfo->text(), QStringLiteral(" 2枚 [3名]"));
        EXPECT_EQ(d.pnLType->text(), QStringLiteral(" A4用紙(2名/枚)  [210mm×297mm]"));
        EXPECT_TRUE(d.btFileSave->isVisible());
        EXPECT_TRUE(d.mmEditMemo->isVisible());
        d.btCancel->click();
    });
    // The trigger runs the selection list and then the dialog, both answered by the hooks armed
    // above; shown proves the dialog hook ran.
    main->mnMeisaihyo->trigger();
    EXPECT_TRUE(shown);
}

TEST_F(PayslipCommand, TrayButtonPrintsTwoPayslipsASheet) {
    OpenMarch();
    const QString pdf = out.filePath(QStringLiteral("payslips.pdf"));
    AcceptSelection();
    WhenModal<TfmInji>([&](TfmInji& d) {
        // The PDF path is queued before Print is clicked, so the file name asked for during
        // printing is answered with a path in out's folder.
        MessageHook::QueueFileName(pdf);
        d.btPrint->click();
    });
    main->sbMeisai->click();
    // For a look at it: ZEPHALO_SCREENSHOTS=<folder> keeps the printed file.
    if (const QString folder = qEnvironmentVariable("ZEPHALO_SCREENSHOTS"); !folder.isEmpty()) {
        QFile::copy(pdf, QDir(folder).filePath(QStringLiteral("payslips.pdf")));
    }
    const PdfFacts facts = ReadPdfFacts(pdf);
    // Three payslips at two per sheet give two pages; only the first page's size and orientation
    // are checked.
    ASSERT_EQ(facts.Pages.size(), 2u);
    EXPECT_TRUE(IsA4Portrait(facts.Pages[0]));
}

// The image export from the dialog's save button; the dialog ends with OK also when the folder choice
// is cancelled.
TEST_F(PayslipCommand, SaveButtonWritesTheImagesIntoTheChosenFolder) {
    OpenMarch();
    // The folder picker's starting place comes from BackupPath in the ini file and from the
    // folder's selected path; both point at out, so OK picks out's folder.
    IniFile(state.IniPath)
        .WriteString(QStringLiteral("Option"), QStringLiteral("BackupPath"), QDir::cleanPath(out.path()));
    main->Folder().SelectedFolder = QDir::cleanPath(out.path());
    // The first round cancels the folder choice and the second accepts it. The dialog must end in
    // both rounds, and only the accepted round may show a message and write files, as checked
    // after the loop.
    for (bool choose : {false, true}) {
        AcceptSelection();
        WhenModal<TfmInji>([&](TfmInji& d) {
            WhenModal<TfmFolder>([&](TfmFolder& f) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return f.TreeReady(); }));
                (choose ? f.bbOk : f.bbCancel)->click();
            });
            if (choose) {
                // Only a completed save shows the message box, so an answer is queued for that
                // round alone.
                MessageHook::QueueAnswer(mrOk);
            }
            d.btFileSave->click();
        });
        main->mnMeisaihyo->trigger();
    }
    // One message across both rounds: the cancelled round said nothing.
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{QStringLiteral("下記の場所に明細書をJPEG画像として保存しました。\n【%1】")
                              .arg(QDir::cleanPath(out.path()))});
    // For a look at it: ZEPHALO_SCREENSHOTS=<folder> keeps one image.
    if (const QString folder = qEnvironmentVariable("ZEPHALO_SCREENSHOTS"); !folder.isEmpty()) {
        QFile::copy(QDir(out.path()).filePath(QStringLiteral("給与08-03[山田太郎].jpg")),
                    QDir(folder).filePath(QStringLiteral("payslip-image.jpg")));
    }
    // Each selected employee gets one file, named by the period text 給与08-03 and the employee's
    // name in brackets.
    QStringList files = QDir(out.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{QStringLiteral("給与08-03[佐藤次郎].jpg"),
                                  QStringLiteral("給与08-03[山田太郎].jpg"),
                                  QStringLiteral("給与08-03[鈴木花子].jpg")}));
}

// For a look at it: ZEPHALO_SCREENSHOTS=<folder> writes a payslip in the preview.
TEST_F(PayslipCommand, PreviewShowsThePayslipForTheClerk) {
    OpenMarch();
    const QString folder = qEnvironmentVariable("ZEPHALO_SCREENSHOTS");
    QImage page;
    AcceptSelection();
    WhenModal<TfmInji>([&](TfmInji& d) {
        // A two-line memo, so the preview has memo text to draw.
        d.mmEditMemo->setPlainText(QStringLiteral("4月より通勤手当が変わります。\n質問は総務まで"));
        WhenModal<TfmPreView>([&](TfmPreView& p) {
            // Processing events first lets the preview lay out and paint before its image is
            // grabbed.
            QApplication::processEvents();
            page = p.pbImage->grab().toImage();
            if (!folder.isEmpty()) {
                p.grab().save(QDir(folder).filePath(QStringLiteral("preview-payslip.png")));
                // After sbWDisp is clicked, the image is grabbed again into the large file.
                p.sbWDisp->click();
                QApplication::processEvents();
                p.pbImage->grab().save(QDir(folder).filePath(QStringLiteral("preview-payslip-large.png")));
            }
            p.sbClose->click();
        });
        // The preview is modal on the dialog and is closed by its hook; the dialog is then
        // cancelled.
        d.btPreView->click();
        d.btCancel->click();
    });
    main->mnMeisaihyo->trigger();
    ASSERT_FALSE(page.isNull());
    // Counts the pixels in the frame shade (187, 221, 255); more than 1000 shows that shaded
    // frames are on the grabbed page.
    int shade = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            shade += page.pixel(x, y) == qRgb(187, 221, 255) ? 1 : 0;
        }
    }
    EXPECT_GT(shade, 1000) << "the frames of two payslips";
}

} // namespace

} // namespace payroll
