#pragma once

#include <QString>
#include <QStringList>

namespace withholding {

// The date fields of the entry windows: an era list (0 none, 1 明治, 2 大正, 3 昭和, 4 平成, 5 令和 where
// the list has it), a year in that era, a month and a day, each typed as up to two digits. Leaving a
// part empties it silently when it cannot be right, and may send the focus to the part missing before it.

constexpr int kEraNone = 0;
constexpr int kEraReiwa = 5;

// The era lists: the birth dates and the residence date of the earlier layout end with 平成, as their
// forms do; the residence dates of the Heisei-28 window hold 令和 as well.
extern const QStringList kBirthEras;
extern const QStringList kResidenceEras;

int DaysInMonth(int year, int month);

// The last year of an era in the lists (平成 keeps 99, as values above 31 were stored before 令和).
int EraLastYear(int era);

// The calendar year of year y of an era of the lists; y itself for no era.
int EraToYear(int era, int y);

struct TDateTexts {
    QString Y, M, D;
};

enum class DatePart { Year, Month, Day };
enum class DateFocus { Stay, Era, Year, Month };

// "%2d" of a part's number, or empty for 0 (or no number).
QString FormatDatePart(const QString& text);

// Leaving a part of a date with an era list (birth and residence dates).
DateFocus LeaveEraDatePart(TDateTexts& date, int era, DatePart part);

// Leaving a part of the joining or leaving date, whose year is a year of the era of the open year: the
// calendar year is firstYear - 1 + the year typed.
DateFocus LeaveJoinDatePart(TDateTexts& date, int firstYear, DatePart part);

} // namespace withholding
