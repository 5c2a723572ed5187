/*
 * Validates a date typed as an era, a year, a month and a day when the user leaves one of its
 * parts. Each leave first rewrites the part's text through FormatDatePart and then checks it
 * against the parts before it. A year needs an era, a month needs a year, and a day needs a month;
 * when one is missing, the part just left is cleared and a DateFocus names the part to go back to.
 * Month and day ranges are checked against a calendar year, obtained through EraToYear for era
 * dates or from the open year's first year for joining dates.
 */
#include "withholding/yearend/DateRules.h"

#include "platform/Convert.h"
#include "platform/NumberFormat.h"
#include "platform/NumericText.h"

namespace withholding {

const QStringList kBirthEras = {QString(), QStringLiteral("明治"), QStringLiteral("大正"),
                                QStringLiteral("昭和"), QStringLiteral("平成")};
// Built as the birth list plus one entry, so indices 0 to 4 mean the same era in both lists.
const QStringList kResidenceEras = kBirthEras + QStringList{QStringLiteral("令和")};

namespace {

// Text that is not a number counts as 0, the same as an empty part.
int Number(const QString& text) {
    try {
        return ParseInteger(text);
    } catch (const ConvertError&) {
        return 0;
    }
}

bool IsLeapYear(int y) {
    // Gregorian rule: 2000 is a leap year, 1900 is not.
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month and day rules, the same for every date: the year's calendar year given.
DateFocus LeaveMonthOrDay(TDateTexts& date, int calendarYear, DatePart part) {
    const int y = Number(date.Y), m = Number(date.M), d = Number(date.D);
    // Month and day are checked only when leaving that part with a nonzero value; an empty part is
    // never cleared here.
    if (part == DatePart::Month && m > 0) {
        if (y == 0) {
            date.M.clear();
            return DateFocus::Year;
        }
        if (m > 12) {
            date.M.clear();
        }
    }
    if (part == DatePart::Day && d > 0) {
        if (m == 0) {
            date.D.clear();
            return DateFocus::Month;
        }
        // For example, 平成4 gives the calendar year 1992, so a day of 29 in month 2 is kept; 平成5
        // gives 1993, so the same day is cleared.
        if (d > DaysInMonth(calendarYear, m)) {
            date.D.clear();
        }
    }
    return DateFocus::Stay;
}

QString& PartText(TDateTexts& date, DatePart part) {
    return part == DatePart::Year ? date.Y : part == DatePart::Month ? date.M : date.D;
}

} // namespace

int DaysInMonth(int year, int month) {
    switch (month) {
    case 2:
        return IsLeapYear(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

int EraLastYear(int era) {
    switch (era) {
    case 1:
        return 45;
    case 2:
        return 15;
    case 3:
        return 64;
    default:
        return 99;
    }
}

int EraToYear(int era, int y) {
    static constexpr int kBefore[] = {0, 1867, 1911, 1925, 1988, 2018};
    // Era 4, year 28 gives 1988 + 28 = 2016; era 5, year 1 gives 2019. Any era outside 0 to 5
    // returns y unchanged.
    return era >= 0 && era <= kEraReiwa ? y + kBefore[era] : y;
}

QString FormatDatePart(const QString& text) {
    const int n = Number(text);
    return n == 0 ? QString() : Format(QStringLiteral("%2d"), {n});
}

DateFocus LeaveEraDatePart(TDateTexts& date, int era, DatePart part) {
    QString& text = PartText(date, part);
    text = FormatDatePart(text);
    if (part == DatePart::Year) {
        const int y = Number(date.Y);
        // A year typed with no era chosen is cleared, and the focus goes back to the era list.
        if (y > 0 && era == kEraNone) {
            date.Y.clear();
            return DateFocus::Era;
        }
        // For example, 大正 with year 16 is cleared because EraLastYear gives 15. With no era, y is
        // 0 at this point, and nothing is cleared.
        if (y > EraLastYear(era)) {
            date.Y.clear();
        }
        return DateFocus::Stay;
    }
    return LeaveMonthOrDay(date, EraToYear(era, Number(date.Y)), part);
}

DateFocus LeaveJoinDatePart(TDateTexts& date, int firstYear, DatePart part) {
    QString& text = PartText(date, part);
    text = FormatDatePart(text);
    if (part == DatePart::Year) {
        return DateFocus::Stay;
    }
    // For example, with firstYear 2019 and year 3 typed, the month and day are checked against
    // 2021.
    return LeaveMonthOrDay(date, firstYear - 1 + Number(date.Y), part);
}

} // namespace withholding
