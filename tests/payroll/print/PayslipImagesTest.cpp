/*
 * Tests the JPEG export of payslips: one file per selected employee, named from the period text
 * and the employee's name, written into a chosen folder. ReadJpegFacts walks the JPEG markers to
 * check the encoding, size, colour components and quality. The PayslipImages fixture sets up
 * period 4 of era year 28 with plain-paper slips, and adds each member to both the state and the
 * selection. Further tests cover how names are made safe and the period text for months and
 * bonuses. They also cover failures partway through an export, where files written before the
 * failure must stay and no temporary file may remain, and the save button that asks for a folder
 * and reports where the images are.
 */
#include "payroll/print/PayslipImages.h"

#include "payroll/CalculationFixture.h"
#include "payroll/files/Folder.h"
#include "platform/Messages.h"
#include "print/JpegWriter.h"
#include "support/CaseName.h"
#include "support/FailingDisk.h"
#include "support/ModalDriver.h"
#include "support/QStringPrinter.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace payroll {

namespace {

// The facts of a JPEG file that the export promises, read from its markers.
struct JpegFacts {
    // Set from the start-of-frame marker: code 0xC0 means baseline, 0xC2 means progressive.
    bool baseline = false;
    bool progressive = false;
    int width = 0;
    int height = 0;
    int components = 0;
    int firstLuminanceQuant = 0; // 3 at quality 90 (16 × 20 / 100, rounded)
};

// Steps from marker to marker after the two-byte start of image, reading each segment's big-endian
// length. It stops at a byte that is not 0xFF or at the start of scan, so an unreadable file
// yields all zeros and false.
JpegFacts ReadJpegFacts(const QString& fileName) {
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    const QByteArray d = file.readAll();
    const auto byte = [&](int i) { return static_cast<unsigned char>(d[i]); };
    JpegFacts facts;
    // i + 9 < size keeps every read in the loop, up to byte(i + 9), inside the data.
    for (int i = 2; i + 9 < d.size();) {
        if (byte(i) != 0xFF) {
            break;
        }
        const int code = byte(i + 1);
        // The length counts its own two bytes but not the marker, hence the step of 2 + length
        // below.
        const int length = byte(i + 2) << 8 | byte(i + 3);
        if (code == 0xC0 || code == 0xC2) {
            facts.baseline = code == 0xC0;
            facts.progressive = code == 0xC2;
            // Byte i + 4 is the sample precision; the frame header puts height before width.
            facts.height = byte(i + 5) << 8 | byte(i + 6);
            facts.width = byte(i + 7) << 8 | byte(i + 8);
            facts.components = byte(i + 9);
        }
        if (code == 0xDB && facts.firstLuminanceQuant == 0) {
            // Byte i + 4 holds the table's precision and id, so i + 5 is the first coefficient of
            // the first quantisation table written.
            facts.firstLuminanceQuant = byte(i + 5);
        }
        if (code == 0xDA) {
            break;
        }
        i += 2 + length;
    }
    return facts;
}

// A 600-dpi printer without margins set to A5 landscape, as the export sets it.
PrinterMetrics A5Landscape() {
    // At 600 dpi, 4961 × 3496 dots is A5 landscape: 210 / 25.4 × 600 ≈ 4961 and 148 / 25.4 × 600 ≈
    // 3496. The printable area equals the page, so there are no margins.
    PrinterMetrics m;
    m.DpiX = m.DpiY = 600;
    m.PhysicalPage = QSize(4961, 3496);
    m.PrintablePage = m.PhysicalPage;
    return m;
}

// Period 4 of era year 28 with payslips on plain paper, one per sheet.
class PayslipImages : public testing::Test {
protected:
    PayslipImages() : calc(4) {
        // PrnRuikei off keeps the year file out of the drawing, as PayslipYearToDate shows;
        // FormType 0 is plain paper with the frame drawn.
        TPayrollState& s = calc.State();
        s.SessionInfo.EraYear = 28;
        s.OptionRecord.PrnRuikei = false;
        s.OptionRecord.FormType = 0;
        inji.PrintKind = pkPayslip;
    }
    // Each added member is also selected, in the order of the calls.
    void Add(int slot, const QString& name) {
        calc.AddMember(slot, 1).Simei.Assign(name);
        inji.SelectedSlots.push_back(slot);
    }
    QString InFolder(const QString& name) const { return QDir(folder.path()).filePath(name); }

    CalculationState calc;
    TInjiState inji;
    QTemporaryDir folder;
};

TEST_F(PayslipImages, OneFilePerEmployeeAndSameNamesGetTheirSlot) {
    Add(1, QStringLiteral("佐藤花子"));
    Add(3, QStringLiteral("山田太郎"));
    Add(7, QStringLiteral("山田太郎"));
    // An earlier file of the same name is overwritten rather than kept beside the new one, so
    // exactly three files remain. The second 山田太郎 gets its two-digit slot _07 appended.
    WriteFile(InFolder(QStringLiteral("給与28-04[佐藤花子].jpg")), "an image of an earlier export");

    const TPayslipImageResult result =
        ExportPayslipImages(calc.State(), inji, A5Landscape(), 96, folder.path());
    EXPECT_EQ(result.Written, 3);
    EXPECT_TRUE(result.Error.isEmpty()) << result.Error.toStdString();

    const QStringList expected{QStringLiteral("給与28-04[佐藤花子].jpg"),
                               QStringLiteral("給与28-04[山田太郎].jpg"),
                               QStringLiteral("給与28-04[山田太郎]_07.jpg")};
    QStringList files = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
    QStringList sorted = expected;
    sorted.sort();
    files.sort();
    EXPECT_EQ(files, sorted) << "nothing else, no temporary file left behind";
    for (const QString& name : expected) {
        const JpegFacts facts = ReadJpegFacts(InFolder(name));
        EXPECT_TRUE(facts.baseline && !facts.progressive) << name.toStdString();
        EXPECT_EQ(QSize(facts.width, facts.height), QSize(840, 592)) << name.toStdString();
        EXPECT_EQ(facts.components, 3) << name.toStdString();
        EXPECT_EQ(facts.firstLuminanceQuant, 3) << "quality 90: " << name.toStdString();
    }

    // The upper payslip with its frame: the shaded head of the attendance box near (20 mm, 48 mm).
    const QImage image(InFolder(expected[0]));
    // Converts millimetres to pixels at about 102 per inch, the scale of an 840-pixel-wide image
    // of the 210 mm page; the tolerance of 12 allows for JPEG loss.
    const QColor shade = image.pixelColor(qRound(20 * 102 / 25.4), qRound(48.5 * 102 / 25.4));
    EXPECT_NEAR(shade.red(), 187, 12);
    EXPECT_NEAR(shade.green(), 221, 12);
    EXPECT_NEAR(shade.blue(), 255, 12);
}

// what names the case, name is the employee's name, and file is the expected file name.
struct NameCase {
    const char* what;
    const char* name;
    const char* file;
};

void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.what;
}

class PayslipImageNames : public testing::TestWithParam<NameCase> {};

// Period 15 takes the TokuSyoyo text as its period part; its slash becomes an underscore like
// every other unsafe character, so the folder part stays /tmp/images for every name.
TEST_P(PayslipImageNames, EveryFileStaysInTheFolder) {
    const NameCase& c = GetParam();
    CalculationState calc(15);
    calc.State().OptionRecord.TokuSyoyo = QStringLiteral("決算/賞与");
    calc.AddMember(2, 1).Simei.Assign(QString::fromUtf8(c.name));
    const QString folder = QStringLiteral("/tmp/images");
    const QStringList names = PayslipImageFileNames(calc.State(), folder, {2});
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(QFileInfo(names[0]).path(), folder) << c.what;
    EXPECT_EQ(QFileInfo(names[0]).fileName(), QString::fromUtf8(c.file)) << c.what;
}

// Each path separator, reserved character and control character becomes one underscore. Dots are
// kept, so ../../etc keeps its dots but loses its separators and cannot leave the folder.
INSTANTIATE_TEST_SUITE_P(
    PayslipImages, PayslipImageNames,
    testing::Values(NameCase{"an ordinary name", "山田 太郎", "決算_賞与[山田 太郎].jpg"},
                    NameCase{"a slash", "山田/太郎", "決算_賞与[山田_太郎].jpg"},
                    NameCase{"a way up", "../../etc", "決算_賞与[.._.._etc].jpg"},
                    NameCase{"backslashes", "..\\x", "決算_賞与[.._x].jpg"},
                    NameCase{"reserved characters", "a:b*c?d\"e<f>g|h", "決算_賞与[a_b_c_d_e_f_g_h].jpg"},
                    NameCase{"a control character", "a\tb", "決算_賞与[a_b].jpg"}),
    NameFromWhat());

// Months 1 to 12 give 給与 with the two-digit era year and month, 8 becoming 08. Periods 13 and 14
// are the summer and winter bonuses, and 15 is the TokuSyoyo text as it stands.
TEST(PayslipImagePeriod, BonusNamesAndTwoDigitMonths) {
    CalculationState calc(4);
    TPayrollState& s = calc.State();
    struct Case {
        int period;
        const char* text;
    };
    s.SessionInfo.EraYear = 8;
    s.OptionRecord.TokuSyoyo = QStringLiteral("決算賞与");
    for (const Case& c : {Case{4, "給与08-04"}, Case{12, "給与08-12"}, Case{13, "夏期賞与"},
                          Case{14, "冬期賞与"}, Case{15, "決算賞与"}}) {
        s.SessionInfo.Period = c.period;
        EXPECT_EQ(PayslipImagePeriodText(s), QString::fromUtf8(c.text));
    }
}

// A folder at the second file's path makes that write fail. The export stops there: the first file
// stays, the third is never written, and the failure text names both the file and the error.
TEST_F(PayslipImages, AFileThatCannotBeWrittenStopsTheExportAndKeepsWhatWasWritten) {
    Add(1, QStringLiteral("佐藤花子"));
    Add(2, QStringLiteral("鈴木一郎"));
    Add(3, QStringLiteral("田中次郎"));
    // A folder where the second image should go: the file cannot take its place.
    ASSERT_TRUE(QDir().mkpath(InFolder(QStringLiteral("給与28-04[鈴木一郎].jpg"))));

    const TPayslipImageResult result =
        ExportPayslipImages(calc.State(), inji, A5Landscape(), 96, folder.path());
    EXPECT_EQ(result.Written, 1);
    EXPECT_EQ(result.FailedFile, InFolder(QStringLiteral("給与28-04[鈴木一郎].jpg")));
    EXPECT_FALSE(result.Error.isEmpty());
    EXPECT_TRUE(QFileInfo(InFolder(QStringLiteral("給与28-04[佐藤花子].jpg"))).isFile());
    EXPECT_FALSE(QFileInfo::exists(InFolder(QStringLiteral("給与28-04[田中次郎].jpg"))));
    EXPECT_TRUE(PayslipImageFailedText(result).contains(result.FailedFile));
    EXPECT_TRUE(PayslipImageFailedText(result).contains(result.Error));
}

// The images of an export reach the disk together at its end; a failure on the way still puts every
// image before it in place, and leaves no temporary file, hidden or not.
TEST_F(PayslipImages, AFailingDiskKeepsTheImagesBeforeTheFailureAndNoTemporaryFile) {
    Add(1, QStringLiteral("佐藤花子"));
    Add(2, QStringLiteral("鈴木一郎"));
    Add(3, QStringLiteral("田中次郎"));
    const QStringList names{QStringLiteral("給与28-04[佐藤花子].jpg"),
                            QStringLiteral("給与28-04[鈴木一郎].jpg"),
                            QStringLiteral("給与28-04[田中次郎].jpg")};
    // Sums the encoded sizes of the first two images, so a disk that fills 100 bytes beyond them
    // fails inside the third image.
    qint64 firstTwo = 0;
    for (int slot : {1, 2}) {
        firstTwo += EncodeJpeg(DrawPayslipImage(calc.State(), inji, A5Landscape(), 96, slot)).size();
    }
    // written is how many files must end with new content, and it also indexes the file reported
    // as failed. With a failing sync, none of the three images arrive, since all of them reach the
    // disk together at the end.
    struct Case {
        const char* what;
        std::function<void(FailingDisk&)> fault;
        int written;
    } cases[] = {
        {"the disk fills in the third image", [&](FailingDisk& d) { d.FullAfter(firstTwo + 100); }, 2},
        {"the sync fails", [](FailingDisk& d) { d.SyncFails(EIO); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& name : names) {
            // Each round starts with stale content under all three names, so a file counts as
            // written only if its content changed.
            WriteFile(InFolder(name), "an image of an earlier export");
        }
        TPayslipImageResult result;
        {
            // The disk fault is set up in this block around the export alone.
            FailingDisk disk;
            c.fault(disk);
            result = ExportPayslipImages(calc.State(), inji, A5Landscape(), 96, folder.path());
        }
        EXPECT_EQ(result.Written, c.written);
        EXPECT_EQ(result.FailedFile, InFolder(names[c.written]));
        EXPECT_FALSE(result.Error.isEmpty());
        for (int i = 0; i < names.size(); ++i) {
            const bool written = ReadFile(InFolder(names[i])) != "an image of an earlier export";
            EXPECT_EQ(written, i < c.written) << i;
            if (written) {
                // A written image must decode to its full size, not to a truncated file.
                EXPECT_EQ(QImage(InFolder(names[i])).size(), QSize(840, 592)) << "whole: " << i;
            }
        }
        // Hidden files are listed too, so a dot-named temporary file would show up here.
        QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        QStringList sorted = names;
        sorted.sort();
        EXPECT_EQ(files, sorted);
    }
}

TEST_F(PayslipImages, SaveButtonAsksForTheFolderAndTellsWhereTheImagesAre) {
    Add(1, QStringLiteral("佐藤花子"));
    QTemporaryDir settings;
    const QString ini = settings.filePath(QStringLiteral("Zephalo8.ini"));
    const QString chosen = QDir::cleanPath(folder.path());
    // The picker reads its starting folder from BackupPath in this ini file.
    WriteFile(ini, "[Option]\r\nBackupPath=" + chosen.toUtf8() + "\r\n");
    TfmFolder picker(ini);
    QPrinter printer(QPrinter::HighResolution);
    UsePrinter(printer, QString());

    // Cancelled: nothing written, nothing said.
    WhenModal<TfmFolder>([](TfmFolder& f) { f.bbCancel->click(); });
    // Cancelled first: the export must write nothing and show no message.
    SavePayslipImages(calc.State(), inji, printer, picker, 96);
    EXPECT_TRUE(QDir(chosen).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(MessageHook::ShownTexts().isEmpty());

    WhenModal<TfmFolder>([](TfmFolder& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("明細書を画像として保存する場所を指定"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.TreeReady(); }));
        f.bbOk->click();
    });
    MessageHook::QueueAnswer(mrOk);
    // Accepted second: the message names the chosen folder, the image is written, and the printer
    // is left at A5 landscape.
    SavePayslipImages(calc.State(), inji, printer, picker, 96);
    EXPECT_EQ(
        MessageHook::ShownTexts(),
        QStringList{QStringLiteral("下記の場所に明細書をJPEG画像として保存しました。\n【%1】").arg(chosen)});
    EXPECT_TRUE(QFileInfo(QDir(chosen).filePath(QStringLiteral("給与28-04[佐藤花子].jpg"))).isFile());
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);
}

} // namespace

namespace {

// A disk that fills after 1000 bytes fails the only image. The earlier file of that name keeps its
// content, and no temporary file remains beside it.
TEST_F(PayslipImages, AFullDiskLeavesTheImageOfAnEarlierExportWhole) {
    Add(1, QStringLiteral("佐藤花子"));
    const QString name = InFolder(QStringLiteral("給与28-04[佐藤花子].jpg"));
    WriteFile(name, "an image of an earlier export");
    TPayslipImageResult result;
    {
        FailingDisk disk;
        disk.FullAfter(1000);
        result = ExportPayslipImages(calc.State(), inji, A5Landscape(), 96, folder.path());
    }
    EXPECT_EQ(result.Written, 0);
    EXPECT_EQ(result.FailedFile, name);
    EXPECT_EQ(ReadFile(name), QByteArray("an image of an earlier export"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QFileInfo(name).fileName()})
        << "no temporary file left";
}

} // namespace

} // namespace payroll
