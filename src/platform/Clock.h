#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// "Now" for the whole program; tests fix it.
namespace Clock {

QDateTime Now();
QDate Today();
void SetFixed(const QDateTime& now);
void Reset();

} // namespace Clock

// The Japanese calendar's eras, from a fixed table.
struct EraYear {
    QString EraName; // two characters, e.g. "令和"
    int Year = 0;    // 1 for the era's first (partial) calendar year
};

EraYear EraOf(const QDate& date);
// The calendar year that is year y of the named era; 0 for an unknown era name.
int CalendarYearOf(const QString& eraName, int eraYear);
