#include "withholding/yearend/AnnualTotals.h"

#include "formats/ItemIndexes.h"
#include "platform/CheckedMath.h"
#include "platform/IoError.h"
#include "support/YearFileBuilder.h"
#include "withholding/WithholdingFixture.h"

namespace withholding {

namespace {

class AnnualTotalsTest : public WithholdingFixture {
protected:
    // A period's taxable total, social insurance and income tax for a slot of the builder's block.
    static void Pay(YearFileBuilder& year, int slot, const QString& stamp, int32_t taxable, int32_t social,
                    int32_t tax) {
        year.AddMember(slot, stamp);
        year.Block().SikyuTable[slot].Amount[SikyuIndex::TaxableTotal] = taxable;
        year.Block().KoujoTable[slot].Amount[KoujoIndex::SocialInsuranceTotal] = social;
        year.Block().KoujoTable[slot].Amount[KoujoIndex::IncomeTax] = tax;
    }
};

TEST_F(AnnualTotalsTest, SumsEveryPeriodOfAnEmployeeByStampWhereverItsSlotWas) {
    Choose(QStringLiteral("令和"), 8);
    YearFileBuilder year(state->SessionInfo.YearFileName);
    const QString a = QStringLiteral("260101_090000"), b = QStringLiteral("260101_090001");
    // The third bonus holds pay although it is not marked saved: every period counts.
    Pay(year, 1, a, 1000, 10, 1);
    year.Save(15);
    year.Header().Saved(15) = 0;
    // Months 1 and 2: a in slot 1, b in slot 2. Month 3 and the summer bonus: a was deleted before,
    // so b moved to slot 1, and the slot of a's old place holds nobody's stamp it could match.
    for (int month : {1, 2}) {
        Pay(year, 1, a, 200000, 30000, 4000);
        Pay(year, 2, b, 100000, 15000, 2000);
        year.Save(month);
    }
    Pay(year, 1, b, 100000, 15000, 2000);
    year.Save(3);
    Pay(year, 1, b, 300000, 45000, 9000);
    year.Block().SikyuTable[2].Amount[SikyuIndex::TaxableTotal] = 77777; // a free slot's stray amount
    year.Save(13);

    state->MemberTable[1].Stamp.Assign(a);
    state->MemberTable[5].Stamp.Assign(b); // this year's register may hold b anywhere
    state->MemberTable[9].Stamp.Assign(b); // a copied slot: each slot with the stamp collects the pay
    state->MemberTable[7].Simei.Assign(QStringLiteral("印なし")); // an empty stamp matches nobody
    const SlotTable<TAnnualTotals> totals =
        SumAnnualTotals(state->SessionInfo.YearFileName, state->MemberTable);

    struct Case {
        const char* what;
        int slot;
        int32_t siharai, syaho, chousyu;
    } cases[] = {
        {"a: months 1, 2 and the unsaved third bonus", 1, 401000, 60010, 8001},
        {"b: slot 2, then slot 1 after a's deletion", 5, 600000, 90000, 15000},
        {"b again in a second slot", 9, 600000, 90000, 15000},
        {"no stamp", 7, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(totals[c.slot].Siharai, c.siharai) << c.what;
        EXPECT_EQ(totals[c.slot].SyahoGaku, c.syaho) << c.what;
        EXPECT_EQ(totals[c.slot].Chousyu, c.chousyu) << c.what;
    }
}

TEST_F(AnnualTotalsTest, AnAmountSetByHandIsKeptInTheYearsLayout) {
    struct Case {
        const char* era;
        int year;
    } cases[] = {{"平成", 27}, {"令和", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.era);
        Choose(QString::fromUtf8(c.era), c.year);
        YearFileBuilder year(state->SessionInfo.YearFileName);
        Pay(year, 3, QStringLiteral("s"), 500000, 70000, 12000);
        year.Save(12);
        state->MemberTable[3].Stamp.Assign(QStringLiteral("s"));
        state->GensenTableOld[3].ManualFlag(GensenManual::SyahoGaku) = 1;
        state->GensenTableOld[3].SyahoGaku = 1;
        state->GensenTable28[3].ManualFlag(GensenManual::SyahoGaku) = 1;
        state->GensenTable28[3].SyahoGaku = 1;

        LoadAllAnnualTotals(*state);

        const bool isNew = state->NewFormat();
        const auto check = [&](const auto& record, bool used) {
            EXPECT_EQ(record.Siharai, used ? 500000 : 0);
            EXPECT_EQ(record.SyahoGaku, 1);
            EXPECT_EQ(record.Chousyu, used ? 12000 : 0);
        };
        check(state->GensenTable28[3], isNew);
        check(state->GensenTableOld[3], !isNew);
        state->GensenTableOld.Clear();
        state->GensenTable28.Clear();
    }
}

TEST_F(AnnualTotalsTest, AShortYearFileOrAnOverflowStopsTheSum) {
    Choose(QStringLiteral("令和"), 8);
    EXPECT_THROW(LoadAnnualTotals(*state, 1), IoError) << "no file";

    YearFileBuilder year(state->SessionInfo.YearFileName);
    Pay(year, 1, QStringLiteral("s"), INT32_MAX, 0, 0);
    year.Save(1);
    Pay(year, 1, QStringLiteral("s"), 1, 0, 0);
    year.Save(2);
    state->MemberTable[1].Stamp.Assign(QStringLiteral("s"));
    EXPECT_THROW(LoadAnnualTotals(*state, 1), OverflowError);

    QFile file(state->SessionInfo.YearFileName);
    ASSERT_TRUE(file.resize(kYearFileSize - 1));
    state->MemberTable[1].Stamp.Assign(QStringLiteral("t"));
    EXPECT_THROW(LoadAnnualTotals(*state, 1), IoError) << "fifteen periods are read";
}

} // namespace

} // namespace withholding
