/*
 * Provides a program-wide current time that tests can fix, and converts between Gregorian dates
 * and Japanese era years using a table of era start dates.
 */
#include "platform/Clock.h"

#include <array>
#include <optional>

namespace {

std::optional<QDateTime>& Fixed() {
    // A function-local static holds the fixed time; while it is set, Now() returns it until
    // Reset().
    static std::optional<QDateTime> fixed;
    return fixed;
}

struct Era {
    const char16_t* name;
    int year, month, day;
};

constexpr std::array<Era, 5> kEras{{
    {u"明治", 1868, 1, 25},
    {u"大正", 1912, 7, 30},
    {u"昭和", 1926, 12, 25},
    {u"平成", 1989, 1, 8},
    {u"令和", 2019, 5, 1},
}};

} // namespace

namespace Clock {

QDateTime Now() {
    return Fixed() ? *Fixed() : QDateTime::currentDateTime();
}
QDate Today() {
    return Now().date();
}
void SetFixed(const QDateTime& now) {
    Fixed() = now;
}
void Reset() {
    Fixed().reset();
}

} // namespace Clock

EraYear EraOf(const QDate& date) {
    // Searched from the newest era, so the first start date not after the date wins: 2019-05-01
    // gives 令和 1 and 2019-04-30 gives 平成 31.
    for (auto it = kEras.rbegin(); it != kEras.rend(); ++it) {
        if (date >= QDate(it->year, it->month, it->day)) {
            return {QString::fromUtf16(it->name), date.year() - it->year + 1};
        }
    }
    // A date before the first era's start still gets the first era, with a year of 0 or less.
    return {QString::fromUtf16(kEras.front().name), date.year() - kEras.front().year + 1};
}

int CalendarYearOf(const QString& eraName, int eraYear) {
    for (const Era& era : kEras) {
        if (eraName == QString::fromUtf16(era.name)) {
            // Year y of an era is its start year + y - 1, so 令和 6 is 2019 + 6 - 1 = 2024.
            return era.year + eraYear - 1;
        }
    }
    return 0;
}
