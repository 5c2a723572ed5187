/*
 * Tests the cash denomination split and the cash-payment table, which ReportFixture draws onto a
 * recording surface that is read back as placed texts. CashDenominations is checked directly. The
 * report tests add cash-paid employees, set payment and deduction amounts, count the pages with
 * Counted and draw single pages. They then compare a row's texts found by y position, the page
 * break and grand total, the right edge of texts against the frame, and the error on an
 * overflowing total.
 */
#include "ReportFixture.h"

#include "payroll/print/CashTable.h"
#include "platform/CheckedMath.h"

namespace payroll {

namespace {

using CashTable = ReportFixture;
using Counts = std::array<int32_t, 10>;

TEST(CashDenominations, SplitsGreedilyLargestFirst) {
    struct Case {
        const char* what;
        int32_t amount;
        bool use2k;
        Counts counts;
    };
    // Counts run for 10,000, 5,000, 2,000, 1,000, 500, 100, 50, 10, 5 and 1 yen: 38,760 is 3 ×
    // 10,000 + 5,000 + 3 × 1,000 + 500 + 2 × 100 + 50 + 10, and with the 2,000 note one 2,000
    // takes the place of two 1,000s.
    const Case cases[] = {
        {"38,760 without the 2,000-yen note", 38760, false, {3, 1, 0, 3, 1, 2, 1, 1, 0, 0}},
        {"38,760 with it", 38760, true, {3, 1, 1, 1, 1, 2, 1, 1, 0, 0}},
        {"every coin", 16, false, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1}},
        {"a negative net pays out nothing", -500, true, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CashDenominations(c.amount, c.use2k), c.counts) << c.what;
    }
}

// The texts of the row whose name is at y, left to right.
QStringList RowAt(const RecordingSurface& surface, double y) {
    QStringList row;
    for (const auto& t : surface.Texts()) {
        // Texts match on their first character's y within 1e-3 mm and are gathered in the
        // surface's recorded order.
        if (!t.Chars.empty() && qAbs(t.Chars.front().Mm.y() - y) < 1e-3) {
            row << t.Joined();
        }
    }
    return row;
}

TEST_F(CashTable, RowShowsCountsAndNetWithOtherPaymentsAndTheUnusedNoteAsADash) {
    const int slot = Add({.name = QStringLiteral("現金太郎"), .cash = true});
    // Net is 40,000 less the 2,240 deduction plus the 1,000 other payment, 38,760, split as in the
    // first denomination case; the 2,000 column prints " - ".
    state.SikyuTable[slot].Amount[18] = 40000;
    state.KoujoTable[slot].Amount[15] = 2240;
    state.SikyuTable[slot].Amount[21] = 1000; // an "other" payment counts
    EXPECT_EQ(CashNetPay(state, slot), 38760);
    Draw(Counted(pkCashTable), 1);
    EXPECT_EQ(RowAt(surface, 29.7), (QStringList{QStringLiteral("現金太郎"), "  3", "  1", " - ", "  3",
                                                 "  1", "  2", "  1", "  1", "  0", "  0", "    38,760"}));
    EXPECT_NE(surface.FindText(QStringLiteral("[令和8年 4月分給与]")), nullptr);
}

TEST_F(CashTable, FiftyOnePeopleTakeTwoPagesAndTheTotalsCoverAllOnTheLast) {
    // Page 1 ends at 社員50, so a page holds 50 rows. 社員51 nets 15,000 - 20,000 = -5,000 with no
    // notes or coins, and the total at 279.7 mm counts 50 × 15,000 = 750,000 with 50 ten-thousand
    // and 50 five-thousand notes.
    AddMany(51, {.cash = true});
    for (int slot = 1; slot <= 51; ++slot) {
        state.SikyuTable[slot].Amount[18] = 15000;
    }
    // A negative net is listed but left out of the grand total.
    state.KoujoTable[51].Amount[15] = 20000;
    const TInjiState inji = Counted(pkCashTable);
    ASSERT_EQ(inji.PageCount, 2);

    Draw(inji, 1);
    EXPECT_EQ(surface.FindText(QStringLiteral("合　計")), nullptr);
    EXPECT_NE(surface.FindText(QStringLiteral("社員50")), nullptr);
    EXPECT_EQ(surface.FindText(QStringLiteral("社員51")), nullptr);

    Draw(inji, 2);
    EXPECT_EQ(RowAt(surface, 29.7), (QStringList{QStringLiteral("社員51"), "  0", "  0", " - ", "  0", "  0",
                                                 "  0", "  0", "  0", "  0", "  0", "    -5,000"}));
    EXPECT_EQ(RowAt(surface, 279.7), (QStringList{QStringLiteral("合　計"), " 50", " 50", " - ", "  0", "  0",
                                                  "  0", "  0", "  0", "  0", "  0", "   750,000"}));
}

// The page number and the last heading end inside the frame's right side at 191.8 mm (its thick pen
// reaches 0.17 mm in), read back as the cells of their last characters.
TEST_F(CashTable, PageNumberAndHeadingsEndInsideTheFrame) {
    TInjiState inji = Counted(pkCashTable);
    // Page counts 1 and 12 give one- and two-digit page numbers, both starting at 175 mm.
    for (const int pages : {1, 12}) {
        inji.PageCount = pages;
        Draw(inji, pages);
        for (const QString& text :
             {QStringLiteral("Page %1 / %1").arg(pages), QStringLiteral(" 支給額合計")}) {
            const auto* t = surface.FindText(text);
            ASSERT_NE(t, nullptr) << text.toStdString();
            // Character cell width is 3/7 of the height when the font has an explicit width, else
            // half of it; the CP932 byte count makes a full-width character two cells wide.
            const double size = t->Font.PixelHeight / double(model.DotsPerMm.Y);
            const double cell = t->Font.PixelWidth > 0 ? size * 3 / 7 : size / 2;
            const double bytes = Cp932String::FromUnicode(t->Chars.back().Char).Size();
            EXPECT_LT(t->Chars.back().Mm.x() + bytes * cell, 191.8 - 0.17) << text.toStdString();
        }
        EXPECT_NEAR(surface.FindText(QStringLiteral("Page %1 / %1").arg(pages))->Chars.front().Mm.x(), 175,
                    1e-3);
    }
}

TEST_F(CashTable, OverflowingTotalIsAnError) {
    for (int i = 0; i < 2; ++i) {
        const int slot = Add({.name = QStringLiteral("多額"), .cash = true});
        // Two nets of 2,000,000,000 sum to 4,000,000,000, above int32_t's 2,147,483,647, so
        // drawing the page throws OverflowError.
        state.SikyuTable[slot].Amount[18] = 2'000'000'000;
    }
    const TInjiState inji = Counted(pkCashTable);
    EXPECT_THROW(Draw(inji, 1), OverflowError);
}

} // namespace

} // namespace payroll
