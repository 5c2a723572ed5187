/*
 * Makes a numeric edit an hours field: colons are accepted, and when the field is left the text is
 * parsed as hours and minutes and shown in the time style that timeStyle gives at that moment.
 */
#include "payroll/workbook/HoursField.h"

#include "payroll/calc/InputHelpers.h"
#include "platform/Messages.h"

namespace payroll {

void MakeHoursField(TNumEdit& edit, std::function<int()> timeStyle) {
    edit.SetAcceptColon(true);
    edit.SetFormatter([timeStyle = std::move(timeStyle)](const QString& normalized) {
        return FormatHours(ParseHoursMinutes(normalized, ScreenReporter()), timeStyle());
    });
}

} // namespace payroll
