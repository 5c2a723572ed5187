#include "payroll/workbook/HoursField.h"

#include "payroll/calc/InputHelpers.h"

namespace payroll {

void MakeHoursField(TNumEdit& edit, std::function<int()> timeStyle) {
    edit.SetAcceptColon(true);
    edit.SetFormatter([timeStyle = std::move(timeStyle)](const QString& normalized) {
        return FormatHours(ParseHoursMinutes(normalized), timeStyle());
    });
}

} // namespace payroll
