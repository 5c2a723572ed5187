#include "ReportFixture.h"

#include "payroll/print/Inji.h"
#include "platform/IniFile.h"
#include "platform/ModalResult.h"
#include "print/PrinterSettings.h"
#include "support/CupsServer.h"
#include "support/ModalDriver.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace payroll {

namespace {

// What poppler reads from a file: its page count and its text without blanks.
struct PdfText {
    int Pages = 0;
    QString Text;
};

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
    result.Text = QString::fromUtf8(text.readAll()).remove(QRegularExpression(QStringLiteral("\\s")));
    return result;
}

class InjiCupsTest : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        state.IniPath = dir.filePath("Zephalo8.ini");
    }
    QTemporaryDir dir;
};

TEST_F(InjiCupsTest, RegisterListThroughAPrintQueueAndTheQueueOfferedAgain) {
    CupsServer cups;
    ASSERT_EQ(cups.Error(), QString());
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
    EXPECT_EQ(IniFile(state.IniPath).ReadString("PrintInfo", "DeviceName", ""), cups.Queue());

    // The next showing offers the stored queue again, and the report's paper.
    TfmInji again(state);
    again.Caption = QStringLiteral("給与/賞与支払金種表");
    again.Tag = 700;
    UsePrinter(again.Printer, QString());
    WhenModal<TfmInji>([&](TfmInji& d) {
        EXPECT_EQ(d.pnPrinter->text(), QStringLiteral(" ") + cups.Queue());
        EXPECT_EQ(DeviceName(d.Printer), cups.Queue());
        EXPECT_EQ(d.Printer.pageLayout().orientation(), QPageLayout::Portrait);
        d.btCancel->click();
    });
    again.ShowModal();
}

} // namespace

} // namespace payroll
