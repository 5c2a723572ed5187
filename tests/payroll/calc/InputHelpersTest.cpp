/*
 * Checks the input helpers for hours, decimals, time item names and pay dates. It covers
 * FormatHours in both styles, and ParseHoursMinutes with the message or exception it gives on bad
 * text. It also covers how ParseDecimal and ScanDecimal differ at a colon, IsTimeItemName, and
 * PayDateParts, which turns era, period and pay day into padded text parts.
 */
#include "payroll/calc/InputHelpers.h"
#include "formats/YearFile.h"
#include "platform/DecimalScan.h"
#include "support/RecordingReporter.h"

#include <gtest/gtest.h>

namespace payroll {

TEST(FormatHours, ShowsHoursAndMinutesSixWide) {
    struct Case {
        double hours;
        const char* expected;
    } const cases[] = {
        {1.5, "  1:30"},
        {-0.25, " -0:15"},
        {-1.5, " -1:30"},
        {0.0, "  0:00"},
        {123.75, "123:45"},
        {1.0083, "  1:00"}, // 0.498 minutes
        {0.125, "  0:08"},
        {0.375, "  0:22"}, // 7.5 and 22.5 minutes: halves to even
        {1.9999, "  2:00"},
        {-1.9999, " -2:00"},
        {-0.9999, " -1:00"},
        {0.99999, "  1:00"}, // carry, not 1:60
        {7.0 + 59.0 / 60, "  7:59"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatHours(c.hours, kTimeStyleMinutes).toStdString(), c.expected) << c.hours;
    }
    // The decimal style keeps two places in the same width, so 1.9999 rounds to 2.00.
    EXPECT_EQ(FormatHours(1.75, kTimeStyleDecimal), QStringLiteral("  1.75"));
    EXPECT_EQ(FormatHours(-0.25, kTimeStyleDecimal), QStringLiteral(" -0.25"));
    EXPECT_EQ(FormatHours(1.9999, kTimeStyleDecimal), QStringLiteral("  2.00"));
}

// Minutes may be fractional, and hours may stand alone with or without a colon. Surrounding spaces
// are ignored, and empty text reads as 0.
TEST(ParseHoursMinutes, ReadsHoursAndMinutesOrDecimals) {
    struct Case {
        const char16_t* text;
        double expected;
    } const cases[] = {
        {u"1:30", 1.5}, {u"-1:30", -1.5}, {u"2:", 2.0},       {u" 01:45 ", 1.75},       {u"-0:15", -0.25},
        {u"1.5", 1.5},  {u"", 0.0},       {u"0:20", 1.0 / 3}, {u"1:0.5", 1 + 0.5 / 60},
    };
    TRecordingReporter reporter;
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(ParseHoursMinutes(QString::fromUtf16(c.text), reporter), c.expected)
            << QString::fromUtf16(c.text).toStdString();
    }
    // The payroll program's ParseDecimal reads the same form; the plain scan stops at the colon.
    EXPECT_DOUBLE_EQ(ParseDecimal(QStringLiteral("1:30"), reporter), 1.5);
    EXPECT_DOUBLE_EQ(ScanDecimal(QStringLiteral("1:30"), reporter), 1.0);
    // Only the leading number is taken, so 12abc3 reads as 12.
    EXPECT_DOUBLE_EQ(ParseDecimal(QStringLiteral("12abc3"), reporter), 12.0);
}

TEST(ParseHoursMinutes, ReportsASecondColonAndRefusesMissingHours) {
    TRecordingReporter reporter;
    reporter.QueueAnswer(mrOk);
    // A second colon is reported as 入力エラー and read as 0. A missing or fractional hour part throws
    // ConvertError instead.
    EXPECT_EQ(ParseHoursMinutes(QStringLiteral("1:2:3"), reporter), 0.0);
    EXPECT_EQ(reporter.ShownTexts(), QStringList{QStringLiteral("入力エラー")});
    // Only text that skipped the normaliser can have nothing before the colon.
    EXPECT_THROW(ParseHoursMinutes(QStringLiteral(":30"), reporter), ConvertError);
    EXPECT_THROW(ParseHoursMinutes(QStringLiteral("1.5:30"), reporter), ConvertError);
}

// Names containing 時間 or 残業 count as hours. Counts, days and the empty name do not.
TEST(IsTimeItemName, HoursAreItemsNamedWithTimeOrOvertime) {
    for (const char16_t* name :
         {u"実働時間", u"普通残業時間", u"休日普通残業", u"遅刻早退時間", u"所定労働時間"}) {
        EXPECT_TRUE(IsTimeItemName(QString::fromUtf16(name))) << QString::fromUtf16(name).toStdString();
    }
    for (const char16_t* name : {u"出勤日数", u"遅刻早退回数", u"有休残日数", u""}) {
        EXPECT_FALSE(IsTimeItemName(QString::fromUtf16(name))) << QString::fromUtf16(name).toStdString();
    }
    // Names are also recognised in their Shift-JIS form.
    EXPECT_TRUE(IsTimeItemName(Sjis(QStringLiteral("深夜残業時間"))));
}

// A pay day of 31 becomes the month's last day. Leap years follow the era's own start, with 令和 n
// as 2018 + n and 平成 n as 1988 + n, so February of 令和6 and of 平成28 has 29 days. Each part is two
// characters wide, with a single digit padded by a space.
TEST(PayDateParts, PayDayThirtyOneIsTheLastDayOfTheMonth) {
    struct Case {
        const char16_t* era;
        int eraYear;
        int month;
        int payDay;
        const char* year;
        const char* monthText;
        const char* day;
    } const cases[] = {
        {u"令和", 8, 1, 25, " 8", " 1", "25"},  {u"令和", 8, 12, 5, " 8", "12", " 5"},
        {u"令和", 8, 1, 31, " 8", " 1", "31"},  {u"令和", 8, 4, 31, " 8", " 4", "30"},
        {u"令和", 8, 11, 31, " 8", "11", "30"}, {u"令和", 8, 2, 31, " 8", " 2", "28"}, // 2026
        {u"令和", 6, 2, 31, " 6", " 2", "29"},  // 2024, a leap year whatever era year + 1988 says
        {u"令和", 10, 2, 31, "10", " 2", "29"}, // 2028
        {u"平成", 28, 2, 31, "28", " 2", "29"}, // 2016
        {u"平成", 27, 2, 31, "27", " 2", "28"},
    };
    for (const Case& c : cases) {
        TSessionInfo session;
        session.EraName = QString::fromUtf16(c.era);
        session.EraYear = c.eraYear;
        session.Period = c.month;
        TPeriodHeader header{};
        header.PayDay = c.payDay;
        const TPayDateParts parts = PayDateParts(session, header);
        EXPECT_EQ(parts.Year.toStdString(), c.year);
        EXPECT_EQ(parts.Month.toStdString(), c.monthText);
        EXPECT_EQ(parts.Day.toStdString(), c.day) << c.eraYear << "/" << c.month;
    }
}

} // namespace payroll
