/*
 * Names the bonus periods 13 to 15: summer, winter and the user-named special bonus. Also returns
 * the options as their user item names.
 */
#include "payroll/settings/OptionRecord.h"

namespace payroll {

std::optional<QString> BonusPeriodName(const TOptionRecord& options, int32_t period) {
    switch (period) {
    case 13:
        return QStringLiteral("夏期賞与");
    case 14:
        return QStringLiteral("冬期賞与");
    case 15:
        return options.TokuSyoyo;
    default:
        return std::nullopt;
    }
}

TUserItemNames UserItemNamesOf(const TOptionRecord& options) {
    return options;
}

} // namespace payroll
