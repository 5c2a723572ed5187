#include "payroll/calc/MemberPremiums.h"

#include "formats/TableFiles.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>
#include <ostream>

namespace payroll {

// Found by argument lookup, so it lives beside the type.
static void PrintTo(const TGradePremiums& p, std::ostream* os) {
    *os << p.KenhoRyo << '/' << p.KaigoRyo << '/' << p.KoseiRyo << '/' << p.Kakekin;
}

namespace {

TPeriodHeader Rates(double health, double care, double pension, double fund) {
    TPeriodHeader h{};
    h.HealthRate = health;
    h.CareRate = care;
    h.PensionRate = pension;
    h.FundRate = fund;
    return h;
}

// A small table: grade k has the standard amount standards[k - 1].
TKenhoGradeTable SmallTable(std::initializer_list<int32_t> standards, int32_t pensionLowest,
                            int32_t pensionHighest) {
    TKenhoGradeTable t{};
    int k = 0;
    for (int32_t s : standards) {
        ++k;
        t.Grade(k) = {s - 5000, s + 5000, s};
    }
    t.GradeCount = k;
    t.PensionLowest = pensionLowest;
    t.PensionHighest = pensionHighest;
    return t;
}

class BuildTables : public testing::Test {
protected:
    void SetUp() override {
        LoadTableFiles(QStringLiteral(ZEPHALO_BIN_DIR "/"), tables);
        ASSERT_EQ(tables.TableFileCount, 3);
    }
    TTableImages tables;
};

} // namespace

TEST_F(BuildTables, PremiumsOfTheBuildsGradeTable) {
    const TKenhoGradeTable& t = tables.GradeTable;
    ASSERT_EQ(t.GradeCount, 50);
    ASSERT_EQ(t.PensionLowest, 4);
    ASSERT_EQ(t.PensionHighest, 35);
    const TPeriodHeader rates = Rates(4.985, 0.79, 9.091, 2.5);
    const struct {
        int grade;
        TGradePremiums expected;
    } cases[] = {
        // 300,000 yen: 14,955 / 2,370 / 27,273 (27,273.0) / 7,500.
        {22, {14955, 2370, 27273, 7500}},
        // 58,000 yen; the pension premiums from grade 4's 88,000 yen (8,000.08 and 2,200).
        {1, {2891, 458, 8000, 2200}},
        // 1,390,000 yen; the pension premiums from grade 35's 650,000 yen: 59,091.5 rounds down.
        {50, {69291, 10981, 59091, 16250}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PremiumsOfGrade(t, rates, c.grade), c.expected) << "grade " << c.grade;
    }
    EXPECT_EQ(PremiumsOfGrade(t, rates, 0), std::nullopt);
    EXPECT_EQ(PremiumsOfGrade(t, rates, 51), std::nullopt);
}

TEST(MemberPremiums, HalfAYenRoundsDown) {
    const TKenhoGradeTable t = SmallTable({290000, 300000}, 1, 2);
    EXPECT_EQ(PremiumsOfGrade(t, Rates(4.985, 0, 0, 0), 1)->KenhoRyo, 14456); // 14,456.5
    EXPECT_EQ(PremiumsOfGrade(t, Rates(4.985, 0, 0, 0), 2)->KenhoRyo, 14955);
}

TEST(MemberPremiums, PensionGradeStaysInThePensionRangeAndTheTable) {
    const struct {
        TKenhoGradeTable table;
        int grade;
        int pension;
    } cases[] = {
        {SmallTable({1, 2, 3, 4, 5, 6}, 4, 5), 1, 4},
        {SmallTable({1, 2, 3, 4, 5, 6}, 4, 5), 4, 4},
        {SmallTable({1, 2, 3, 4, 5, 6}, 4, 5), 5, 5},
        {SmallTable({1, 2, 3, 4, 5, 6}, 4, 5), 6, 5},
        // A range beyond the table's grades is cut to them; a table without a range uses the grade.
        {SmallTable({1, 2, 3}, 2, 9), 3, 3},
        {SmallTable({1, 2, 3}, 0, 0), 2, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PensionGrade(c.table, c.grade), c.pension) << c.grade;
    }
    // The edge the editor shows: health from grade 1, pension and fund from grade 4.
    const TKenhoGradeTable t = SmallTable({100000, 110000, 120000, 200000, 300000}, 4, 5);
    EXPECT_EQ(PremiumsOfGrade(t, Rates(5, 1, 10, 2), 1), (TGradePremiums{5000, 1000, 20000, 4000}));
}

TEST(MemberPremiums, PickerLinesShowTheRangeAndTheStandardAmount) {
    EXPECT_EQ(GradeListLine({0, 63000, 58000}),
              QStringLiteral("        0円以上    63,000円未満     58,000円"));
    EXPECT_EQ(GradeListLine({1355000, kNoUpperLimit, 1390000}),
              QStringLiteral("1,355,000円以上") + QString(10, u' ') + QStringLiteral("円未満  1,390,000円"));
}

} // namespace payroll
