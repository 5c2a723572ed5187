/*
 * Collects employees' years out of the year file. The header gives each period's saved flag. Each
 * period is then loaded in turn into one buffer and searched for the wanted creation stamps, and
 * the records found are copied into the matching years. Several stamps share one load of each
 * period.
 */
#include "payroll/print/LedgerYear.h"

#include "formats/YearFileHeaders.h"

#include <QHash>
#include <memory>

namespace payroll {

TLedgerYear ReadLedgerYear(const QString& yearFile, const Cp932String& stamp) {
    return ReadLedgerYears(yearFile, {stamp}).front();
}

std::vector<TLedgerYear> ReadLedgerYears(const QString& yearFile, const std::vector<Cp932String>& stamps) {
    std::vector<TLedgerYear> years(stamps.size());
    // An empty stamp finds no one; of two slots with one stamp, the first.
    QHash<QByteArray, std::vector<std::size_t>> wanted;
    // Stamps map to the indices that asked for them, so a stamp given twice fills both years.
    for (std::size_t i = 0; i < stamps.size(); ++i) {
        if (!stamps[i].Empty()) {
            wanted[QByteArray::fromStdString(stamps[i].Bytes())].push_back(i);
        }
    }
    const TPayrollYearHeader header = ReadYearHeader(yearFile);
    auto block = std::make_unique<TPeriodImages>();
    for (int p = 1; p <= kPeriodCount; ++p) {
        const auto at = static_cast<std::size_t>(p - 1);
        for (TLedgerYear& year : years) {
            // The flag is set for every year whether or not the employee is found; an absent
            // employee keeps zero records.
            year[at].Saved = header.Saved(p) != 0;
        }
        LoadPeriod(yearFile, p, *block);
        // A fresh copy each period, because an employee must be found anew in each one; erasing
        // found stamps ends the scan early once none are left.
        auto left = wanted;
        for (int slot = 1; slot <= kMaxMembers && !left.isEmpty(); ++slot) {
            const auto found =
                left.find(QByteArray::fromStdString(block->MemberTable[slot].Stamp.Text().Bytes()));
            if (found == left.end()) {
                continue;
            }
            for (std::size_t i : *found) {
                TLedgerPeriod& period = years[i][at];
                period.Kintai = block->KintaiTable[slot];
                period.Sikyu = block->SikyuTable[slot];
                period.Koujo = block->KoujoTable[slot];
            }
            left.erase(found);
        }
    }
    return years;
}

QString LedgerPeriodTitle(int period, const QString& tokuSyoyo) {
    static const std::array<QString, kPeriodCount - 1> titles = {
        QStringLiteral("１月給与"), QStringLiteral("２月給与"), QStringLiteral("３月給与"),
        QStringLiteral("４月給与"), QStringLiteral("５月給与"), QStringLiteral("６月給与"),
        QStringLiteral("７月給与"), QStringLiteral("８月給与"), QStringLiteral("９月給与"),
        QStringLiteral("10月給与"), QStringLiteral("11月給与"), QStringLiteral("12月給与"),
        QStringLiteral("夏期賞与"), QStringLiteral("冬期賞与"),
    };
    // Period must lie in 1..kPeriodCount: the last period takes the user's name, and the others
    // index the fourteen fixed titles.
    return period == kPeriodCount ? tokuSyoyo : titles[static_cast<std::size_t>(period - 1)];
}

} // namespace payroll
