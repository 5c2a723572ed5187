/*
 * Checks the report state behind the dialog without showing it. ReportFixture's Counted builds a
 * TInjiState from the member table for a print kind, a grouping and a selection. PrnInfoText turns
 * that state into the dialog's page and person summary, and PageArguments gives the slots drawn on
 * a given page. Draw renders one page onto the recording surface. The paper texts and today's
 * print date come from free functions of the state.
 */
#include "ReportFixture.h"

namespace payroll {

namespace {

using InjiModel = ReportFixture;

TEST_F(InjiModel, RegisterListCountsEmployeesInServiceOrOnLeave) {
    // Status 0 and status 1 count, status 2 does not: 20 + 3 = 23 people on 3 pages, with the 4 of
    // status 2 left out.
    AddMany(20, {});
    AddMany(3, {.status = 1});
    AddMany(4, {.status = 2});
    const TInjiState inji = Counted(pkMemberList);
    EXPECT_EQ(inji.PersonCount, 23);
    EXPECT_EQ(inji.PageCount, 3);
    EXPECT_EQ(PrnInfoText(state, inji), QStringLiteral("  3枚 [23名]"));
}

TEST_F(InjiModel, CountingStopsAtTheFirstFreeSlot) {
    // With employees in the first three slots, slot 4 is free, so the filled slot 5 is never
    // reached.
    AddMany(3, {});
    state.MemberTable[5].Stamp.Assign(QStringLiteral("250101_000005"));
    EXPECT_EQ(Counted(pkMemberList).PersonCount, 3);
}

TEST_F(InjiModel, CashTableCountsEmployeesInServicePaidInCash) {
    // An empty register still gives one page.
    EXPECT_EQ(PrnInfoText(state, Counted(pkCashTable)), QStringLiteral("  1枚 [0名]"));
    AddMany(2, {});
    AddMany(50, {.cash = true});
    AddMany(1, {.status = 1, .cash = true});
    // A cash-paid employee after a hole in the register still counts: all 80 slots are looked at.
    state.MemberTable[60].Stamp.Assign(QStringLiteral("250101_000060"));
    state.MemberTable[60].Genkin = 1;
    // Counted are the 50 cash-paid employees in service and slot 60. Left out are the 2 not paid
    // in cash and the cash-paid one on leave: 51 people on 2 pages.
    const TInjiState inji = Counted(pkCashTable);
    EXPECT_EQ(PrnInfoText(state, inji), QStringLiteral("  2枚 [51名]"));
}

TEST_F(InjiModel, PayslipAndLedgerPagesFollowTheSelection) {
    AddMany(6, {});
    const std::vector<int> five{2, 4, 1, 6, 3};
    state.OptionRecord.FormType = 0;
    // Form type 0 prints one person per page, so five people take five pages.
    EXPECT_EQ(PrnInfoText(state, Counted(pkPayslip, TGrouping::None, five)), QStringLiteral(" 5枚 [5名]"));
    for (int formType : {1, 2}) {
        state.OptionRecord.FormType = formType;
        const TInjiState inji = Counted(pkPayslip, TGrouping::None, five);
        // Form types 1 and 2 put two people on a page, in selection order. Five people need 3
        // pages, and page 1 holds slots 2 and 4.
        EXPECT_EQ(PrnInfoText(state, inji), QStringLiteral(" 3枚 [5名]"));
        EXPECT_EQ(PageArguments(state, inji, 1), std::make_pair(2, 4));
        // Page 3 gets the fifth person, slot 3, and 0 for the empty lower half.
        EXPECT_EQ(PageArguments(state, inji, 3), std::make_pair(3, 0)) << "the lower half stays empty";
    }
    const TInjiState ledger = Counted(pkLedger, TGrouping::None, five);
    // The ledger shows only a page count and puts one selected person on each page, so page 2 is
    // slot 4.
    EXPECT_EQ(PrnInfoText(state, ledger), QStringLiteral(" 5枚"));
    EXPECT_EQ(PageArguments(state, ledger, 2), std::make_pair(4, 0));
}

TEST_F(InjiModel, MonthlyListWithoutGroupingKeepsAColumnForTheTotal) {
    struct Case {
        int active;
        int pages;
    };
    // A page holds 10 columns, one of them for the total. Nine active employees fit on one page,
    // ten need two, and none still gives a page for the total. The two on leave never take a
    // column.
    for (const Case c : {Case{0, 1}, Case{9, 1}, Case{10, 2}}) {
        state.MemberTable.Clear();
        AddMany(c.active, {});
        AddMany(2, {.status = 1});
        EXPECT_EQ(Counted(pkMonthlyList).PageCount, c.pages) << c.active << " active";
    }
    state.SessionInfo.Period = 14;
    // Period 14 names the winter bonus in the summary.
    EXPECT_EQ(PrnInfoText(state, Counted(pkMonthlyList)), QStringLiteral("  2枚 [10名、冬季賞与]"));
}

TEST_F(InjiModel, MonthlyListByCategoryHasAPageSetPerGroupWithActiveEmployees) {
    Add({.name = "a", .kubun = 4});  // パート
    Add({.name = "b", .kubun = -1}); // typed 嘱託
    // Category −1 takes its name from the employee's own text.
    state.MemberTable[2].KubunText.Assign(QStringLiteral("嘱託"));
    Add({.name = "c", .kubun = 0});              // the blank category
    Add({.name = "d", .status = 2, .kubun = 1}); // 役員, retired: a group without a page
    AddMany(10, {.kubun = 2});                   // 一般社員: two pages
    const TInjiState inji = Counted(pkMonthlyList, TGrouping::Category);
    // The list holds the five listed categories, then the blank one, then the typed 嘱託.
    ASSERT_EQ(inji.GroupNames.size(), 7u);
    EXPECT_EQ(inji.GroupNames[5], Cp932String()) << "the blank category after the five listed";
    EXPECT_EQ(inji.GroupNames[6], Sjis(QStringLiteral("嘱託")));
    EXPECT_EQ(inji.PersonCount, 13);
    // 13 people are counted; the retired one is not. 一般社員 takes 2 pages (nine employees, then the
    // total alone), and パート, the blank category and 嘱託 take one page each. 役員 has nobody active
    // and gets no page: 5 pages in all.
    ASSERT_EQ(inji.PageCount, 5);
    const auto group = [&](int p) { return inji.PageGroups[std::size_t(p - 1)].GroupName.ToUnicode(); };
    EXPECT_EQ(group(1), QStringLiteral("一般社員"));
    // Slots 1 to 4 hold a to d, so the first 一般社員 is in slot 5.
    EXPECT_EQ(inji.PageGroups[0].FirstStamp, state.MemberTable[5].Stamp.Text());
    EXPECT_FALSE(inji.PageGroups[0].LastPage);
    EXPECT_EQ(group(2), QStringLiteral("一般社員"));
    EXPECT_TRUE(inji.PageGroups[1].FirstStamp.Empty()) << "a page with only the total column";
    EXPECT_TRUE(inji.PageGroups[1].LastPage);
    EXPECT_EQ(group(3), QStringLiteral("パート"));
    EXPECT_EQ(group(4), QString());
    EXPECT_EQ(group(5), QStringLiteral("嘱託"));
}

TEST_F(InjiModel, MonthlyListByDepartmentInOrderOfFirstOccurrenceAndNobodyGivesNoPage) {
    Add({.name = "a", .busyo = "営業"});
    Add({.name = "b", .busyo = "総務"});
    Add({.name = "c", .busyo = "営業"});
    TInjiState inji = Counted(pkMonthlyList, TGrouping::Department);
    ASSERT_EQ(inji.PageCount, 2);
    // Departments follow their first slot, not their name or their size.
    EXPECT_EQ(inji.PageGroups[0].GroupName, Sjis(QStringLiteral("営業")));
    EXPECT_EQ(inji.PageGroups[1].GroupName, Sjis(QStringLiteral("総務")));

    for (int slot = 1; slot <= 3; ++slot) {
        // With Syugyo set to 1 in all three slots, no department keeps a page.
        state.MemberTable[slot].Syugyo = 1;
    }
    inji = Counted(pkMonthlyList, TGrouping::Department);
    EXPECT_EQ(inji.PageCount, 0) << "a report without pages, which cannot be printed";
}

TEST_F(InjiModel, EveryPageStartsWithoutTheShiftsOfThePreviousOne) {
    AddMany(1, {});
    const TInjiState inji = Counted(pkMemberList);
    // Shifts left on the model must not move the next page.
    model.PrintOrigin = {0, 148};
    model.ExtraShiftV = -7; // left behind by a page that failed half way
    Draw(inji, 1);
    const auto* title = surface.FindText(QStringLiteral("社 員 名 簿 一 覧 表"));
    ASSERT_NE(title, nullptr);
    // The title lands where it would from a zero origin.
    EXPECT_EQ(title->Chars.front().Device, QPoint(1000, 200));
    EXPECT_EQ(state.OptionRecord.PrAdjustV, 0) << "the options are never touched";
}

TEST_F(InjiModel, PaperFollowsTheReport) {
    EXPECT_EQ(PaperText(state, pkMemberList), QStringLiteral(" Ａ４用紙・横  [297mm×210mm]"));
    // 2 means landscape and 1 portrait, the same numbers stored as Orientation in the ini file.
    EXPECT_EQ(PaperOrientation(pkMemberList), 2);
    EXPECT_EQ(PaperText(state, pkCashTable), QStringLiteral(" Ａ４用紙・縦  [210mm×297mm]"));
    EXPECT_EQ(PaperOrientation(pkCashTable), 1);
    state.OptionRecord.FormType = 2;
    // Form type 2 prints payslips on a named form, whose name replaces the A4 text.
    EXPECT_EQ(PaperText(state, pkPayslip), QStringLiteral(" HISAGO GB1150   [210mm×297mm]"));
}

TEST_F(InjiModel, PrintDateOfToday) {
    TInjiState inji;
    // The expected texts depend on the date the test runs under. The era year and the month are
    // padded to two characters with a space.
    SetTodayPrintDate(inji);
    EXPECT_EQ(inji.PrintDateEra, QStringLiteral("令和 8"));
    EXPECT_EQ(inji.PrintDateMonth, QStringLiteral(" 4"));
    EXPECT_EQ(inji.PrintDateDay, QStringLiteral("14"));
    EXPECT_EQ(TodayHeadingText(), QStringLiteral("令和 8年 4月 14日"));
}

} // namespace

} // namespace payroll
