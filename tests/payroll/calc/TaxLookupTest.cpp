/*
 * Checks the monthly and bonus withholding lookups two ways: against small synthetic tables whose
 * figures show which lookup path gave a result, and against the published tables loaded from the
 * build's table files. The synthetic cases trace rows, gaps, three formula bands, the 7-dependant
 * column and the per-dependant reductions. The published cases compare hand-worked figures, every
 * CSV cell below the bands, and the rows above the file's range. The PublishedTables fixture loads
 * the files once per suite and stops each of its tests unless all three files loaded. A last test
 * shows that loaded images keep working after their files are deleted.
 */
#include "payroll/calc/TaxLookup.h"

#include "formats/TableFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <utility>

namespace payroll {

namespace {

// Values passed as the column argument: 0 selects the 甲 figures, 1 the 乙 figure.
constexpr int32_t kKo = 0;
constexpr int32_t kOtsu = 1;

// Six rows with gaps (300..400, 500..1000); the last three are the band starts 1000, 2000, 3000. The taxes
// of the band-start rows do not continue the formula of the band before, so a result shows which path
// gave it. Row k: 甲 k * 1000 - 100 per dependant, 乙 k * 1000 + 500.
std::unique_ptr<TTableImages> SyntheticTables() {
    auto tables = std::make_unique<TTableImages>();
    TMonthlyTaxTable& t = tables->MonthlyTaxTable;
    const int32_t ranges[6][2] = {{100, 200},   {200, 300},   {400, 500},
                                  {1000, 2000}, {2000, 3000}, {3000, kNoUpperLimit}};
    // N is the used row count; the loop addresses rows 1 to N, so Row(k) counts from 1.
    t.N = 6;
    for (int k = 1; k <= 6; ++k) {
        TMonthlyTaxRow& row = t.Row(k);
        row.Lower = ranges[k - 1][0];
        row.Upper = ranges[k - 1][1];
        for (int d = 0; d < 8; ++d) {
            row.Ko[d] = k * 1000 - 100 * d;
        }
        row.Otsu = k * 1000 + 500;
    }
    // Every rate is a power-of-two fraction, so rate × excess is exact in binary and only the mode
    // decides between truncation and rounding, e.g. 4 × 0.375 = 1.5 exactly.
    t.KoRateBand1 = 0.25;
    t.KoRateBand2 = 0.5;
    t.KoRateBand3 = 0.75;
    t.OtsuRateBelowFirstRow = 0.125;
    t.OtsuRateBand1 = 0.375;
    t.OtsuRateAboveBand2Start = 0.625;
    // The reductions of 7 and 3 yen stand apart from the 100-yen steps of the rows: 250 yen 乙 with
    // two dependants is 2500 - 2 × 3 = 2494, and 甲 with nine is 1300 - 2 × 7 = 1286.
    t.KoReductionPerDependant = 7;
    t.OtsuReductionPerDependant = 3;

    // 甲: three rates whose ranges move up by 10 per dependant; 乙: three rates.
    TBonusTaxTable& b = tables->BonusTaxTable;
    b.NK = 3;
    for (int k = 1; k <= 3; ++k) {
        // Row k has rate 0, 0.1 or 0.2 and, at d dependants, covers (k-1) × 100 + 10d up to but
        // not including k × 100 + 10d; row 2 at 7 dependants covers 170..269.
        b.Ko(k).Rate = (k - 1) * 0.1;
        for (int d = 0; d < 8; ++d) {
            b.Ko(k).Range[d] = {(k - 1) * 100 + 10 * d, k * 100 + 10 * d};
        }
    }
    b.Ko(1).Range[0].Lower = 0;
    b.NO = 3;
    // Each 乙 row pairs a rate with a bound; the cases show 99 takes 0.1, 100 takes 0.2, and 5000
    // takes the last row's 0.3.
    b.Otsu(1) = {0.1, 100};
    b.Otsu(2) = {0.2, 200};
    b.Otsu(3) = {0.3, 300};
    return tables;
}

struct MonthlyCase {
    int32_t mode;
    int32_t amount;
    int32_t column;
    int32_t dependants;
    int32_t expected;
    const char* what;
};

TEST(MonthlyWithholdingTax, FollowsRowsBandsAndReductionsOfTheTable) {
    const auto tables = SyntheticTables();
    // Mode 0 drops fractions and mode 2 rounds halves up, as 60 × 0.125 = 7.5 gives 7 or 8. In a
    // band the tax is the band-start row's figure plus rate × excess: 甲 1004 with one dependant is
    // 3900 + 4 × 0.25 = 3901. 乙 above 3000 still measures from 2000: 5500 + 1001 × 0.625 =
    // 6125.625, truncated to 6125.
    const MonthlyCase cases[] = {
        {0, 99, kKo, 0, 0, "甲 below the first row"},
        {0, 99, kKo, 9, 0, "甲 below the first row, many dependants"},
        {0, 60, kOtsu, 0, 7, "乙 below the first row: 7.5 truncated"},
        {2, 60, kOtsu, 0, 8, "乙 below the first row: 7.5 rounded"},
        {0, 96, kOtsu, 2, 6, "乙 below the first row: 12 less two reductions"},
        {0, 96, kOtsu, 5, 0, "乙 below the first row: not below 0"},
        {0, -1000, kOtsu, 0, 0, "乙 negative amount"},
        {0, 100, kKo, 0, 1000, "first row start"},
        {0, 199, kKo, 3, 700, "first row end"},
        {0, 200, kOtsu, 0, 2500, "second row start"},
        {0, 250, kOtsu, 2, 2494, "乙 two dependants"},
        {0, 250, kKo, 7, 1300, "甲 seven dependants: no reduction"},
        {0, 250, kKo, 9, 1286, "甲 nine dependants: two reductions from the 7 column"},
        {0, 350, kKo, 0, 0, "gap between rows, 甲"},
        {0, 350, kOtsu, 0, 0, "gap between rows, 乙"},
        {0, 700, kKo, 0, 0, "above every row's range below the bands"},
        {0, 1000, kKo, 1, 3900, "first band start"},
        {0, 1004, kKo, 1, 3901, "first band: 4 x 0.25"},
        {2, 1002, kKo, 0, 4001, "first band: 0.5 rounded"},
        {0, 1004, kOtsu, 0, 4501, "乙 first band: 4 x 0.375"},
        {0, 2000, kKo, 0, 5000, "second band start from its row"},
        {2, 2001, kKo, 0, 5001, "one yen above the second band start"},
        {0, 2000, kOtsu, 0, 5500, "乙 second band start from its row"},
        {0, 2002, kOtsu, 0, 5501, "乙 second band: 2 x 0.625"},
        {0, 3000, kKo, 0, 6000, "third band start from its row"},
        {0, 3004, kKo, 0, 6003, "third band: 4 x 0.75"},
        {0, 3004, kKo, 9, 5289, "third band, nine dependants"},
        {0, 3000, kOtsu, 0, 6500, "乙 third band start from its row"},
        {0, 3001, kOtsu, 0, 6125, "乙 above the third band start: measured from the second"},
    };
    for (const MonthlyCase& c : cases) {
        EXPECT_EQ(MonthlyWithholdingTax(*tables, c.mode, c.amount, c.column, c.dependants), c.expected)
            << c.what;
    }
}

TEST(MonthlyWithholdingTax, RowCountsOutsideTheLayoutAndNegativeDependantsAreRangeErrors) {
    auto tables = SyntheticTables();
    // A dependant count of -1 throws in both columns.
    EXPECT_THROW(MonthlyWithholdingTax(*tables, 0, 250, kKo, -1), std::out_of_range);
    EXPECT_THROW(MonthlyWithholdingTax(*tables, 0, 250, kOtsu, -1), std::out_of_range);
    // Only N changes between calls, so each throw comes from the row count alone: 0, 2 and 381 all
    // throw where 6 is accepted.
    for (int32_t n : {0, 2, 381}) {
        tables->MonthlyTaxTable.N = n;
        EXPECT_THROW(MonthlyWithholdingTax(*tables, 0, 250, kKo, 0), std::out_of_range) << n;
    }
}

struct BonusRateCase {
    int32_t previous;
    int32_t column;
    int32_t dependants;
    double rate;
};

TEST(BonusWithholdingTax, RateFromThePreviousMonthsIncome) {
    const auto tables = SyntheticTables();
    // 甲 follows the dependants' ranges: 105 with one dependant lies in row 1's 10..109 and gives
    // 0.0, while 165 with nine uses the 7 column's row 1, 60..169. Amounts outside every range
    // take the last row. 乙 ignores dependants: 150 with five still gives 0.2.
    const BonusRateCase cases[] = {
        {99, kKo, 0, 0.0},    {100, kKo, 0, 0.1},   {105, kKo, 1, 0.0},   {175, kKo, 7, 0.1},
        {175, kKo, 9, 0.1},   {165, kKo, 9, 0.0}, // more than 7 dependants: the 7 column
        {-1, kKo, 0, 0.2},                        // below every range: the last row
        {5000, kKo, 0, 0.2},                      // above the last row's own range: still the last row
        {99, kOtsu, 0, 0.1},  {100, kOtsu, 0, 0.2}, {150, kOtsu, 5, 0.2}, {5000, kOtsu, 0, 0.3},
        {-50, kOtsu, 0, 0.1},
    };
    for (const BonusRateCase& c : cases) {
        EXPECT_EQ(BonusTaxRate(tables->BonusTaxTable, c.previous, c.column, c.dependants), c.rate)
            << c.previous << " column " << c.column << " dependants " << c.dependants;
    }
}

// At 150 yen before, 甲 with no dependants takes 0.1, so 12345 gives 1234.5: mode 0 yields 1234 and
// mode 2 yields 1235; negative amounts mirror this as -1234 and -1235 instead of becoming 0.
TEST(BonusWithholdingTax, RoundsTheProductByTheDeductionModeWithoutClamping) {
    const auto tables = SyntheticTables();
    EXPECT_EQ(BonusWithholdingTax(*tables, 0, 150, 12345, kKo, 0), 1234);
    EXPECT_EQ(BonusWithholdingTax(*tables, 2, 150, 12345, kKo, 0), 1235);
    EXPECT_EQ(BonusWithholdingTax(*tables, 0, 150, -12345, kKo, 0), -1234);
    EXPECT_EQ(BonusWithholdingTax(*tables, 2, 150, -12345, kKo, 0), -1235);
    // No reduction per dependant.
    EXPECT_EQ(BonusWithholdingTax(*tables, 0, 50, 1000, kOtsu, 6), 100);
}

TEST(BonusWithholdingTax, RowCountsOutsideTheLayoutAndNegativeDependantsAreRangeErrors) {
    auto tables = SyntheticTables();
    EXPECT_THROW(BonusWithholdingTax(*tables, 0, 150, 1000, kKo, -1), std::out_of_range);
    // The row counts are changed in place; NK of 0 and of 25 throw for 甲, and the 乙 call with NO
    // at 11 throws as well.
    tables->BonusTaxTable.NK = 0;
    EXPECT_THROW(BonusWithholdingTax(*tables, 0, 150, 1000, kKo, 0), std::out_of_range);
    tables->BonusTaxTable.NK = 25;
    EXPECT_THROW(BonusWithholdingTax(*tables, 0, 150, 1000, kKo, 0), std::out_of_range);
    tables->BonusTaxTable.NO = 11;
    EXPECT_THROW(BonusWithholdingTax(*tables, 0, 150, 1000, kOtsu, 0), std::out_of_range);
}

// The table files of the build, which hold the published tables.
class PublishedTables : public testing::Test {
protected:
    // The image is built once for the whole suite behind a static raw pointer, which
    // TearDownTestSuite frees and resets.
    static void SetUpTestSuite() {
        tables_ = new TTableImages;
        LoadTableFiles(QStringLiteral(ZEPHALO_BIN_DIR "/"), *tables_);
    }
    static void TearDownTestSuite() {
        delete tables_;
        tables_ = nullptr;
    }
    // A failed ASSERT in SetUp skips the test body, so no test runs against tables loaded from
    // fewer than three files.
    void SetUp() override { ASSERT_EQ(tables_->TableFileCount, 3); }
    static TTableImages* tables_;
};
TTableImages* PublishedTables::tables_ = nullptr;

struct PublishedMonthlyCase {
    int32_t amount;
    int32_t dependants;
    int32_t ko;
    int32_t otsu;
};

// Expected figures worked out from the monthly table of 令和8年 by hand: the row's figures, or the tax at
// the band start plus the rate times the excess with the fraction dropped, less 1,610 yen per dependant
// (乙) or per dependant beyond 7 (甲).
TEST_F(PublishedTables, MonthlyTaxEqualsThePublishedTable) {
    const PublishedMonthlyCase cases[] = {
        {88000, 0, 0, 2695},           // below 105,000: 乙 3.063 %
        {104999, 0, 0, 3216},          // 乙 3216.119
        {105000, 0, 170, 3800},        // first row
        {137500, 1, 190, 6400 - 1610}, // 137,000..139,000
        {300000, 2, 4700, 53600 - 2 * 1610},
        {499999, 0, 27700, 144100},
        {500000, 4, 11060, 145700 - 4 * 1610},
        {735000, 3, 51370, 256200 - 3 * 1610},
        {740000, 0, 71680, 259200},                       // first band start
        {765432, 2, 58750 + 5193, 259200 + 10386 - 3220}, // 25,432 x 20.42 % = 5193.21; x 40.84 % = 10386.43
        // 23,619 x 20.42 % = 4822.9998; x 40.84 % = 9645.9996: fractions just below a yen are dropped.
        {763619, 0, 71680 + 4822, 259200 + 9645},
        {790000, 0, 81890, 279620}, // second band start
        {850001, 5, 49560 + 14090,
         279620 + 24504 - 8050},               // 60,001 x 23.483 % = 14090.03; x 40.84 % = 24504.41
        {960000, 7, 76540, 349048 - 7 * 1610}, // third band start
        {960000, 9, 76540 - 2 * 1610, 349048 - 9 * 1610},
        {1200000, 0, 121820 + 80863, 259200 + 187864}, // 240,000 x 33.693 % = 80863.2; 460,000 x 40.84 %
    };
    // Each case is checked in both columns with mode 0, so every fraction is dropped.
    for (const PublishedMonthlyCase& c : cases) {
        EXPECT_EQ(MonthlyWithholdingTax(*tables_, 0, c.amount, kKo, c.dependants), c.ko)
            << c.amount << " 甲 " << c.dependants;
        EXPECT_EQ(MonthlyWithholdingTax(*tables_, 0, c.amount, kOtsu, c.dependants), c.otsu)
            << c.amount << " 乙 " << c.dependants;
    }
}

// Every cell of the rows below the formula bands, at the first and the last yen of its row, read from the
// published text the table file is built from.
TEST_F(PublishedTables, EveryCellBelowTheBandsIsTheTablesFigure) {
    // Each CSV line holds lower, upper, eight 甲 figures for 0 to 7 dependants and one 乙 figure;
    // rows from 740,000 belong to the formula bands and are skipped.
    QFile csv(QStringLiteral(ZEPHALO_SOURCE_DIR "/data/tables/monthly-withholding-2026.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly | QIODevice::Text));
    int rows = 0;
    bool header = true;
    while (!csv.atEnd()) {
        const QByteArray line = csv.readLine().trimmed();
        // Because || stops early, std::exchange runs only on lines that are neither blank nor
        // comments, so the first such line is dropped as the header and the flag stays false from
        // then on.
        if (line.isEmpty() || line.startsWith('#') || std::exchange(header, false)) {
            continue;
        }
        const QList<QByteArray> cells = line.split(',');
        ASSERT_EQ(cells.size(), 11) << line.toStdString();
        const int32_t lower = cells[0].toInt();
        const int32_t upper = cells[1].toInt();
        if (lower >= 740000) {
            continue;
        }
        ++rows;
        // Upper is exclusive, so upper - 1 is the row's last yen; 乙 is checked at 0 dependants
        // only, since each row holds one 乙 figure.
        for (const int32_t amount : {lower, upper - 1}) {
            for (int d = 0; d < 8; ++d) {
                EXPECT_EQ(MonthlyWithholdingTax(*tables_, 0, amount, kKo, d), cells[2 + d].toInt())
                    << amount << " 甲 " << d;
            }
            EXPECT_EQ(MonthlyWithholdingTax(*tables_, 0, amount, kOtsu, 0), cells[10].toInt())
                << amount << " 乙";
        }
    }
    // A fixed row count keeps a short or misread file from passing with fewer checks.
    EXPECT_EQ(rows, 231);
}

// The published rows from 1,710,000 yen, which the table file cannot hold: the tax at the row's start plus
// its rate times the excess, 40.84 % and from 3,500,000 yen 45.945 % (甲), 45.945 % throughout (乙).
TEST_F(PublishedTables, MonthlyTaxFrom1710000YenFollowsThePublishedUpperRows) {
    // The INT32_MAX case ends at 1,125,270 + 985,053,286 = 986,178,556, still inside int32_t; 乙 at
    // 1,709,999 measures from the second band start 790,000, as the synthetic 3001 case does.
    const MonthlyCase cases[] = {
        {0, 1709999, kKo, 0, 121820 + 252697, "甲 third band still: 749,999 x 33.693 % = 252,697.16"},
        {0, 1709999, kOtsu, 0, 279620 + 375727,
         "乙 still from the second band: 919,999 x 40.84 % = 375,727.59"},
        {0, 1710000, kKo, 0, 374520, "first upper row start"},
        {0, 2000000, kKo, 0, 492956, "374,520 + 290,000 x 40.84 %"},
        {0, 2129999, kKo, 0, 374520 + 171527, "first upper row end: 419,999 x 40.84 % = 171,527.59"},
        {0, 2130000, kKo, 0, 549440, "second upper row start"},
        {0, 2250000, kKo, 7, 569500, "seven dependants"},
        {0, 2000000, kKo, 9, 329240 + 118436 - 2 * 1610, "nine dependants: two reductions from the 7 column"},
        {0, 3499999, kKo, 1, 608300 + 510499, "last 40.84 % row: 1,249,999 x 40.84 % = 510,499.59"},
        {0, 3500000, kKo, 0, 1125270, "45.945 % row start"},
        {0, 3600000, kKo, 0, 1171215, "1,125,270 + 100,000 x 45.945 %"},
        {0, 1710000, kOtsu, 0, 655400, "乙 upper row start"},
        {0, 2000000, kOtsu, 0, 788640, "乙 655,400 + 290,000 x 45.945 % = 133,240.5 truncated"},
        {2, 2000000, kOtsu, 0, 788641, "乙 133,240.5 rounded half up"},
        {0, 2000000, kOtsu, 2, 788640 - 2 * 1610, "乙 two dependants"},
        {0, INT32_MAX, kKo, 0, 1125270 + 985053286,
         "the largest amount: 2,143,983,647 x 45.945 % = 985,053,286.61"},
    };
    for (const MonthlyCase& c : cases) {
        EXPECT_EQ(MonthlyWithholdingTax(*tables_, c.mode, c.amount, c.column, c.dependants), c.expected)
            << c.what;
    }
}

TEST_F(PublishedTables, BonusRateEqualsThePublishedRateTable) {
    // 甲 ranges move with dependants: 300,000 with two takes 0.04084, the rate 251,999 has with
    // none, and 500,000 with nine reads the 7 column.
    const BonusRateCase cases[] = {
        {0, kKo, 0, 0.0},           {67999, kKo, 0, 0.0},         {68000, kKo, 0, 0.02042},
        {251999, kKo, 0, 0.04084},  {252000, kKo, 0, 0.06126},    {300000, kKo, 2, 0.04084},
        {500000, kKo, 7, 0.06126},  {500000, kKo, 9, 0.06126},    {3494999, kKo, 0, 0.41861},
        {3495000, kKo, 0, 0.45945}, {9000000, kKo, 3, 0.45945},   {221999, kOtsu, 0, 0.1021},
        {222000, kOtsu, 4, 0.2042}, {1117999, kOtsu, 0, 0.38798}, {1118000, kOtsu, 0, 0.45945},
    };
    for (const BonusRateCase& c : cases) {
        EXPECT_EQ(BonusTaxRate(tables_->BonusTaxTable, c.previous, c.column, c.dependants), c.rate)
            << c.previous << " column " << c.column << " dependants " << c.dependants;
    }
    // 500,000 × 0.04084 = 20,420 exactly, so the mode does not matter here.
    EXPECT_EQ(BonusWithholdingTax(*tables_, 0, 300000, 500000, kKo, 2), 20420);
}

// The images read at start stay the tables of the run: a file that disappears later must not turn the tax
// into 0.
TEST(TableImages, TaxIsCalculatedAfterTheFilesWereDeleted) {
    // The three files are copied to a temporary folder so that the deletion leaves the build's
    // files alone; each path in TableFileNames must be removed before the lookups run, and the
    // expected 4,700 and 20,420 equal the published figures checked above.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const QString& name : {kMonthlyTaxTableFile, kBonusTaxTableFile, kGradeTableFile}) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALO_BIN_DIR "/") + name, folder.filePath(name)));
    }
    TTableImages tables;
    LoadTableFiles(folder.path() + QLatin1Char('/'), tables);
    ASSERT_EQ(tables.TableFileCount, 3);
    for (const QString& name : tables.TableFileNames) {
        ASSERT_TRUE(QFile::remove(name));
    }
    EXPECT_EQ(MonthlyWithholdingTax(tables, 0, 300000, kKo, 2), 4700);
    EXPECT_EQ(BonusWithholdingTax(tables, 0, 300000, 500000, kKo, 2), 20420);
}

} // namespace

} // namespace payroll
