#pragma once

#include "formats/MemberRecord.h"
#include "payroll/Common.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace payroll {

// Values of the same employee in other periods, read from the year files on disk. An employee is
// recognised by his creation stamp, which stays the same across periods and years. The period images in
// memory are never touched. Read errors of an existing file throw IoError.

using TMemberStamp = decltype(TMemberRecord::Stamp);

// Whether two stamps are the same: the same length and the same characters.
bool SameStamp(const TMemberStamp& a, const TMemberStamp& b);

// Where the value of a month lies: month >= 1 is that period of the open year file, month <= 0 is
// December of the previous year's file.
struct TPeriodSource {
    QString YearFile;
    int32_t Period = 0;
};
TPeriodSource PeriodSourceOfMonth(const TPayrollState& state, int32_t month);

inline constexpr double kNoPaidLeaveBalance = -999;

// Health insurance counts at most kHealthBonusCap of an employee's bonuses in a fiscal year (April to
// March).
inline constexpr int32_t kHealthBonusCap = 5730000;

// The look-ups of one calculation. Each period block it needs is read whole once, on first use, and kept
// for every employee the calculation asks about; a missing year file is remembered as missing.
class TOtherPeriods {
public:
    explicit TOtherPeriods(const TPayrollState& state);
    ~TOtherPeriods();
    TOtherPeriods(const TOtherPeriods&) = delete;
    TOtherPeriods& operator=(const TOtherPeriods&) = delete;

    // The 社保控除後計 of the employee in that month; 0 when the file does not exist or holds no such
    // employee. Whether the period was ever saved does not matter: a block never saved is all zero.
    int32_t PreviousMonthIncome(int32_t month, const TMemberStamp& stamp);

    // The 有休残日数 of the employee in that month; kNoPaidLeaveBalance for an empty stamp, a missing
    // file or no such employee.
    double PreviousPaidLeaveBalance(int32_t month, const TMemberStamp& stamp);

    // The part of the standard amount of the open bonus period's bonus for the slot that still counts for
    // the health and nursing-care premiums: the cap less the bonuses paid earlier in the same fiscal
    // year, as saved in the open year's file and, for a bonus of January to March, in the previous year's
    // file. Of two bonuses paid on the same day, only the one of the lower period counts as the earlier.
    int32_t CapHealthBonusBase(int slot, int32_t standard);

private:
    // The block of the period; nullptr when the file does not exist.
    const QByteArray* Block(const QString& yearFile, int32_t period);
    const TPayrollYearHeader* PreviousYearHeader();
    static int FindSlot(const QByteArray& block, const TMemberStamp& stamp);
    // Adds the taxable total of the employee in period p of a year file; nothing when no slot carries the
    // stamp. Throws OverflowError when the sum no longer fits.
    void AddBonus(const QString& yearFile, int32_t period, const TMemberStamp& stamp, int32_t& sum);

    const TPayrollState& state_;
    std::map<std::pair<QString, int32_t>, std::optional<QByteArray>> blocks_;
    std::optional<std::optional<TPayrollYearHeader>> previousHeader_; // outer: read yet; inner: file exists
};

// One look-up of the paid-leave balance, for callers outside a calculation.
double PreviousPaidLeaveBalance(const TPayrollState& state, int32_t month, const TMemberStamp& stamp);

} // namespace payroll
