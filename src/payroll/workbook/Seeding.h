#pragma once

#include "payroll/Common.h"

#include <QString>

namespace payroll {

// Setting up a period that was never saved: it takes the company information and the employee register
// of an earlier period, and a new month carries its scheduled time and the remaining paid leave into
// the attendance records. Everything works on the period images of the state.

// Where a period never saved takes its company information and register from; an empty FileName means
// nowhere. January: December of the previous year's file, when that file exists. A bonus: the year's
// latest saved month; with none, and a pay month of January (YearHeader.BonusMonth of the period), a
// saved December of the previous year's file. Any other month: the month before it in the open file,
// saved or not.
struct TSeedSource {
    QString FileName;
    int Period = 0;
};
TSeedSource SeedSourceOf(const TPayrollState& state, int period);

// Fills PeriodHeader and MemberTable from the seed source (zero without one) and zeroes the three value
// tables. A month whose source has a company name while a later month of the year is already saved
// drops that copy again (the user picks the month to take instead); the result then says so. Throws
// IoError when the source cannot be read, leaving the images as they were.
bool SeedNewPeriod(TPayrollState& state, int period);

// The reference dialog's OK: the company information and register of the saved month named by a
// reference item are copied in, the value tables zeroed. True when that month has a company name;
// otherwise the register and company information are left zero. Throws IoError when the year file
// cannot be read, leaving the images as they were.
bool CopyReferencedMonth(TPayrollState& state, const QString& refItem);

// A new month (1..12) with its scheduled days and hours in PeriodHeader: every monthly-paid employee has
// worked the scheduled days and hours, and every employee found in the month before starts with the
// paid leave that remained there. Throws IoError when the month before cannot be read.
void CarryIntoNewMonth(TPayrollState& state, int period);

} // namespace payroll
