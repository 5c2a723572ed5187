/*
 * Tests the year-file listing helpers over a data folder prepared by SelectionFixture. They cover
 * listing an era's year files as items, converting between items, file names, era years and
 * reference-month texts, gathering every saved month of an era, and choosing the reference item to
 * preselect. Files are made with CreateYearFile and SaveTestPeriod under state->DataFolder. Error
 * dialogs are captured by MessageHook, whose answer must be queued before the call that shows one.
 */
#include "payroll/files/YearList.h"

#include "SelectionFixture.h"
#include "platform/Messages.h"
#include "support/QStringPrinter.h"

#include <QFile>

namespace payroll {

namespace {

class YearListTest : public SelectionFixture {};

TEST_F(YearListTest, ListsEveryEraYearOfTheCurrentEraFromTheFirst) {
    // The expected order 1, 8, 10, 99 is numeric; a plain text sort would put 10 before 8.
    for (int year : {1, 10, 99}) {
        CreateYearFile(YearFile(year));
    }
    // A file of another era, which must not appear in the 令和 list.
    CreateYearFile(YearFile(30, QStringLiteral("平成")));

    const TYearList list = ListYearFiles(state->DataFolder, QStringLiteral("令和"), YearFile(8));
    EXPECT_EQ(list.Items, (QStringList{QStringLiteral("令和1年"), QStringLiteral("令和8年"),
                                       QStringLiteral("令和10年"), QStringLiteral("令和99年")}));
    // Selected is the index of the current file's item, 令和8年 at 1; a current file for year 5,
    // absent from the list, gives -1.
    EXPECT_EQ(list.Selected, 1);
    EXPECT_EQ(ListYearFiles(state->DataFolder, QStringLiteral("令和"), YearFile(5)).Selected, -1);
}

TEST_F(YearListTest, ItemsReadBackToTheirFileAndYear) {
    struct Case {
        int year;
        QString item;
    } const cases[] = {{8, QStringLiteral("令和8年")}, {10, QStringLiteral("令和10年")}};
    for (const Case& c : cases) {
        const QString file = YearFile(c.year);
        EXPECT_EQ(YearItemOfFileName(file), c.item);
        // Each conversion must round-trip, and EraYearOfItem reads the year from a file name, an
        // item or a reference text alike.
        EXPECT_EQ(YearFileOfItem(state->DataFolder, c.item), file);
        EXPECT_EQ(EraYearOfItem(file), c.year);
        EXPECT_EQ(EraYearOfItem(c.item), c.year);

        const QString ref = RefItemText(c.item, 4);
        // A one-digit month is padded with a space, as in " 4月", and ParseRefItem must read it as
        // well as "12月".
        EXPECT_EQ(ref, c.item + QStringLiteral(" 4月支給給与"));
        const TRefItem parsed = ParseRefItem(ref);
        EXPECT_EQ(parsed.YearItem, c.item);
        EXPECT_EQ(parsed.Month, 4);
        EXPECT_EQ(EraYearOfItem(ref), c.year);
        EXPECT_EQ(ParseRefItem(RefItemText(c.item, 12)).Month, 12);
    }
}

TEST_F(YearListTest, SavedMonthsOfEveryYearFileInOrder) {
    SaveTestPeriod(YearFile(7), 12, QStringLiteral("甲"));
    SaveTestPeriod(YearFile(8), 3, QStringLiteral("甲"));
    SaveTestPeriod(YearFile(8), 1, QStringLiteral("甲"));
    SaveTestPeriod(YearFile(8), 13, QStringLiteral("甲")); // bonuses are never a reference
    SaveTestPeriod(YearFile(30, QStringLiteral("平成")), 5, QStringLiteral("甲"));

    // Ordered by era year, then month; the 平成 file and bonus period 13 are left out.
    EXPECT_EQ(ListSavedMonths(state->DataFolder, QStringLiteral("令和")),
              (QStringList{QStringLiteral("令和7年12月支給給与"), QStringLiteral("令和8年 1月支給給与"),
                           QStringLiteral("令和8年 3月支給給与")}));
}

TEST_F(YearListTest, UnreadableYearFileIsReportedAndLeftOut) {
    SaveTestPeriod(YearFile(8), 2, QStringLiteral("甲"));
    // Five bytes cannot hold a saved period, so reading year 9 fails.
    QFile broken(YearFile(9));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("short");
    broken.close();

    // The queued answer closes the error dialog, and the listing goes on without year 9.
    MessageHook::QueueAnswer(mrOk);
    EXPECT_EQ(ListSavedMonths(state->DataFolder, QStringLiteral("令和")),
              QStringList{QStringLiteral("令和8年 2月支給給与")});
    ASSERT_EQ(MessageHook::Shown().size(), 1u);
    EXPECT_EQ(MessageHook::Shown()[0].kind, MsgKind::Error);
    EXPECT_TRUE(MessageHook::Shown()[0].text.contains(YearFile(9)));
}

TEST_F(YearListTest, PreselectionPrefersTheOpenYearsFirstLaterMonth) {
    // Indexes 0 to 4; the year-8 items are 1, 2 and 3.
    const QStringList items = {QStringLiteral("令和7年12月支給給与"), QStringLiteral("令和8年 2月支給給与"),
                               QStringLiteral("令和8年 5月支給給与"), QStringLiteral("令和8年 7月支給給与"),
                               QStringLiteral("令和10年 1月支給給与")};
    struct Case {
        int eraYear;
        int period;
        int selected;
    } const cases[] = {
        {8, 3, 2},  // the first saved month after March
        {8, 1, 1},  // February
        {8, 9, 3},  // none after September: the last one of the year
        {8, 14, 3}, // a bonus: the year's last month
        {9, 4, 0},  // nothing of the open year: the first item
        {10, 4, 4}, // a two-digit year is matched as a whole
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PreselectedRefItem(items, QStringLiteral("令和"), c.eraYear, c.period), c.selected)
            << c.eraYear << " " << c.period;
    }
    // An empty list has nothing to preselect.
    EXPECT_EQ(PreselectedRefItem({}, QStringLiteral("令和"), 8, 3), -1);
}

} // namespace

} // namespace payroll
