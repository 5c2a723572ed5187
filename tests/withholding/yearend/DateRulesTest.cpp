/*
 * Checks the calendar rules used in date entry. DaysInMonth follows Gregorian leap years.
 * LeaveEraDatePart runs when the cursor leaves the year, month or day of an era date: it pads or
 * clears that text in place and returns where focus should go next. LeaveJoinDatePart does the
 * same for a date whose year counts from a given start year of the open era. Every case gives the
 * texts before and after the call and the expected focus.
 */
#include "withholding/yearend/DateRules.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace withholding {

namespace {

// 1900 is divisible by 100 but not by 400, so it has no 29 February; 2000 is divisible by 400, so
// it does.
TEST(DateRules, DaysOfTheMonths) {
    EXPECT_EQ(DaysInMonth(1992, 2), 29);
    EXPECT_EQ(DaysInMonth(1993, 2), 28);
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2026, 4), 30);
    EXPECT_EQ(DaysInMonth(2026, 12), 31);
}

// Era numbers follow the cases: 1 明治, 2 大正, 3 昭和, 4 平成. A one-digit year is padded with a leading
// space, as in "5" to " 5". A year past an era's last one is cleared, except that 平成 keeps stored
// years above 31. A part entered before the part it depends on is cleared, and focus moves back to
// that part. A day is checked against the Gregorian year: 平成4 is 1988 + 4 = 1992, a leap year, and
// 令和6 is 2018 + 6 = 2024.
TEST(DateRules, LeavingAPartOfADateWithAnEra) {
    struct Case {
        const char* what;
        int era;
        DatePart part;
        TDateTexts before, after;
        DateFocus focus;
    } cases[] = {
        {"a year is shown in two places", 3, DatePart::Year, {"5", "", ""}, {" 5", "", ""}, DateFocus::Stay},
        {"0 is shown empty", 3, DatePart::Month, {"50", "0", ""}, {"50", "", ""}, DateFocus::Stay},
        {"昭和64 is kept", 3, DatePart::Year, {"64", "", ""}, {"64", "", ""}, DateFocus::Stay},
        {"昭和65 is emptied", 3, DatePart::Year, {"65", "", ""}, {"", "", ""}, DateFocus::Stay},
        {"明治46 is emptied", 1, DatePart::Year, {"46", "", ""}, {"", "", ""}, DateFocus::Stay},
        {"大正15 is kept", 2, DatePart::Year, {"15", "", ""}, {"15", "", ""}, DateFocus::Stay},
        {"平成 keeps stored years above 31",
         4,
         DatePart::Year,
         {"40", "", ""},
         {"40", "", ""},
         DateFocus::Stay},
        {"令和 years", kEraReiwa, DatePart::Year, {"8", "", ""}, {" 8", "", ""}, DateFocus::Stay},
        {"a year without an era goes to the era",
         kEraNone,
         DatePart::Year,
         {"8", "", ""},
         {"", "", ""},
         DateFocus::Era},
        {"a month without a year goes to the year",
         4,
         DatePart::Month,
         {"", "3", ""},
         {"", "", ""},
         DateFocus::Year},
        {"month 13 is emptied", 4, DatePart::Month, {"5", "13", ""}, {"5", "", ""}, DateFocus::Stay},
        {"a day without a month goes to the month",
         4,
         DatePart::Day,
         {"5", "", "3"},
         {"5", "", ""},
         DateFocus::Month},
        {"平成4 (1992) has a 29 February",
         4,
         DatePart::Day,
         {"4", "2", "29"},
         {"4", "2", "29"},
         DateFocus::Stay},
        {"平成5 (1993) has none", 4, DatePart::Day, {"5", "2", "29"}, {"5", "2", ""}, DateFocus::Stay},
        {"令和6 (2024) has one",
         kEraReiwa,
         DatePart::Day,
         {"6", "2", "29"},
         {"6", "2", "29"},
         DateFocus::Stay},
        {"令和7 (2025) has none",
         kEraReiwa,
         DatePart::Day,
         {"7", "2", "29"},
         {"7", "2", ""},
         DateFocus::Stay},
        {"31 April is emptied", 3, DatePart::Day, {"50", "4", "31"}, {"50", "4", ""}, DateFocus::Stay},
    };
    // Each case works on its own copy of the texts and checks the focus and all three parts, so a
    // rule that also changes another part fails too.
    for (const Case& c : cases) {
        TDateTexts date = c.before;
        EXPECT_EQ(LeaveEraDatePart(date, c.era, c.part), c.focus) << c.what;
        EXPECT_EQ(date.Y, c.after.Y) << c.what;
        EXPECT_EQ(date.M, c.after.M) << c.what;
        EXPECT_EQ(date.D, c.after.D) << c.what;
    }
}

TEST(DateRules, TheJoiningDateIsAYearOfTheOpenEra) {
    // 令和 starts in 2019: year 6 is 2024, a leap year; 平成 starts in 1989: year 6 is 1994.
    TDateTexts reiwa{" 6", " 2", "29"};
    // 2019 + 6 - 1 = 2024 is a leap year, so 29 February stays and focus does not move.
    EXPECT_EQ(LeaveJoinDatePart(reiwa, 2019, DatePart::Day), DateFocus::Stay);
    EXPECT_EQ(reiwa.D, QStringLiteral("29"));
    TDateTexts heisei{" 6", " 2", "29"};
    // 1989 + 6 - 1 = 1994 is not a leap year, so the day is cleared; the returned focus is not
    // checked here.
    LeaveJoinDatePart(heisei, 1989, DatePart::Day);
    EXPECT_EQ(heisei.D, QString());
    TDateTexts noYear{"", "4", ""};
    // A month with no year is cleared and sends focus to the year, the same rule as for era dates.
    EXPECT_EQ(LeaveJoinDatePart(noYear, 2019, DatePart::Month), DateFocus::Year);
    EXPECT_EQ(noYear.M, QString());
}

} // namespace

} // namespace withholding
