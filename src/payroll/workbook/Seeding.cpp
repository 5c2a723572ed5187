/*
 * Sets up a period that was never saved by copying company information and the employee register
 * from an earlier period into the state. SeedNewPeriod does this on its own, using the source that
 * SeedSourceOf picks. CopyReferencedMonth uses the month the user chose in the reference dialog.
 * Both load into separate period images and assign them to the state only after loading, so a
 * throwing LoadPeriod leaves the state as it was. CarryIntoNewMonth then writes the scheduled time
 * and the remaining paid leave into the attendance records.
 */
#include "payroll/workbook/Seeding.h"

#include "formats/YearFileHeaders.h"
#include "payroll/calc/ItemLabels.h"
#include "payroll/calc/PeriodLookup.h"
#include "payroll/files/YearList.h"

#include <QFileInfo>
#include <array>
#include <memory>

namespace payroll {

namespace {

// The member Keitai value that CarryIntoNewMonth treats as monthly paid.
constexpr int kMonthlyPaid = 1;

// Built from the data folder and the session's era name and era year.
QString PreviousYearFile(const TPayrollState& state) {
    return PreviousYearFileName(state.DataFolder, state.SessionInfo.EraName, state.SessionInfo.EraYear);
}

// Only the three value tables; callers set PeriodHeader and MemberTable themselves.
void ZeroValueTables(TPayrollState& state) {
    state.KintaiTable.Clear();
    state.SikyuTable.Clear();
    state.KoujoTable.Clear();
}

} // namespace

TSeedSource SeedSourceOf(const TPayrollState& state, int period) {
    if (period == 1) {
        const QString previous = PreviousYearFile(state);
        // With no file for the previous year, January has no seed source.
        return QFileInfo::exists(previous) ? TSeedSource{previous, 12} : TSeedSource{};
    }
    // Periods 13 and above are bonuses. Scanning down from 12 finds the latest saved month; with
    // months 3 and 7 saved, month 7 is used.
    if (period >= 13) {
        for (int month = 12; month >= 1; --month) {
            if (state.YearHeader.Saved(month) != 0) {
                return {state.SessionInfo.YearFileName, month};
            }
        }
        // The previous year is tried only when the bonus's pay month is January.
        if (state.YearHeader.BonusMonth(period) == 1) {
            const QString previous = PreviousYearFile(state);
            if (QFileInfo::exists(previous) && ReadYearHeader(previous).Saved(12) != 0) {
                return {previous, 12};
            }
        }
        return {};
    }
    // For example, period 5 takes month 4 of the open file.
    return {state.SessionInfo.YearFileName, period - 1};
}

bool SeedNewPeriod(TPayrollState& state, int period) {
    const TSeedSource source = SeedSourceOf(state, period);
    // The copy is built apart from the state, so a LoadPeriod that throws changes nothing there.
    auto seed = std::make_unique<TPeriodImages>();
    if (!source.FileName.isEmpty()) {
        LoadPeriod(source.FileName, source.Period, *seed);
    }
    bool newer = false;
    if (!seed->PeriodHeader.CompanyName.Empty() && period <= 12) {
        // The check starts at the period itself. For period 4 with month 6 saved, newer is true.
        for (int later = period; later <= 12; ++later) {
            newer = newer || state.YearHeader.Saved(later) != 0;
        }
    }
    if (newer) {
        // A seed from before saved later months is dropped; true is returned so the caller can let
        // the user choose the month instead.
        seed->PeriodHeader = {};
        seed->MemberTable.Clear();
    }
    state.PeriodHeader = seed->PeriodHeader;
    state.MemberTable = seed->MemberTable;
    ZeroValueTables(state);
    return newer;
}

bool CopyReferencedMonth(TPayrollState& state, const QString& refItem) {
    const TRefItem item = ParseRefItem(refItem);
    auto source = std::make_unique<TPeriodImages>();
    // An item with a month outside 1..12 loads nothing and ends with empty images and false.
    if (item.Month >= 1 && item.Month <= 12) {
        LoadPeriod(YearFileOfItem(state.DataFolder, item.YearItem), item.Month, *source);
    }
    const bool hasCompany = !source->PeriodHeader.CompanyName.Empty();
    if (!hasCompany) {
        // Without a company name the month is no reference: the period starts from nothing.
        source = std::make_unique<TPeriodImages>();
    }
    state.PeriodHeader = source->PeriodHeader;
    state.MemberTable = source->MemberTable;
    ZeroValueTables(state);
    return hasCompany;
}

void CarryIntoNewMonth(TPayrollState& state, int period) {
    // The new month's scheduled values must already be in PeriodHeader.
    const double days = state.PeriodHeader.ScheduledDays;
    const double hours = state.PeriodHeader.ScheduledHours;
    // Look up every balance first: a read failure then leaves the records as they were.
    std::array<double, kMaxMembers> balances{};
    TOtherPeriods previous(state);
    for (int slot = 1; slot <= kMaxMembers; ++slot) {
        // Balances are looked up in the month before, keyed by each slot's Stamp.
        balances[static_cast<std::size_t>(slot - 1)] =
            previous.PreviousPaidLeaveBalance(period - 1, state.MemberTable[slot].Stamp);
    }
    for (int slot = 1; slot <= kMaxMembers; ++slot) {
        const TMemberRecord& member = state.MemberTable[slot];
        TKintaiRecord& kintai = state.KintaiTable[slot];
        // Only occupied slots (non-empty Stamp) whose pay form is monthly get the scheduled days
        // and hours.
        if (!member.Stamp.Empty() && member.Keitai == kMonthlyPaid) {
            kintai.Value[KintaiIndex::WorkDays] = days;
            kintai.Value[KintaiIndex::WorkHours] = hours;
        }
        const double balance = balances[static_cast<std::size_t>(slot - 1)];
        // kNoPaidLeaveBalance means the employee was not found; the record's balance is then left
        // alone. For example, 10 days left and 2 taken this month gives 8.
        if (balance != kNoPaidLeaveBalance) {
            kintai.Value[KintaiIndex::PaidLeaveBalance] = balance - kintai.Value[KintaiIndex::PaidLeaveDays];
        }
    }
}

} // namespace payroll
