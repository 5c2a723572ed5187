/*
 * Checks the three binary table files. The files the build produced have their fixed sizes, load,
 * and hold the published figures. A file of any other size, or a missing one, is not counted and
 * leaves its image untouched. The table tool, run on copies of the text tables, writes the same
 * bytes as the build. Given a malformed text, it exits with code 1, names the problem with file
 * and line, and writes nothing. One load of the built tables serves every test of the fixture.
 */
#include "formats/TableFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The table files the build wrote from the published tables.
QString BinFolder() {
    // The folder comes from the build, with a trailing slash so file names can be appended
    // directly.
    return QStringLiteral(ZEPHALO_BIN_DIR "/");
}

class GeneratedTables : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The images are loaded once for the whole suite and kept on the heap behind a static
        // pointer, which TearDownTestSuite frees.
        tables_ = new TTableImages;
        LoadTableFiles(BinFolder(), *tables_);
    }
    static void TearDownTestSuite() {
        delete tables_;
        tables_ = nullptr;
    }
    static TTableImages* tables_;
};
TTableImages* GeneratedTables::tables_ = nullptr;

TEST_F(GeneratedTables, HaveTheirExactSizesAndAllLoad) {
    // A table file counts only at exactly its size, as the next test shows by cutting one byte
    // from the bonus table.
    EXPECT_EQ(QFileInfo(BinFolder() + QStringLiteral("税額表(給与).dat")).size(), 16788);
    EXPECT_EQ(QFileInfo(BinFolder() + QStringLiteral("税額表(賞与).dat")).size(), 1856);
    EXPECT_EQ(QFileInfo(BinFolder() + QStringLiteral("健康保険料額表.dat")).size(), 972);
    // The names are kept in load order: monthly, bonus, grade.
    EXPECT_EQ(tables_->TableFileCount, 3);
    EXPECT_EQ(tables_->TableFileNames[0], BinFolder() + QStringLiteral("税額表(給与).dat"));
    EXPECT_EQ(tables_->TableFileNames[1], BinFolder() + QStringLiteral("税額表(賞与).dat"));
    EXPECT_EQ(tables_->TableFileNames[2], BinFolder() + QStringLiteral("健康保険料額表.dat"));
}

// The tables are packed records: their fields are compared by value (unary +), since the assertions
// take references, and a reference to a misaligned double or integer is undefined.
void ExpectRow(const TMonthlyTaxRow& row, int32_t lower, int32_t upper, std::array<int32_t, 8> ko,
               int32_t otsu) {
    EXPECT_EQ(+row.Lower, lower);
    EXPECT_EQ(+row.Upper, upper);
    for (int d = 0; d < 8; ++d) {
        EXPECT_EQ(+row.Ko[d], ko[d]) << d << " dependants";
    }
    EXPECT_EQ(+row.Otsu, otsu);
}

TEST_F(GeneratedTables, MonthlyTableHoldsThePublishedFigures) {
    const TMonthlyTaxTable& t = tables_->MonthlyTaxTable;
    ASSERT_EQ(+t.N, 234);
    // Rows are numbered from 1; the first row, one row in the middle and the last rows are
    // checked.
    ExpectRow(t.Row(1), 105000, 107000, {170, 0, 0, 0, 0, 0, 0, 0}, 3800);
    ExpectRow(t.Row(17), 137000, 139000, {1810, 190, 0, 0, 0, 0, 0, 0}, 6400);
    ExpectRow(t.Row(230), 734000, 737000, {70770, 64290, 57830, 51370, 44890, 38430, 31970, 25490}, 256200);
    // The band starts, with the tax at each start.
    ExpectRow(t.Row(232), 740000, 790000, {71680, 65210, 58750, 52290, 45810, 39350, 32890, 26410}, 259200);
    ExpectRow(t.Row(233), 790000, 960000, {81890, 75420, 68960, 62500, 56020, 49560, 43100, 36620}, 279620);
    ExpectRow(t.Row(234), 960000, 1710000, {121820, 115340, 108880, 102420, 95940, 89480, 83020, 76540},
              349048);
    // Row 235, one past N, reads as all zeros.
    ExpectRow(t.Row(235), 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}, 0);

    // The rates are compared as exact doubles, so the files hold exactly the values of the text
    // tables.
    EXPECT_EQ(+t.KoRateBand1, 0.2042);
    EXPECT_EQ(+t.KoRateBand2, 0.23483);
    EXPECT_EQ(+t.KoRateBand3, 0.33693);
    EXPECT_EQ(+t.Reserved, 0.0);
    EXPECT_EQ(+t.OtsuRateBelowFirstRow, 0.03063);
    EXPECT_EQ(+t.OtsuRateBand1, 0.4084);
    EXPECT_EQ(+t.OtsuRateAboveBand2Start, 0.4084);
    EXPECT_EQ(+t.KoReductionPerDependant, 1610);
    EXPECT_EQ(+t.OtsuReductionPerDependant, 1610);
}

TEST_F(GeneratedTables, BonusTableHoldsThePublishedRates) {
    const TBonusTaxTable& t = tables_->BonusTaxTable;
    ASSERT_EQ(+t.NK, 21);
    ASSERT_EQ(+t.NO, 5);
    // Both lists take indexes from 1; Otsu(6), one past NO, reads as zero.
    EXPECT_EQ(+t.Ko(2).Rate, 0.02042);
    EXPECT_EQ(+t.Ko(2).Range[0].Lower, 68000);
    EXPECT_EQ(+t.Ko(2).Range[0].Upper, 79000);
    EXPECT_EQ(+t.Ko(2).Range[7].Lower, 308000);
    EXPECT_EQ(+t.Ko(2).Range[7].Upper, 372000);
    EXPECT_EQ(+t.Ko(21).Rate, 0.45945);
    EXPECT_EQ(+t.Ko(21).Range[3].Lower, 3590000);
    // kNoUpperLimit marks a last range that is open above.
    EXPECT_EQ(+t.Ko(21).Range[3].Upper, kNoUpperLimit);
    EXPECT_EQ(+t.Otsu(1).Rate, 0.1021);
    EXPECT_EQ(+t.Otsu(1).Upper, 222000);
    EXPECT_EQ(+t.Otsu(5).Rate, 0.45945);
    EXPECT_EQ(+t.Otsu(5).Upper, kNoUpperLimit);
    EXPECT_EQ(+t.Otsu(6).Rate, 0.0);
}

TEST_F(GeneratedTables, GradeTableHoldsTheGradesAndThePensionRange) {
    const TKenhoGradeTable& t = tables_->GradeTable;
    EXPECT_EQ(+t.GradeCount, 50);
    EXPECT_EQ(+t.PensionLowest, 4);
    EXPECT_EQ(+t.PensionHighest, 35);
    // The pension grades run from 4 to 35 within the 50 grades, so their lowest and highest
    // standard amounts are reached through those two indexes.
    EXPECT_EQ(+t.Grade(t.PensionLowest).Standard, 88000);
    EXPECT_EQ(+t.Grade(t.PensionHighest).Standard, 650000);
    EXPECT_EQ(+t.Grade(1).Lower, 0);
    EXPECT_EQ(+t.Grade(22).Lower, 290000);
    EXPECT_EQ(+t.Grade(22).Upper, 310000);
    EXPECT_EQ(+t.Grade(22).Standard, 300000);
    EXPECT_EQ(+t.Grade(50).Lower, 1355000);
    EXPECT_EQ(+t.Grade(50).Upper, kNoUpperLimit);
    EXPECT_EQ(+t.Grade(50).Standard, 1390000);
    // Grade 51, one past GradeCount, reads as zero.
    EXPECT_EQ(+t.Grade(51).Standard, 0);
}

TEST(TableFiles, OnlyFilesOfFullSizeCount) {
    struct Case {
        const char* what;
        const char16_t* file;
        qint64 size; // -1: removed
    };
    // Each case damages one of the three copied files: one byte short, emptied or removed. The
    // load must then count only the other two.
    const Case cases[] = {
        {"bonus table one byte short", u"税額表(賞与).dat", 1855},
        {"monthly table empty", u"税額表(給与).dat", 0},
        {"grade table missing", u"健康保険料額表.dat", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/");
        for (const QString& name : {kMonthlyTaxTableFile, kBonusTaxTableFile, kGradeTableFile}) {
            ASSERT_TRUE(QFile::copy(BinFolder() + name, folder + name));
        }
        const QString damaged = folder + QString::fromUtf16(c.file);
        if (c.size < 0) {
            ASSERT_TRUE(QFile::remove(damaged));
        } else {
            ASSERT_TRUE(QFile::resize(damaged, c.size));
        }

        auto tables = std::make_unique<TTableImages>();
        // Filling each image with 0xAB first lets the test tell the refused file's image, which
        // must keep the fill, from one that was read.
        std::memset(&tables->MonthlyTaxTable, 0xAB, sizeof tables->MonthlyTaxTable);
        std::memset(&tables->BonusTaxTable, 0xAB, sizeof tables->BonusTaxTable);
        std::memset(&tables->GradeTable, 0xAB, sizeof tables->GradeTable);
        LoadTableFiles(folder, *tables);
        EXPECT_EQ(tables->TableFileCount, 2);
        // A loaded image shows its known count; the image of the damaged file keeps the fill and
        // so fails its comparison.
        EXPECT_EQ(tables->MonthlyTaxTable.N == 234, c.file != kMonthlyTaxTableFile);
        EXPECT_EQ(tables->BonusTaxTable.NK == 21, c.file != kBonusTaxTableFile);
        EXPECT_EQ(tables->GradeTable.GradeCount == 50, c.file != kGradeTableFile);
        // The image of the file that did not count is as it was, not half read.
        const uint8_t* untouched =
            c.file == kMonthlyTaxTableFile ? reinterpret_cast<uint8_t*>(&tables->MonthlyTaxTable)
            : c.file == kBonusTaxTableFile ? reinterpret_cast<uint8_t*>(&tables->BonusTaxTable)
                                           : reinterpret_cast<uint8_t*>(&tables->GradeTable);
        // Bytes 0 and 4 are checked so that even a read of the first few bytes of a short file
        // would show.
        EXPECT_EQ(untouched[0], 0xAB);
        EXPECT_EQ(untouched[4], 0xAB);
    }
}

// A copy of the published tables for the table tool, and a folder for what it writes.
class ToolRun {
public:
    // Copies every .csv file of the source tree's table folder into a fresh temporary folder, so
    // each run edits its own copy.
    ToolRun() {
        const QDir source(QStringLiteral(ZEPHALO_SOURCE_DIR "/data/tables"));
        for (const QString& name : source.entryList({QStringLiteral("*.csv")}, QDir::Files)) {
            EXPECT_TRUE(QFile::copy(source.filePath(name), csv_.filePath(name)));
        }
    }

    // Replaces every occurrence of before with after in one copied file, and fails the test if
    // before is absent, so that no case passes on an unedited table.
    void Replace(const char* file, const QByteArray& before, const QByteArray& after) {
        QFile f(csv_.filePath(QString::fromUtf8(file)));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray text = f.readAll();
        ASSERT_TRUE(text.contains(before)) << before.toStdString();
        text.replace(before, after);
        // The file is emptied before the new text is written, so a shorter text leaves no tail of
        // the old one.
        ASSERT_TRUE(f.resize(0));
        ASSERT_EQ(f.write(text), text.size());
    }

    // Exit code and error output.
    std::pair<int, QString> Run() { return RunWith({csv_.path(), out_.path()}); }
    // The same for the source of the monthly table's upper rows, written as UpperRowsSource().
    std::pair<int, QString> RunUpperRows() {
        return RunWith({QStringLiteral("--upper-rows"), csv_.path(), UpperRowsSource()});
    }

    QString Output(const QString& name) const { return out_.filePath(name); }
    QString UpperRowsSource() const { return out_.filePath(QStringLiteral("upper.cpp")); }
    bool OutputEmpty() const { return QDir(out_.path()).isEmpty(QDir::Files); }

private:
    std::pair<int, QString> RunWith(const QStringList& arguments) {
        QProcess tool;
        tool.start(QStringLiteral(ZEPHALO_BIN_DIR "/../tools/maketables"), arguments);
        // A run that does not finish within 30 seconds fails the test.
        EXPECT_TRUE(tool.waitForFinished(30000));
        // A tool that did not exit normally is reported as exit code -1, which no case expects.
        return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
                QString::fromUtf8(tool.readAllStandardError())};
    }

    QTemporaryDir csv_;
    QTemporaryDir out_;
};

TEST(MakeTablesTool, WritesTheSameFilesAsTheBuild) {
    ToolRun run;
    const auto [code, errors] = run.Run();
    ASSERT_EQ(code, 0) << errors.toStdString();
    // The output must equal the build's files byte for byte, so the build and the tool write the
    // tables alike from the same text.
    for (const QString& name : {kMonthlyTaxTableFile, kBonusTaxTableFile, kGradeTableFile}) {
        QFile built(BinFolder() + name);
        QFile again(run.Output(name));
        ASSERT_TRUE(built.open(QIODevice::ReadOnly));
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        EXPECT_EQ(built.readAll(), again.readAll()) << name.toStdString();
    }
}

TEST(MakeTablesTool, RefusesAMalformedTableAndWritesNothing) {
    struct Case {
        const char* file;
        QByteArray before;
        QByteArray after;
        const char* message;
    };
    // Each case breaks one table text by a missing field, a letter for a digit, rows out of order,
    // a missing or out-of-range key, a reversed range, an extra field, pension grades beyond the
    // grade count, a missing comment key or a skipped grade number.
    const Case cases[] = {
        {"monthly-withholding-2026.csv", "105000,107000,170,0,0,0,0,0,0,0,3800\n",
         "105000,107000,170,0,0,0,0,0,0,3800\n",
         "monthly-withholding-2026.csv:10: expected 11 fields, found 10"},
        {"monthly-withholding-2026.csv", "107000,109000,280,", "107000,109000,28O,",
         "monthly-withholding-2026.csv:11: tax of column ko \"28O\" is not a whole number of yen"},
        {"monthly-withholding-2026.csv", "107000,109000,", "104000,109000,",
         "monthly-withholding-2026.csv:11: row overlaps or precedes the row before it"},
        {"monthly-withholding-2026-rates.csv", "otsu_reduction_per_dependant,1610", "",
         "key \"otsu_reduction_per_dependant\" is missing"},
        {"monthly-withholding-2026-rates.csv", "ko_rate_band2,0.23483", "ko_rate_band2,23.483",
         "ko_rate_band2 23.483 is not a fraction between 0 and 1"},
        {"bonus-withholding-2020.csv", "ko,0.02042,68000,79000,", "ko,0.02042,79000,68000,",
         "bonus-withholding-2020.csv:6: range: lower 79000 is not below upper 68000"},
        {"bonus-withholding-2020.csv", "otsu,0.2042,293000", "otsu,0.2042,293000,0",
         "expected 3 fields, found 4"},
        {"standard-remuneration-grades.csv", "pension_highest_grade=35", "pension_highest_grade=51",
         "pension grades 4..51 do not lie within grades 1..50"},
        {"standard-remuneration-grades.csv", "# pension_lowest_grade=4, ", "# ",
         "comment \"pension_lowest_grade=...\" is missing"},
        {"standard-remuneration-grades.csv", "\n3,73000,83000,78000\n", "\n",
         "standard-remuneration-grades.csv:8: grades must be numbered 1, 2, 3, ... in order"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ToolRun run;
        run.Replace(c.file, c.before, c.after);
        const auto [code, errors] = run.Run();
        // Exit code 1 means the text was refused; the message only has to appear somewhere in the
        // error output.
        EXPECT_EQ(code, 1);
        EXPECT_TRUE(errors.contains(QString::fromUtf8(c.message))) << errors.toStdString();
        // The output folder must hold no file at all, not even a table whose text was valid.
        EXPECT_TRUE(run.OutputEmpty()) << "no table file is written from a bad text";
    }
}

// The upper rows of the monthly table are compiled into the program: a doubtful row must stop the build.
TEST(MakeTablesTool, RefusesMalformedUpperRowsAndWritesNoSource) {
    struct Case {
        QByteArray before;
        QByteArray after;
        const char* message;
    };
    // The cases: a row starting below the one before, an otsu row with a tax in a dependant
    // column, a rate above 1, a split number that makes an extra field, and the removal of the
    // last otsu row.
    const Case cases[] = {
        {"ko,2170000,", "ko,2130000,",
         "monthly-withholding-2026-upper.csv:8: row does not start above the row before it"},
        {"otsu,1710000,0.45945,655400,,", "otsu,1710000,0.45945,655400,1,",
         "monthly-withholding-2026-upper.csv:12: column otsu has one tax, in dep0"},
        {"ko,3500000,0.45945,", "ko,3500000,45.945,", "rate 45.945 is not a fraction between 0 and 1"},
        {"ko,2130000,0.4084,549440,", "ko,2130000,0.4084,549,440,", "expected 11 fields, found 12"},
        {"otsu,1710000,0.45945,655400,,,,,,,\n", "", "needs at least one row of each column"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ToolRun run;
        run.Replace("monthly-withholding-2026-upper.csv", c.before, c.after);
        // In this mode the tool writes the C++ source for the upper rows instead of the table
        // files.
        const auto [code, errors] = run.RunUpperRows();
        EXPECT_EQ(code, 1);
        EXPECT_TRUE(errors.contains(QString::fromUtf8(c.message))) << errors.toStdString();
        EXPECT_TRUE(run.OutputEmpty()) << "no source is written from a bad text";
    }
}

} // namespace
