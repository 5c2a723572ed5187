/*
 * Runs the print dialog against a CupsServer queue stored only in the section for withholding
 * slips, opening it once per tag and cancelling each time. For each tag it checks the paper
 * caption, orientation and paper size the dialog applied. For tag 199 it also checks that the
 * dialog names the stored queue.
 */
#include "FormsFixture.h"

#include "platform/IniFile.h"
#include "platform/ModalResult.h"
#include "print/PrinterSettings.h"
#include "support/CupsServer.h"
#include "support/ModalDriver.h"
#include "withholding/print/Inji.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

namespace withholding {

namespace {

// Each print kind keeps its own printer: stored settings of one kind are applied to it alone, and the
// paper caption follows the kind, not the stored paper.
TEST(InjiCupsTest, EachKindAppliesItsOwnStoredPrinter) {
    CupsServer cups;
    // An empty error means the test server and its queue are up.
    ASSERT_EQ(cups.Error(), QString());
    QTemporaryDir dir;
    FormsPage page;
    page.state.IniPath = dir.filePath("Zephalo8.ini");
    {
        IniFile ini(page.state.IniPath);
        ini.WriteString(QStringLiteral("PrintInfo1"), QStringLiteral("DeviceName"), cups.Queue());
        // Orientation 1 here makes the tag 199 case expect portrait, while its caption still reads
        // landscape because the caption follows the kind.
        ini.WriteString(QStringLiteral("PrintInfo1"), QStringLiteral("PaperSize"), QStringLiteral("9"));
        ini.WriteString(QStringLiteral("PrintInfo1"), QStringLiteral("Orientation"), QStringLiteral("1"));
    }
    QListWidget list;
    TfmInji inji(page.state);
    inji.ListBox = &list;

    struct Case {
        int tag;
        const char* caption;
        QPageLayout::Orientation orientation;
        QPageSize::PageSizeId paper;
        const char* paperText;
    };
    for (const Case& c :
         {Case{199, "源泉徴収票", QPageLayout::Portrait, QPageSize::A4, " Ａ４用紙・横  [297mm×210mm]"},
          Case{299, "還付金通知書", QPageLayout::Portrait, QPageSize::JisB5, " Ｂ５用紙・縦  [182mm×257mm]"},
          Case{599, "給与支払報告書", QPageLayout::Landscape, QPageSize::A4,
               " Ａ４用紙・横  [297mm×210mm]"}}) {
        // Resetting the printer before each pass keeps one tag's applied settings from carrying
        // into the next.
        UsePrinter(inji.Printer, QString());
        inji.Tag = c.tag;
        inji.Caption = QString::fromUtf8(c.caption);
        WhenModal<TfmInji>([&](TfmInji& d) {
            EXPECT_EQ(d.pnLType->text(), QString::fromUtf8(c.paperText)) << c.tag;
            EXPECT_EQ(d.Printer.pageLayout().orientation(), c.orientation) << c.tag;
            EXPECT_EQ(d.Printer.pageLayout().pageSize().id(), c.paper) << c.tag;
            if (c.tag == 199) {
                EXPECT_EQ(d.pnPrinter->text(), QStringLiteral(" ") + cups.Queue()) << "the stored queue";
            }
            d.btCancel->click();
        });
        // The Cancel click inside the dialog makes ShowModal return mrCancel.
        EXPECT_EQ(inji.ShowModal(), mrCancel);
    }
}

} // namespace

} // namespace withholding
