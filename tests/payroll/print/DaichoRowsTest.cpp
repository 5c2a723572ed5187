/*
 * Checks the ledger's row list. DaichoRows builds the ordered rows from the option record and two
 * flag sets: additions put attendance rows in front, and removals take out any of 15 removable
 * rows. RowAmount reads a row's value from one payment record and one deduction record, and
 * TDaichoSums adds records up for the totals. Settings texts go through DecodeDaichoFlags and
 * EncodeDaichoFlags, CountLedgerRows gives per-group counts that must match the rows built, and
 * AddFlagsWithin trims the additions to fit a page's room. IndexedRecords sets every amount to
 * 1000 or 2000 plus its slot, so each expected value shows which slot a row reads.
 */
#include "payroll/print/DaichoRows.h"

#include "platform/CheckedMath.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace payroll {

namespace {

// Keeps the rows' order, so one comparison checks both which rows are drawn and where they are
// drawn.
QStringList Labels(const std::vector<TDaichoRow>& rows) {
    QStringList labels;
    for (const TDaichoRow& row : rows) {
        labels << row.Label;
    }
    return labels;
}

// Payments and deductions whose every amount names its own index: 1000 + k and 2000 + k.
struct IndexedRecords {
    TSikyuRecord s{};
    TKoujoRecord k{};
    // Fills all 22 payment slots and all 20 deduction slots. A row reading payment slot 15 then
    // gives 1015, and one reading deduction slot 4 gives 2004.
    IndexedRecords() {
        for (int i = 0; i < 22; ++i) {
            s.Amount[i] = 1000 + i;
        }
        for (int i = 0; i < 20; ++i) {
            k.Amount[i] = 2000 + i;
        }
    }
};

TEST(DaichoRowsTest, FreshSettingsGiveTheFortyRowsInOrderWithTheirValues) {
    const TOptionRecord options;
    // No additions and no removals: the 40 built-in rows, with no attendance row in front of them.
    const std::vector<TDaichoRow> rows = DaichoRows(options, TDaichoFlags{}, TDaichoFlags{});
    ASSERT_EQ(rows.size(), 40u);
    EXPECT_EQ(Labels(rows),
              (QStringList{"基本給",       "役職手当",     "家族手当",     "固定手当１",   "固定手当２",
                           "固定手当３",   "普通残業手当", "深夜残業手当", "休日普通残業", "休日深夜残業",
                           "非課税通勤費", "課税通勤費",   "欠勤控除",     "遅刻早退控除", "変動手当１",
                           "変動手当２",   "変動手当３",   "課税支給合計", "支給項目合計", "健康保険料",
                           "介護保険料",   "厚生年金保険", "厚生年金基金", "雇用保険料",   "社会保険料計",
                           "社保控除後計", "所得税",       "住民税",       "固定控除１",   "固定控除２",
                           "固定控除３",   "変動控除１",   "変動控除２",   "変動控除３",   "控除項目合計",
                           "社保算定合計", "その他１",     "その他２",     "その他３",     "差引支給額"}));

    // The value of a row is fixed by its place in the built-in tables, not by the order of the records.
    const IndexedRecords r;
    std::vector<int32_t> values;
    for (const TDaichoRow& row : rows) {
        values.push_back(RowAmount(row, r.s, r.k));
    }
    // Net pay is the payment total (slot 18) minus the deduction total (slot 15) plus the three
    // other rows (slots 17 to 19): 1018 − 2015 + 2017 + 2018 + 2019 = 5057.
    const int32_t net = 1018 - 2015 + 2017 + 2018 + 2019;
    // The slots do not follow the row order. 欠勤控除 and 遅刻早退控除 read payment slots 15 and 16, ahead
    // of 変動手当１ to ３ at slots 12 to 14. 介護保険料 reads deduction slot 4, before 厚生年金保険 at slot 1.
    EXPECT_EQ(values, (std::vector<int32_t>{1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009,
                                            1010, 1011, 1015, 1016, 1012, 1013, 1014, 1017, 1018, 2000,
                                            2004, 2001, 2002, 2003, 2005, 2006, 2007, 2008, 2009, 2010,
                                            2011, 2012, 2013, 2014, 2015, 2016, 2017, 2018, 2019, net}));
}

TEST(DaichoRowsTest, TheTotalsAreBoldTwoAreFramedAndLinesCloseTheGroups) {
    TDaichoFlags add{};
    add[1] = true; // 出勤日数
    TDaichoFlags del{};
    // Position 0 of the removals takes out 固定手当１, a payment row, so the styling is checked after
    // the rows below it have moved up.
    del[0] = true;
    const std::vector<TDaichoRow> rows = DaichoRows(TOptionRecord{}, add, del);
    QStringList bold, framed, lineBelow;
    for (const TDaichoRow& row : rows) {
        if (row.Bold) {
            bold << row.Label;
        }
        if (row.Framed) {
            framed << row.Label;
        }
        if (row.LineBelow) {
            lineBelow << row.Label;
        }
    }
    EXPECT_EQ(bold, (QStringList{"支給項目合計", "控除項目合計", "社保算定合計", "差引支給額"}));
    EXPECT_EQ(framed, (QStringList{"支給項目合計", "控除項目合計"}));
    // A line closes the attendance group (here only 出勤日数), the deduction side at 社保算定合計, and the
    // others group at その他３.
    EXPECT_EQ(lineBelow, (QStringList{"出勤日数", "社保算定合計", "その他３"}));

    TDaichoFlags noOthers{};
    // Positions 12 to 14 remove the three other rows. With no attendance rows either, only one
    // closing line is left.
    noOthers[12] = noOthers[13] = noOthers[14] = true;
    const std::vector<TDaichoRow> without = DaichoRows(TOptionRecord{}, TDaichoFlags{}, noOthers);
    EXPECT_EQ(std::count_if(without.begin(), without.end(), [](const TDaichoRow& r) { return r.LineBelow; }),
              1);
}

TEST(DaichoRowsTest, SettingsTextsGiveTheRowCounts) {
    struct Case {
        const char* what;
        QString add;
        QString del;
        TLedgerRowCounts counts;
        QString firstLabel;
    };
    // Additions count at positions 0 to 13 only. Removals at 0–5, 6–11 and 12–14 come off payments
    // (18), deductions (15) and others (3). All is 40 plus the attendance rows minus the removals,
    // e.g. 40 + 14 − 15 = 39 in the third case.
    const Case cases[] = {
        {"fresh", "", "", {0, 18, 15, 3, 40}, "基本給"},
        {"fourteen each", "111111111111110", "111111111111110", {14, 12, 9, 1, 40}, "所定労働日数"},
        {"fourteen and fifteen", "111111111111110", "111111111111111", {14, 12, 9, 0, 39}, "所定労働日数"},
        {"one character", "1", "1", {1, 17, 15, 3, 40}, "所定労働日数"},
        {"position 15 adds nothing", "000000000000001", "100000000000000", {0, 17, 15, 3, 39}, "基本給"},
        {"other characters are off", "x1 Y", "01", {1, 17, 15, 3, 40}, "出勤日数"},
        {"removals by group", "", "000000111111000", {0, 18, 9, 3, 34}, "基本給"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only a '1' turns a position on. Any other character leaves it off, as does any position
        // past the end of a short text, as the case "x1 Y" shows.
        const TDaichoFlags add = DecodeDaichoFlags(c.add);
        const TDaichoFlags del = DecodeDaichoFlags(c.del);
        const TLedgerRowCounts n = CountLedgerRows(add, del);
        EXPECT_EQ(n.Attendance, c.counts.Attendance);
        EXPECT_EQ(n.Payments, c.counts.Payments);
        EXPECT_EQ(n.Deductions, c.counts.Deductions);
        EXPECT_EQ(n.Others, c.counts.Others);
        EXPECT_EQ(n.All, c.counts.All);
        const std::vector<TDaichoRow> rows = DaichoRows(TOptionRecord{}, add, del);
        // The counts must agree with the rows actually built. The first label shows which
        // addition, if any, leads the list.
        EXPECT_EQ(static_cast<int>(rows.size()), n.All);
        EXPECT_EQ(rows.front().Label, c.firstLabel);
    }
}

TEST(DaichoRowsTest, FlagsAreWrittenAsFifteenCharacters) {
    TDaichoFlags flags{};
    flags[0] = flags[14] = true;
    // The text is always fifteen characters, '1' for on and '0' for off, even when nothing is set.
    EXPECT_EQ(EncodeDaichoFlags(flags), QStringLiteral("100000000000001"));
    EXPECT_EQ(EncodeDaichoFlags(TDaichoFlags{}), QStringLiteral("000000000000000"));
}

TEST(DaichoRowsTest, AdditionsBeyondTheRemovalsStayWhileThePageHasRoom) {
    // A hand-edited file: five additions (positions 2, 3, 5, 7, 8).
    const TDaichoFlags add = DecodeDaichoFlags("011010110000000");
    struct Case {
        const char* what;
        const char* del;
        int maxRows;
        const char* kept;
    };
    // With r removals and a additions kept, the ledger has 40 + a − r rows. Additions up to the
    // number of removals always stay; more stay, from the lowest position up, only while that
    // total fits maxRows. Two removals and room for 42 rows keep four additions: positions 2, 3, 5
    // and 7.
    const Case cases[] = {
        {"two removals, room for 40 rows: the first two", "000000000000011", 40, "011000000000000"},
        {"two removals, room for 42 rows: the first four", "000000000000011", 42, "011010100000000"},
        {"two removals, room for more: all five", "000000000000011", 60, "011010110000000"},
        {"within the removals even a page with less room keeps them all", "11111", 30, "011010110000000"},
        {"no removal, room for 41 rows: the first one", "", 41, "010000000000000"},
    };
    for (const Case& c : cases) {
        const TDaichoFlags del = DecodeDaichoFlags(QString::fromLatin1(c.del));
        const TDaichoFlags kept = AddFlagsWithin(add, del, c.maxRows);
        EXPECT_EQ(EncodeDaichoFlags(kept), QString::fromLatin1(c.kept)) << c.what;
        // The bound is never below 40, because additions that only replace removed rows keep the
        // ledger at 40 rows even on a page with less room.
        EXPECT_LE(CountLedgerRows(kept, del).All, std::max(c.maxRows, 40)) << c.what;
    }
}

TEST(DaichoRowsTest, RemovedRowsChangeNoTotalAndTheNetPayAddsEveryOtherAmount) {
    const IndexedRecords r;
    const TDaichoFlags del = DecodeDaichoFlags("100000000000111"); // 固定手当１ and the three others
    const std::vector<TDaichoRow> rows = DaichoRows(TOptionRecord{}, TDaichoFlags{}, del);
    EXPECT_FALSE(Labels(rows).contains(QStringLiteral("固定手当１")));
    EXPECT_FALSE(Labels(rows).contains(QStringLiteral("その他２")));
    const auto deductionTotal = std::find_if(
        rows.begin(), rows.end(), [](const TDaichoRow& row) { return row.Label == "控除項目合計"; });
    ASSERT_NE(deductionTotal, rows.end());
    EXPECT_EQ(RowAmount(*deductionTotal, r.s, r.k), 2015); // as stored, not summed from the rows shown
    EXPECT_EQ(RowAmount(rows[17], r.s, r.k), 1018);        // 支給項目合計 with 固定手当１ removed
    // The net pay still adds the three removed other rows: 5057, the same as when every row is
    // shown.
    EXPECT_EQ(RowAmount(rows.back(), r.s, r.k), 1018 - 2015 + 2017 + 2018 + 2019);
}

TEST(DaichoRowsTest, UserItemsShowTheUsersNamesAndHolidayOvertimeAppearsTwice) {
    // A user-set name for the second fixed deduction replaces its built-in label.
    TOptionRecord options;
    options.FixKoujo2 = QStringLiteral("社宅費");
    TDaichoFlags add{};
    add[10] = true; // 休日普通残業 (hours)
    add[2] = true;  // 有休日数 (days)
    TDaichoFlags del{};
    // The two removals make room for the two additions, so the ledger stays at 40 rows.
    del[0] = del[1] = true;
    const std::vector<TDaichoRow> rows = DaichoRows(options, add, del);
    EXPECT_TRUE(Labels(rows).contains(QStringLiteral("社宅費")));
    EXPECT_FALSE(Labels(rows).contains(QStringLiteral("固定控除２")));
    // The row appears once as an attendance row (hours) and once as the payment row.
    EXPECT_EQ(Labels(rows).count(QStringLiteral("休日普通残業")), 2);

    TKintaiRecord kintai{};
    kintai.Value[2] = 1.5;
    kintai.Value[10] = 2.25;
    // rows[0] is 有休日数, because attendance rows follow their positions and 2 comes before 10. Days
    // print with two decimals, right-aligned in six characters.
    EXPECT_EQ(AttendanceText(rows[0], kintai, 1), QStringLiteral("  1.50"));
    // With the third argument 1, hours print as hours and minutes, so 2.25 h becomes 2:15. With 0
    // they print as a decimal, like days.
    EXPECT_EQ(AttendanceText(rows[1], kintai, 1), QStringLiteral("  2:15"));
    EXPECT_EQ(AttendanceText(rows[1], kintai, 0), QStringLiteral("  2.25"));
}

TEST(DaichoRowsTest, SumsAddEveryAmountAndOverflowIsAnError) {
    const IndexedRecords r;
    TDaichoSums sums;
    sums.Add(r.s, r.k);
    // Adding the same records twice doubles every row's sum.
    sums.Add(r.s, r.k);
    const std::vector<TDaichoRow> rows = DaichoRows(TOptionRecord{}, TDaichoFlags{}, TDaichoFlags{});
    // 欠勤控除 reads payment slot 15, so its sum is 2030. The net pay sums to 2 × 5057 = 10114.
    EXPECT_EQ(sums.Of(rows[12]), 2 * 1015); // 欠勤控除
    EXPECT_EQ(sums.Of(rows.back()), 2 * (1018 - 2015 + 2017 + 2018 + 2019));

    TSikyuRecord big{};
    big.Amount[0] = INT32_MAX;
    TDaichoSums overflow;
    // INT32_MAX fits once. The second Add would go past the 32-bit range, and it must throw
    // OverflowError rather than wrap around.
    overflow.Add(big, TKoujoRecord{});
    EXPECT_THROW(overflow.Add(big, TKoujoRecord{}), OverflowError);
}

} // namespace

} // namespace payroll
