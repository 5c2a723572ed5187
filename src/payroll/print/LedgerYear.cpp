#include "payroll/print/LedgerYear.h"

#include "formats/YearFileHeaders.h"

#include <memory>

namespace payroll {

TLedgerYear ReadLedgerYear(const QString& yearFile, const Cp932String& stamp) {
    TLedgerYear year;
    const TPayrollYearHeader header = ReadYearHeader(yearFile);
    auto block = std::make_unique<TPeriodImages>();
    for (int p = 1; p <= kPeriodCount; ++p) {
        TLedgerPeriod& period = year[static_cast<std::size_t>(p - 1)];
        period.Saved = header.Saved(p) != 0;
        LoadPeriod(yearFile, p, *block);
        for (int slot = 1; slot <= kMaxMembers && !stamp.Empty(); ++slot) {
            const TMemberRecord& member = block->MemberTable[slot];
            if (member.Stamp.Length == stamp.Size() && member.Stamp.Text() == stamp) {
                period.Kintai = block->KintaiTable[slot];
                period.Sikyu = block->SikyuTable[slot];
                period.Koujo = block->KoujoTable[slot];
                break;
            }
        }
    }
    return year;
}

QString LedgerPeriodTitle(int period, const QString& tokuSyoyo) {
    static const std::array<QString, kPeriodCount - 1> titles = {
        QStringLiteral("１月給与"), QStringLiteral("２月給与"), QStringLiteral("３月給与"),
        QStringLiteral("４月給与"), QStringLiteral("５月給与"), QStringLiteral("６月給与"),
        QStringLiteral("７月給与"), QStringLiteral("８月給与"), QStringLiteral("９月給与"),
        QStringLiteral("10月給与"), QStringLiteral("11月給与"), QStringLiteral("12月給与"),
        QStringLiteral("夏期賞与"), QStringLiteral("冬期賞与"),
    };
    return period == kPeriodCount ? tokuSyoyo : titles[static_cast<std::size_t>(period - 1)];
}

} // namespace payroll
