#pragma once

#include "platform/Clock.h"

#include <QString>
#include <optional>

// The era and era year that a payroll year file's name (folder ignored) stands for: an era of the era
// table, the year in one or two digits and "年給与･賞与.dat". Any other name gives nothing.
std::optional<EraYear> ParseYearFileName(const QString& path);
