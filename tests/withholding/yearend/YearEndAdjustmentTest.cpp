/*
 * Checks the year-end adjustment. It first tests the separate rules: employment income by pay
 * band, rounding, the spouse special deduction, and the annual tax with its surtax years. A typed
 * suite then runs AdjustYearEnd on both record layouts. AdjustYearEnd fills SyoKouGak, KouGakKei,
 * HaiTokGak, GensenGak and CalcStatus from Siharai, Chousyu and the deduction fields, and keeps
 * any amount whose ManualFlag is set. Last, RunYearEndAdjustment sums a built year file for one
 * slot into the record of the layout chosen by NewFormat, then adjusts it with the era's calendar
 * year and the HasuuCut setting.
 */
#include "withholding/yearend/YearEndAdjustment.h"

#include "formats/ItemIndexes.h"
#include "platform/CheckedMath.h"
#include "support/YearFileBuilder.h"
#include "withholding/WithholdingFixture.h"

#include <climits>
#include <functional>

namespace withholding {

namespace {

// Worked bands: 1,621,999 is rounded to 1,620,000, times 0.6 is 972,000, less 2,000 gives 970,000.
// 6,600,001 times 0.9 is 5,940,000.9, less 1,200,000 and truncated gives 4,740,000. Below 651,000
// the whole payment is deducted, so the income is 0.
TEST(YearEndAdjustmentRules, EmploymentIncomeAtTheEdgesOfTheBands) {
    struct Case {
        int32_t payment, income;
        const char* what;
    } cases[] = {
        {0, 0, "nothing paid"},
        {650999, 0, "the whole payment is deducted"},
        {651000, 1000, "650,000 deducted"},
        {1618999, 968999, "last yen of the flat deduction"},
        {1619000, 969000, "first 1,000-yen band"},
        {1619999, 969000, "rounded down to 1,619,000"},
        {1621999, 970000, "rounded to 1,620,000, x 0.6 - 2,000"},
        {1623999, 972000, "rounded to 1,622,000, x 0.6 - 1,200"},
        {1627999, 974000, "rounded to 1,624,000, x 0.6 - 400"},
        {1800000, 1080000, "x 0.6"},
        {3599999, 2337200, "rounded to 3,596,000, x 0.7 - 180,000"},
        {6599999, 4736800, "rounded to 6,596,000, x 0.8 - 540,000"},
        {6600000, 4740000, "no band rounding above 6,599,999"},
        {6600001, 4740000, "x 0.9 - 1,200,000 truncated"},
        {10000000, 7800000, "x 0.95 - 1,700,000"},
        {14999999, 12549999, "x 0.95 - 1,700,000 truncated (.05 off)"},
        {15000000, 12550000, "less 2,450,000"},
    };
    // The payment is printed with each failure, so the band edge that broke is visible.
    for (const Case& c : cases) {
        EXPECT_EQ(CalcEmploymentIncome(c.payment), c.income) << c.payment << ": " << c.what;
    }
}

// Halves round away from zero. A value less than 0.000001 below one half still counts as a half,
// so 2.4999995 gives 3, while 2.49999, 0.00001 below, gives 2.
TEST(YearEndAdjustmentRules, RoundHalfGoesAwayFromZeroWithTheTolerance) {
    EXPECT_EQ(RoundHalf(2.5L), 3);
    EXPECT_EQ(RoundHalf(2.4999995L), 3); // within 0.000001 of one half
    EXPECT_EQ(RoundHalf(2.49999L), 2);
    EXPECT_EQ(RoundHalf(-2.5L), -3);
}

// Spouse income up to 380,000 gives nothing; 380,001 to 399,999 gives 380,000; 400,000 to 449,999
// gives 360,000. The amount then falls to 30,000 at 759,999 and to 0 from 760,000 on.
TEST(YearEndAdjustmentRules, SpouseSpecialDeductionByTheSpousesIncome) {
    const int32_t cases[][2] = {
        {0, 0},           {380000, 0},     {380001, 380000}, {399999, 380000}, {400000, 360000},
        {449999, 360000}, {700000, 60000}, {759999, 30000},  {760000, 0},      {5000000, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CalcSpouseSpecial(c[0]), c[1]) << c[0];
    }
}

// Worked tax: taxable 3,000,000 gives 3,000,000 × 10% - 97,500 = 202,500. The credit comes off
// next, and from 2013 to 2037 the result is multiplied by 1.021 and truncated: 202,500 × 1.021 =
// 206,752.5 gives 206,752. Above 16,920,999 the function returns -1 instead of a tax.
TEST(YearEndAdjustmentRules, AnnualTaxByBracketCreditAndCalendarYear) {
    struct Case {
        int32_t taxable, credit;
        int year;
        int32_t tax;
        const char* what;
    } cases[] = {
        {1950999, 0, 2012, 97500, "cut to 1,950,000: first bracket, no surtax before 2013"},
        {1951000, 0, 2012, 97600, "second bracket: 195,100 - 97,500"},
        {1950000, 0, 2013, 99547, "97,500 x 1.021 truncated"},
        {3000000, 0, 2026, 206752, "202,500 x 1.021"},
        {3000000, 100000, 2026, 104652, "the credit comes off before the surtax"},
        {3000000, 300000, 2026, 0, "a credit above the tax gives 0"},
        {16920999, 0, 2026, 4132599, "cut to 16,920,000: last bracket"},
        {16921000, 0, 2026, -1, "above the table"},
        {3000000, 0, 2019, 206752, "令和1"},
        {3000000, 0, 2033, 206752, "令和15: still in the surtax years"},
        {3000000, 0, 2037, 206752, "the last surtax year"},
        {3000000, 0, 2038, 202500, "after the surtax"},
        {3000000, 0, 2002, 202500, "平成14: before the surtax"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CalcAnnualTax(c.taxable, c.credit, c.year), c.tax) << c.what;
    }
}

// The same rules on both record layouts; the layouts differ in the spouse fields and the mutual aid.
void SetDeductibleSpouse(TGensenRecordOld& r) {
    // In the older layout, spouse flags sit in KouHaiUmu: index 1 marks a deductible spouse and
    // index 3 the spouse of a secondary payer.
    r.KouHaiUmu(1) = 1;
}
void SetDeductibleSpouse(TGensenRecord28& r) {
    // In the newer layout, each spouse flag has its own field.
    r.KouHaiAri = 1;
}
void SetElderlySpouse(TGensenRecordOld& r) {
    r.Roujin = 1;
}
void SetElderlySpouse(TGensenRecord28& r) {
    r.KouHaiRou = 1;
}
void SetSecondaryPayerSpouse(TGensenRecordOld& r) {
    r.KouHaiUmu(3) = 1;
}
void SetSecondaryPayerSpouse(TGensenRecord28& r) {
    r.KouHaiJyu = 1;
}
// The mutual-aid case expects 0 here, because this layout's total leaves KyosaGaku out.
int32_t MutualAidCounted(const TGensenRecordOld&) {
    return 0;
}
// The newer layout counts the whole 400 set by the mutual-aid case.
int32_t MutualAidCounted(const TGensenRecord28&) {
    return 400;
}

// Each layout's fixture holds a zeroed record and rules for calendar year 2026, so the surtax
// applies, with the hundred-yen cut on.
template <class Record>
class AdjustYearEndTest : public testing::Test {
protected:
    Record record{};
    TAdjustmentRules rules{2026, true};
};

using Layouts = testing::Types<TGensenRecordOld, TGensenRecord28>;
// Every typed test below runs once for each record layout.
TYPED_TEST_SUITE(AdjustYearEndTest, Layouts);

// Each case starts from a zeroed record, so the 380,000 basic deduction is always in KouGakKei and
// "added" is what the case adds on top. With 400,000 of spouse income, the special deduction
// (360,000) applies only when the spouse is not marked deductible; with the flag, the 380,000
// spouse deduction applies instead. Dependant counts are charged per person: two specified
// dependants give 2 × 630,000. The counts at indexes 2, 5 and 7, those of a secondary payer, and
// Under16 add nothing.
TYPED_TEST(AdjustYearEndTest, EachDeductionEntersTheTotalOnceAndNothingElseDoes) {
    using R = TypeParam;
    struct Case {
        const char* what;
        std::function<void(R&)> set;
        int32_t added;
    } cases[] = {
        {"nothing: the basic deduction alone", [](R&) {}, 0},
        {"social insurance", [](R& r) { r.SyahoGaku = 100; }, 100},
        {"life insurance", [](R& r) { r.SeihoGaku = 200; }, 200},
        {"earthquake insurance", [](R& r) { r.JisinGaku = 300; }, 300},
        {"mutual aid, where the layout has it", [](R& r) { r.KyosaGaku = 400; }, MutualAidCounted(R{})},
        {"deductible spouse", [](R& r) { SetDeductibleSpouse(r); }, 380000},
        {"elderly deductible spouse",
         [](R& r) {
             SetDeductibleSpouse(r);
             SetElderlySpouse(r);
         },
         480000},
        {"deductible spouse: no special deduction",
         [](R& r) {
             SetDeductibleSpouse(r);
             r.HaiSyotok = 400000;
         },
         380000},
        {"spouse with income: the special deduction", [](R& r) { r.HaiSyotok = 400000; }, 360000},
        {"spouse of a secondary payer is no deductible spouse", [](R& r) { SetSecondaryPayerSpouse(r); }, 0},
        {"elderly without a deductible spouse", [](R& r) { SetElderlySpouse(r); }, 0},
        {"two specified dependants", [](R& r) { r.FuyoKazu(1) = 2; }, 1260000},
        {"two elderly parents living together", [](R& r) { r.FuyoKazu(3) = 2; }, 200000},
        {"two elderly dependants", [](R& r) { r.FuyoKazu(4) = 2; }, 960000},
        {"two general dependants", [](R& r) { r.FuyoKazu(6) = 2; }, 760000},
        {"counts of a secondary payer", [](R& r) { r.FuyoKazu(2) = r.FuyoKazu(5) = r.FuyoKazu(7) = 9; }, 0},
        {"specially disabled living together", [](R& r) { r.SyouKazu(1) = 1; }, 350000},
        {"specially disabled", [](R& r) { r.SyouKazu(2) = 1; }, 400000},
        {"otherwise disabled", [](R& r) { r.SyouKazu(3) = 1; }, 270000},
        {"dependants under 16", [](R& r) { r.Under16 = 3; }, 0},
        {"employee specially disabled", [](R& r) { r.Taisyou(3) = 1; }, 400000},
        {"employee otherwise disabled", [](R& r) { r.Taisyou(4) = 1; }, 270000},
        {"widow, general", [](R& r) { r.Taisyou(5) = 1; }, 270000},
        {"widow, special", [](R& r) { r.Taisyou(6) = 1; }, 350000},
        {"widower", [](R& r) { r.Taisyou(7) = 1; }, 270000},
        {"working student", [](R& r) { r.Taisyou(8) = 1; }, 270000},
        {"minor, death, disaster, foreigner",
         [](R& r) { r.Taisyou(1) = r.Taisyou(9) = r.Taisyou(10) = r.Taisyou(11) = 1; }, 0},
    };
    // A new record for each case keeps one case's fields out of the next.
    for (const Case& c : cases) {
        R r{};
        c.set(r);
        AdjustYearEnd(r, this->rules);
        EXPECT_EQ(r.KouGakKei, 380000 + c.added) << c.what;
    }
}

TYPED_TEST(AdjustYearEndTest, AComputedYearWithTheHundredYenCut) {
    TypeParam& r = this->record;
    r.Siharai = 5000000; // employment income 3,460,000
    r.Chousyu = 150000;
    r.SyahoGaku = 700000;
    r.FuyoKazu(6) = 1; // total deductions 1,460,000; taxable 2,000,000: 102,500 x 1.021 = 104,652
    // Taxable 2,000,000 gives 102,500, times 1.021 is 104,652, and the cut to whole hundreds gives
    // 104,600.
    AdjustYearEnd(r, this->rules);
    EXPECT_EQ(r.SyoKouGak, 3460000);
    EXPECT_EQ(r.KouGakKei, 1460000);
    EXPECT_EQ(r.HaiTokGak, 0);
    EXPECT_EQ(r.GensenGak, 104600);
    EXPECT_EQ(r.CalcStatus, GensenStatus::Calculated);

    // Running again on the same record recomputes GensenGak from scratch, since its ManualFlag is
    // not set, so the earlier cut result does not remain.
    this->rules.HasuuCut = false;
    AdjustYearEnd(r, this->rules);
    EXPECT_EQ(r.GensenGak, 104652);
}

TYPED_TEST(AdjustYearEndTest, TheCutTakesOffBelowOneHundredYen) {
    // Set by hand to a taxable 2,210,000 in a year without surtax: 123,500 less a credit of 44.
    TypeParam& r = this->record;
    // With these flags set, AdjustYearEnd keeps the given income and total instead of recomputing
    // them from the zero Siharai.
    r.ManualFlag(GensenManual::SyoKouGak) = r.ManualFlag(GensenManual::KouGakKei) = 1;
    r.SyoKouGak = 2590000;
    r.KouGakKei = 380000;
    r.JutakGaku = 44;
    // 2012 is before the surtax years, so the tax is 2,210,000 × 10% - 97,500 = 123,500; the
    // credit of 44 leaves 123,456, and the cut gives 123,400.
    this->rules.CalendarYear = 2012;
    AdjustYearEnd(r, this->rules);
    EXPECT_EQ(r.GensenGak, 123400);
    this->rules.HasuuCut = false;
    AdjustYearEnd(r, this->rules);
    EXPECT_EQ(r.GensenGak, 123456);
}

// In the first case, the hand-set HaiTokGak of 20,000 raises KouGakKei to 400,000. Taxable
// 1,000,000 × 5% = 50,000, times 1.021 is 51,050, and the cut gives 51,000. Where CalcAnnualTax
// finds no bracket or the record is 乙欄, GensenGak takes the withheld Chousyu of 123,456.
TYPED_TEST(AdjustYearEndTest, OverridesAndStatuses) {
    using R = TypeParam;
    struct Case {
        const char* what;
        std::function<void(R&)> set;
        int32_t haiTok, syoKou, kouGak, gensen;
        uint8_t status;
    } cases[] = {
        {"amounts set by hand stay and count",
         [](R& r) {
             r.ManualFlag(GensenManual::HaiTokGak) = r.ManualFlag(GensenManual::SyoKouGak) = 1;
             r.HaiTokGak = 20000;
             r.SyoKouGak = 1400000;
         },
         20000, 1400000, 400000, 51000, GensenStatus::Calculated},
        {"the tax set by hand stays and counts as calculated",
         [](R& r) {
             r.ManualFlag(GensenManual::GensenGak) = 1;
             r.GensenGak = 777;
         },
         0, 1220000, 380000, 777, GensenStatus::Calculated},
        {"a housing-loan credit above the tax: 0, calculated", [](R& r) { r.JutakGaku = 9000000; }, 0,
         1220000, 380000, 0, GensenStatus::Calculated},
        {"income above the table: the tax withheld, not subject", [](R& r) { r.Siharai = 20000000; }, 0,
         17550000, 380000, 123456, GensenStatus::NotSubject},
        {"乙欄: zeros whatever the overrides, the tax withheld, the status kept",
         [](R& r) {
             r.Taisyou(GensenTaisyou::Otsuran) = 1;
             for (int k : {GensenManual::HaiTokGak, GensenManual::SyoKouGak, GensenManual::KouGakKei,
                           GensenManual::GensenGak}) {
                 r.ManualFlag(k) = 1;
             }
             r.HaiTokGak = r.SyoKouGak = r.KouGakKei = r.GensenGak = 5;
             r.CalcStatus = GensenStatus::NotCalculated;
         },
         0, 0, 0, 123456, GensenStatus::NotCalculated},
    };
    for (const Case& c : cases) {
        R r{};
        r.Siharai = 2000000; // employment income 1,220,000
        r.Chousyu = 123456;
        // Spouse income of 100,000 is below 380,001, so it yields no special deduction unless
        // HaiTokGak is set by hand.
        r.HaiSyotok = 100000;
        c.set(r);
        AdjustYearEnd(r, this->rules);
        EXPECT_EQ(r.HaiTokGak, c.haiTok) << c.what;
        EXPECT_EQ(r.SyoKouGak, c.syoKou) << c.what;
        EXPECT_EQ(r.KouGakKei, c.kouGak) << c.what;
        EXPECT_EQ(r.GensenGak, c.gensen) << c.what;
        EXPECT_EQ(r.CalcStatus, c.status) << c.what;
    }
}

TYPED_TEST(AdjustYearEndTest, ASumBeyondThirtyTwoBitsIsAnError) {
    // INT32_MAX + 1 in the sum of deductions must throw OverflowError rather than wrap around.
    this->record.SyahoGaku = INT32_MAX;
    this->record.SeihoGaku = 1;
    EXPECT_THROW(AdjustYearEnd(this->record, this->rules), OverflowError);
}

class RunYearEndAdjustmentTest : public WithholdingFixture {};

// Two months of 2,500,000 taxable pay, 350,000 social insurance and 60,000 tax sum to 5,000,000,
// 700,000 and 120,000. With one general dependant this is the same year as the computed-year test:
// taxable 2,000,000 gives 102,500 before the surtax. 令和8 is 2026 and 令和20 is 2038, past the surtax
// years; 平成24 is 2012, before them.
TEST_F(RunYearEndAdjustmentTest, SumsTheYearAfreshAndTaxesByTheOpenEraAndSettings) {
    struct Case {
        const char* era;
        int year;
        bool cut;
        int32_t tax;
    } cases[] = {
        {"令和", 8, true, 104600}, // 102,500 x 1.021, cut below 100 yen
        {"令和", 8, false, 104652},
        {"平成", 24, true, 102500},  // 2012: no surtax, in the Heisei-27 layout
        {"令和", 20, false, 102500}, // 2038
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.era + std::to_string(c.year));
        Choose(QString::fromUtf8(c.era), c.year);
        YearFileBuilder year(state->SessionInfo.YearFileName);
        for (int month : {1, 2}) {
            year.AddMember(4, QStringLiteral("s"));
            year.Block().SikyuTable[4].Amount[SikyuIndex::TaxableTotal] = 2500000;
            year.Block().KoujoTable[4].Amount[KoujoIndex::SocialInsuranceTotal] = 350000;
            year.Block().KoujoTable[4].Amount[KoujoIndex::IncomeTax] = 60000;
            year.Save(month);
        }
        state->MemberTable[4].Stamp.Assign(QStringLiteral("s"));
        state->GensenOptions.HasuuCut = c.cut;
        // Both records are cleared so that amounts left over from the previous case cannot count
        // toward this one.
        state->GensenTable28[4] = {};
        state->GensenTableOld[4] = {};
        state->GensenTable28[4].FuyoKazu(6) = state->GensenTableOld[4].FuyoKazu(6) = 1;

        RunYearEndAdjustment(*state, 4);
        const bool newLayout = state->NewFormat();
        const int32_t siharai =
            newLayout ? state->GensenTable28[4].Siharai : state->GensenTableOld[4].Siharai;
        const int32_t chousyu =
            newLayout ? state->GensenTable28[4].Chousyu : state->GensenTableOld[4].Chousyu;
        const int32_t tax =
            newLayout ? state->GensenTable28[4].GensenGak : state->GensenTableOld[4].GensenGak;
        EXPECT_EQ(siharai, 5000000);
        EXPECT_EQ(chousyu, 120000);
        EXPECT_EQ(tax, c.tax);
        // Of these cases, only 平成24 opens the older layout; every other case opens the newer one.
        EXPECT_EQ(newLayout, c.year != 24);
    }
}

} // namespace

} // namespace withholding
