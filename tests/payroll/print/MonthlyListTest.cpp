/*
 * Checks the monthly pay list, which shows the loaded period's values for ten employees a page in
 * columns 25.5 mm wide and puts the total in the first free column of a group's last page. The
 * fixture methods here add paid employees whose 基本給 is 1000 × slot, and they find names and the
 * total heading at fixed positions on the page drawn last. The tests cover page counts and where
 * the total falls, department groups with a total for each group, value formats and the title for
 * each period, and how many added rows fit above the printer's bottom margin. They also check who
 * is left out, and that long names and group names stay within their room.
 */
#include "DaichoFixture.h"

#include "payroll/print/MonthlyList.h"
#include "platform/NumericText.h"
#include "print/PrinterSettings.h"

#include <QPrinter>

namespace payroll {

namespace {

constexpr double kNameY = 19.5; // 29.5 on the page

// Value x of column c: 40 for column 1 and 40 + 25.5 × 9 = 269.5 for column 10. Names start 4.5 mm
// to the left of this.
double ValueX(int column) {
    return 40 + 25.5 * (column - 1);
}
double NameX(int column) {
    return 35.5 + 25.5 * (column - 1);
}

class MonthlyListTest : public DaichoFixture {
protected:
    // Employees whose 基本給 is 1000 × their slot.
    void AddPaid(int count, const Member& like) {
        for (int i = 0; i < count; ++i) {
            Member m = like;
            // Names run like.name followed by 1, 2 and so on, for example 社員1 to 社員3.
            m.name = QStringLiteral("%1%2").arg(like.name).arg(i + 1);
            const int slot = Add(m);
            // The amount uses the slot that Add returned, so a total can be checked as 1000 × the
            // sum of the slots.
            state.SikyuTable[slot].Amount[0] = 1000 * slot;
        }
    }
    // The column of the total on the page drawn last, or 0.
    int TotalColumn() const {
        // The total's heading sits at a value position on the names' line, so only ValueX is
        // scanned and the first match wins.
        for (int c = 1; c <= 10; ++c) {
            if (const auto* t = TextAt(ValueX(c), kNameY);
                t != nullptr && t->Joined() == QStringLiteral("　合　計")) {
                return c;
            }
        }
        return 0;
    }
    int NamesOnPage() const {
        int names = 0;
        // The total's heading is at a value position, not a name position, so it is not counted
        // here.
        for (int c = 1; c <= 10; ++c) {
            names += TextAt(NameX(c), kNameY) != nullptr ? 1 : 0;
        }
        return names;
    }
};

TEST_F(MonthlyListTest, TenEmployeesAPageAndTheTotalInTheFirstFreeColumnOfTheLastPage) {
    struct Case {
        int employees;
        int pages;
        int page;
        int names;
        int totalColumn;
    };
    // 9 employees fit on one page, with the total in column 10. 10 employees fill page 1, so the
    // total alone opens page 2. 25 employees leave 5 on page 3 and the total in column 6. With no
    // employees, the total is in column 1.
    for (const Case& c : {Case{9, 1, 1, 9, 10},
                          {10, 2, 1, 10, 0},
                          {10, 2, 2, 0, 1},
                          {25, 3, 2, 10, 0},
                          {25, 3, 3, 5, 6},
                          {0, 1, 1, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.employees << " employees, page " << c.page);
        // The state is reset and SetUp runs again, so each case starts with no employees.
        state = TPayrollState{};
        SetUp();
        AddPaid(c.employees, {.name = QStringLiteral("社員")});
        const TInjiState inji = Counted(pkMonthlyList);
        ASSERT_EQ(inji.PageCount, c.pages);
        Draw(inji, c.page);
        EXPECT_EQ(NamesOnPage(), c.names);
        EXPECT_EQ(TotalColumn(), c.totalColumn);
        EXPECT_NE(TextAt(260, 15), nullptr);
        EXPECT_EQ(TextAt(260, 15)->Joined(), QStringLiteral("Page %1 / %2").arg(c.page).arg(c.pages));
        if (c.totalColumn != 0) {
            // The total sums everybody in service, not only the page.
            const int n = c.employees;
            // Slots 1 to n hold 1000 to 1000n. For example, 9 employees give 1000 × 45 = 45,000,
            // drawn ten characters wide.
            EXPECT_EQ(Cell(ValueX(c.totalColumn), 0), FormatAmount(10, 1000.0 * n * (n + 1) / 2));
        }
    }
}

TEST_F(MonthlyListTest, GroupsByDepartmentHaveTheirOwnPagesAndTotals) {
    AddPaid(3, {.name = QStringLiteral("総務"), .busyo = QStringLiteral("総務")});
    AddPaid(1, {.name = QStringLiteral("退職"), .status = 2, .busyo = QStringLiteral("総務")});
    AddPaid(12, {.name = QStringLiteral("営業"), .busyo = QStringLiteral("営業")});
    AddPaid(1, {.name = QStringLiteral("無所属")});
    const TInjiState inji = Counted(pkMonthlyList, TGrouping::Department);
    // 総務 takes one page, the twelve in 営業 take two, and the ungrouped employee gets a page of his
    // own: four pages. PersonCount is 3 + 12 + 1 = 16, leaving out the retired employee.
    EXPECT_EQ(inji.PageCount, 4);
    EXPECT_EQ(inji.PersonCount, 16);

    struct Expected {
        const char16_t* bracket;
        int names;
        int totalColumn;
        const char16_t* firstName;
    };
    const Expected pages[] = {{u"[総務]", 3, 4, u"総務1"},
                              {u"[営業]", 10, 0, u"営業1"},
                              {u"[営業]", 2, 3, u"営業11"},
                              {nullptr, 1, 2, u"無所属1"}};
    for (int p = 1; p <= 4; ++p) {
        SCOPED_TRACE(p);
        const Expected& e = pages[p - 1];
        Draw(inji, p);
        // The group's bracketed name is at 187, 14.5 mm; the ungrouped page has none.
        const auto* bracket = TextAt(187, 14.5);
        EXPECT_EQ(bracket != nullptr ? bracket->Joined() : QString(),
                  e.bracket != nullptr ? QString::fromUtf16(e.bracket) : QString());
        EXPECT_EQ(NamesOnPage(), e.names);
        EXPECT_EQ(TotalColumn(), e.totalColumn);
        EXPECT_EQ(TextAt(NameX(1), kNameY)->Joined(), QString::fromUtf16(e.firstName));
    }
    // 総務's total: slots 1..3, not the retired slot 4.
    Draw(inji, 1);
    // 1000 + 2000 + 3000 = 6,000 in column 4, straight after the three names.
    EXPECT_EQ(Cell(ValueX(4), 0), FormatAmount(10, 6000));
}

TEST_F(MonthlyListTest, ColumnsShowTheLoadedPeriodsValues) {
    const int slot = Add({.name = QStringLiteral("山田太郎")});
    state.KintaiTable[slot].Value[7] = 160.5; // 実働時間
    state.SikyuTable[slot].Amount[15] = -5000;
    state.SikyuTable[slot].Amount[18] = 245000;
    state.KoujoTable[slot].Amount[15] = 45000;
    state.KoujoTable[slot].Amount[18] = 3000;
    state.SessionInfo.Period = 14; // a bonus period shows its attendance values too
    TInjiState inji = Counted(pkMonthlyList);
    inji.DaichoAddFlags[7] = true;
    inji.DaichoDelFlags[0] = true;
    Draw(inji, 1);
    // 160.5 hours show as 160:30, the half hour written as 30 minutes.
    EXPECT_EQ(Cell(ValueX(1), 0), QStringLiteral("160:30"));
    EXPECT_EQ(Cell(ValueX(1), RowOf(inji, "欠勤控除")), QStringLiteral("   -5,000"));
    const int net = RowOf(inji, "差引支給額");
    EXPECT_EQ(Cell(ValueX(1), net), QStringLiteral("  203,000"));
    EXPECT_TRUE(TextAt(ValueX(1), RowY(net))->Font.Bold);
    // Column 2 holds the total: it has no attendance value, and its net pay is one character
    // wider.
    EXPECT_EQ(Cell(ValueX(2), 0), QStringLiteral("<none>"));
    EXPECT_EQ(Cell(ValueX(2), net), QStringLiteral("   203,000"));
    EXPECT_NE(TextAt(100, 13), nullptr);
    EXPECT_EQ(TextAt(100, 13)->Joined(), QStringLiteral("令和8年  冬 季 賞 与 一 覧"));
    // The frame ends at 290 mm.
    EXPECT_EQ(Rects().front().To.x(), 2900);
}

// Only a hand-edited settings file holds more additions than removals. The page keeps each addition
// whose row still lies on the sheet above the printer's bottom margin, and drops the rest.
TEST_F(MonthlyListTest, AdditionsBeyondTheRemovalsStayWhileTheSheetHasRoom) {
    AddPaid(3, {.name = QStringLiteral("社員")});
    QPrinter pdf(QPrinter::HighResolution);
    UsePrinter(pdf, QString()); // the PDF file printer: no margins
    SetPaper(pdf, 9, 2);
    struct Case {
        const char* what;
        const char* add;
        float printableBottom; // 0: the PDF file printer's
        double prAdjustV;
        int rows;
        const char* lastAdded;
    };
    // The rows are 40 plus the additions kept. "111" keeps two of three. "1111" moved up 5 mm
    // keeps three. A printable area ending at 197.3 mm keeps none.
    const Case cases[] = {
        {"one addition on the PDF file printer", "1", 0, 0, 41, "所定労働日数"},
        {"three additions: the third would run off the sheet", "111", 0, 0, 42, "出勤日数"},
        {"moved up 5 mm by the user, there is room for the third", "1111", 0, -5, 43, "有休日数"},
        {"a printer whose printable area ends 12.7 mm above the edge", "1", 197.3f, 0, 40, nullptr},
    };
    for (const Case& c : cases) {
        TInjiState inji = Counted(pkMonthlyList);
        inji.DaichoAddFlags = DecodeDaichoFlags(QString::fromLatin1(c.add));
        // The model is set up for the PDF printer first. The case's bottom and vertical adjustment
        // are set after that, so they are the values in force when the page is drawn.
        SetUpForPrinter(model, MetricsOf(pdf));
        if (c.printableBottom > 0) {
            model.PrintableBottom = c.printableBottom;
        }
        model.Adjust.PrAdjustV = c.prAdjustV;
        Draw(inji, 1);
        const QStringList labels = Column(13);
        ASSERT_EQ(labels.size(), c.rows) << c.what;
        EXPECT_EQ(labels.front(),
                  c.lastAdded != nullptr ? QStringLiteral("所定労働日数") : QStringLiteral("基本給"))
            << c.what;
        if (c.lastAdded != nullptr) {
            // Kept additions fill rows 0 to rows - 41, so with 42 rows the last one is labels[1].
            EXPECT_EQ(labels[c.rows - 41], QString::fromUtf8(c.lastAdded)) << c.what;
        }
        EXPECT_EQ(labels.back(), QStringLiteral("差引支給額")) << c.what;
        const double frameBottom = Rects().front().To.y() / model.DotsPerMm.Y;
        // The frame ends one row below the last row. For 42 rows that is 19 + 4.4 × 43 = 208.2 mm;
        // moved up 5 mm with 43 rows, it is 14 + 4.4 × 44 = 207.6 mm.
        EXPECT_NEAR(frameBottom, 19 + c.prAdjustV + 4.4 * (c.rows + 1), 0.1) << c.what;
        // The employees' values fill the same rows.
        EXPECT_EQ(Column(ValueX(1)).size(), c.rows) << c.what;
    }
}

TEST_F(MonthlyListTest, TitlesNameThePeriodAndNeverSplitACharacterOfTheThirdBonus) {
    struct Case {
        int period;
        const char16_t* bonusName;
        const char16_t* title;
    };
    // Periods up to 12 name the month, 13 and 14 name the two fixed bonuses, and 15 uses the
    // option's bonus name. At most four full-width characters, or eight letters in pairs, go into
    // the title, spaced apart, so 決算賞与金 loses 金. In A賞与特別, A and 賞 share one slot, so 賞 stays
    // whole and 別 is dropped. Shorter names are padded with spaces.
    const Case cases[] = {
        {4, u"", u"令和8年  4 月 分 給 与 一 覧"},
        {12, u"", u"令和8年  12 月 分 給 与 一 覧"},
        {13, u"", u"令和8年  夏 期 賞 与 一 覧"},
        {14, u"", u"令和8年  冬 季 賞 与 一 覧"},
        {15, u"特別賞与", u"令和8年  特 別 賞 与 一 覧"},
        {15, u"決算賞与金", u"令和8年  決 算 賞 与 一 覧"},
        {15, u"ABCDEFGHIJ", u"令和8年  AB CD EF GH 一 覧"},
        {15, u"3月賞与", u"令和8年  3月 賞 与  一 覧"},
        {15, u"賞与", u"令和8年  賞 与   一 覧"},
        {15, u"A賞与特別", u"令和8年  A賞 与 特  一 覧"},
    };
    for (const Case& c : cases) {
        state.SessionInfo.Period = c.period;
        state.OptionRecord.TokuSyoyo = QString::fromUtf16(c.bonusName);
        EXPECT_EQ(MonthlyListTitle(state), QString::fromUtf16(c.title))
            << c.period << " " << QString::fromUtf16(c.bonusName).toStdString();
    }
}

TEST_F(MonthlyListTest, RetiredAndOnLeaveEmployeesAreLeftOut) {
    AddPaid(4, {.name = QStringLiteral("在職")});
    AddPaid(1, {.name = QStringLiteral("休職"), .status = 1});
    AddPaid(6, {.name = QStringLiteral("後")});
    // Slot 5, on leave, is left out. Column 5 therefore shows 後1 from slot 6.
    EXPECT_EQ(MonthlyListSlots(state), (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9, 10, 11}));
    const TInjiState inji = Counted(pkMonthlyList);
    Draw(inji, 1);
    EXPECT_EQ(NamesOnPage(), 10);
    EXPECT_EQ(TextAt(NameX(5), kNameY)->Joined(), QStringLiteral("後1"));
}

TEST_F(MonthlyListTest, ALongNameStaysInItsColumn) {
    Add({.name = QStringLiteral("長谷川左衛門之助太郎")});
    Add({.name = QStringLiteral("山田")});
    Draw(Counted(pkMonthlyList), 1);
    const auto* longName = TextAt(NameX(1), kNameY);
    ASSERT_NE(longName, nullptr);
    const auto& chars = longName->Chars;
    ASSERT_EQ(chars.size(), 10u);
    // The end is the last character's x plus the advance from the character before it. It must
    // stop 0.5 mm short of the next name at NameX(2) = 61 mm.
    const double end = chars.back().Mm.x() + (chars.back().Mm.x() - chars[8].Mm.x());
    EXPECT_LE(end, NameX(2) - 0.5 + 1e-3);
    // Only the long name is made smaller; pixel height 36 is the normal size 10.
    EXPECT_EQ(TextAt(NameX(2), kNameY)->Font.PixelHeight, 36); // a short name keeps size 10
}

TEST_F(MonthlyListTest, ALongGroupNameEndsBeforeTheDate) {
    Add({.name = QStringLiteral("山田"), .busyo = QStringLiteral("第一営業本部販売推進")});
    Draw(Counted(pkMonthlyList, TGrouping::Department), 1);
    const auto* group = surface.FindText(QStringLiteral("[第一営業本部販売推進]"));
    // The group name is drawn in brackets and must end at or before 219 mm, and the date heading
    // is still drawn.
    ASSERT_NE(group, nullptr);
    const auto& chars = group->Chars;
    const double end = chars.back().Mm.x() + (chars.back().Mm.x() - chars[chars.size() - 2].Mm.x()) / 2;
    EXPECT_LE(end, 219 + 1e-3); // "]" is one byte, half the advance of the letter before it
    ASSERT_NE(surface.FindText(TodayHeadingText()), nullptr);
}

} // namespace

} // namespace payroll
