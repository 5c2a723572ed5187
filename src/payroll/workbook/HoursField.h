#pragma once

#include "platform/NumEdit.h"

#include <functional>

namespace payroll {

// An hours field of the payroll program: ":" is accepted and the value (hours and minutes or decimal)
// is shown again by FormatHours in the time style that timeStyle returns when the field is left.
void MakeHoursField(TNumEdit& edit, std::function<int()> timeStyle);

} // namespace payroll
