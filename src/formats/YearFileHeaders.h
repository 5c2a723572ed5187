#pragma once

#include "formats/YearFile.h"

#include <QString>
#include <cstdint>

// Reads of parts of a year file that need less than a whole period block: the period selection shows
// the saved flags and the scheduled time of every month without loading any of them. Each read opens
// the file, reads and closes it; a missing file or a short read throws IoError with the text for the
// user.

TPayrollYearHeader ReadYearHeader(const QString& path);

// The company information and scheduled time of one period (1..15).
TPeriodHeader ReadPeriodHeader(const QString& path, int32_t period);
