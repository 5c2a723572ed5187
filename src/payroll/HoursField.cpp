/*
 * Makes a numeric edit accept h:mm hours and reformat them in the style timeStyle gives at each
 * reformat.
 */
#include "payroll/HoursField.h"

#include "payroll/InputHelpers.h"

void MakeHoursField(TNumEdit& edit, std::function<int()> timeStyle) {
    edit.SetAcceptColon(true);
    edit.SetFormatter([timeStyle = std::move(timeStyle)](const QString& normalized) {
        return FormatHours(ParseHoursMinutes(normalized), timeStyle());
    });
}
