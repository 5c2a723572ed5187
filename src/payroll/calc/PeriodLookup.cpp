/*
 * Reads other periods of the year files for the calculation of the open period: earlier months,
 * the previous year's file and earlier bonus periods. TYearFileReader opens one file for reading
 * and pulls its header or one whole period block. TOtherPeriods caches each block by file and
 * period, including absent files, and finds a member in a block by matching stamps against each
 * slot's register entry. Record offsets within a block are derived from the record sizes and
 * checked against kPeriodBlockSize at compile time.
 */
#include "payroll/calc/PeriodLookup.h"

#include "platform/CheckedMath.h"
#include "platform/IoError.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace payroll {

namespace {

// Where the parts of a period block lie, from the block's start.
constexpr qint64 kRegisterOffset = sizeof(TPeriodHeader);
// After the header, a block holds 80 records of each kind in turn: register, attendance, payments,
// deductions.
constexpr qint64 kKintaiOffset = kRegisterOffset + 80 * qint64(sizeof(TMemberRecord));
constexpr qint64 kSikyuOffset = kKintaiOffset + 80 * qint64(sizeof(TKintaiRecord));
constexpr qint64 kKoujoOffset = kSikyuOffset + 80 * qint64(sizeof(TSikyuRecord));
static_assert(kKoujoOffset + 80 * qint64(sizeof(TKoujoRecord)) == kPeriodBlockSize);

// Reads from one year file, opened for reading only.
class TYearFileReader {
public:
    // The file is opened at construction, and every later read of this reader goes through it.
    explicit TYearFileReader(const QString& path) : path_(path), file_(path) {
        OpenYearFileForReading(file_, path_);
    }

    TPayrollYearHeader ReadHeader() {
        TPayrollYearHeader header;
        const QByteArray bytes = Read(0, sizeof header);
        std::memcpy(&header, bytes.constData(), sizeof header);
        return header;
    }

    QByteArray ReadBlock(int32_t period) {
        // Periods are 1-based here, while YearFilePeriodOffset takes a 0-based index.
        if (period < 1 || period > kPeriodCount) {
            throw std::out_of_range("period out of range");
        }
        return Read(YearFilePeriodOffset(period - 1), kPeriodBlockSize);
    }

private:
    QByteArray Read(qint64 offset, qint64 size) {
        QByteArray bytes;
        // A failed seek leaves bytes empty, so a seek failure and a short read end in the same
        // IoError.
        if (file_.seek(offset)) {
            bytes = file_.read(size);
        }
        if (bytes.size() != size) {
            throw IoError(QStringLiteral("給与データファイルを読み込めません。\n%1").arg(path_));
        }
        return bytes;
    }

    QString path_;
    QFile file_;
};

// A record of one slot from a block read whole.
template <class Record>
Record RecordOf(const QByteArray& block, qint64 arrayOffset, int slot) {
    Record record;
    // Slots are 1-based: slot 1 starts at arrayOffset itself.
    std::memcpy(&record, block.constData() + arrayOffset + (slot - 1) * qint64(sizeof(Record)),
                sizeof record);
    return record;
}

QString PreviousYearFile(const TPayrollState& state) {
    return PreviousYearFileName(state.DataFolder, state.SessionInfo.EraName, state.SessionInfo.EraYear);
}

bool IsFirstQuarter(int32_t month) {
    return month >= 1 && month <= 3;
}
bool IsFromApril(int32_t month) {
    return month >= 4 && month <= 12;
}

} // namespace

bool SameStamp(const TMemberStamp& a, const TMemberStamp& b) {
    return a.Length == b.Length && a.Text() == b.Text();
}

TPeriodSource PeriodSourceOfMonth(const TPayrollState& state, int32_t month) {
    // Months from 1 are used as periods of the open year file; month 0 or below means period 12 of
    // the previous year's file.
    if (month >= 1) {
        return {state.SessionInfo.YearFileName, month};
    }
    return {PreviousYearFile(state), 12};
}

TOtherPeriods::TOtherPeriods(const TPayrollState& state) : state_(state) {}

TOtherPeriods::~TOtherPeriods() = default;

const QByteArray* TOtherPeriods::Block(const QString& yearFile, int32_t period) {
    const auto key = std::make_pair(yearFile, period);
    auto it = blocks_.find(key);
    if (it == blocks_.end()) {
        // A missing file is cached as an empty optional, so existence is checked once per file and
        // period and the caller gets nullptr.
        std::optional<QByteArray> block;
        if (QFileInfo::exists(yearFile)) {
            block = TYearFileReader(yearFile).ReadBlock(period);
        }
        it = blocks_.emplace(key, std::move(block)).first;
    }
    return it->second ? &*it->second : nullptr;
}

int TOtherPeriods::FindSlot(const QByteArray& block, const TMemberStamp& stamp) {
    // Returns 0 for a stamp found in no slot, and callers read 0 as "not in that period".
    for (int slot = 1; slot <= kMaxMembers; ++slot) {
        TMemberStamp candidate;
        std::memcpy(&candidate,
                    block.constData() + kRegisterOffset + (slot - 1) * sizeof(TMemberRecord) +
                        offsetof(TMemberRecord, Stamp),
                    sizeof candidate);
        if (SameStamp(candidate, stamp)) {
            return slot;
        }
    }
    return 0;
}

int32_t TOtherPeriods::PreviousMonthIncome(int32_t month, const TMemberStamp& stamp) {
    const TPeriodSource source = PeriodSourceOfMonth(state_, month);
    const QByteArray* block = Block(source.YearFile, source.Period);
    const int slot = block ? FindSlot(*block, stamp) : 0;
    if (slot == 0) {
        return 0;
    }
    // Returns the deduction amount at index 6 of the member's slot; this is 0 when the file is
    // missing or the member is not in the period.
    return RecordOf<TKoujoRecord>(*block, kKoujoOffset, slot).Amount[6];
}

double TOtherPeriods::PreviousPaidLeaveBalance(int32_t month, const TMemberStamp& stamp) {
    // An empty stamp matches no one, so it gives kNoPaidLeaveBalance without opening any file.
    if (stamp.Empty()) {
        return kNoPaidLeaveBalance;
    }
    const TPeriodSource source = PeriodSourceOfMonth(state_, month);
    const QByteArray* block = Block(source.YearFile, source.Period);
    const int slot = block ? FindSlot(*block, stamp) : 0;
    if (slot == 0) {
        return kNoPaidLeaveBalance;
    }
    // Index 14 is the attendance position of 有休残日数 in the label table.
    return RecordOf<TKintaiRecord>(*block, kKintaiOffset, slot).Value[14];
}

double PreviousPaidLeaveBalance(const TPayrollState& state, int32_t month, const TMemberStamp& stamp) {
    return TOtherPeriods(state).PreviousPaidLeaveBalance(month, stamp);
}

void TOtherPeriods::AddBonus(const QString& yearFile, int32_t period, const TMemberStamp& stamp,
                             int32_t& sum) {
    const QByteArray* block = Block(yearFile, period);
    const int slot = block ? FindSlot(*block, stamp) : 0;
    if (slot != 0) {
        // CheckedAdd guards the running sum against 32-bit overflow.
        sum = CheckedAdd(sum, RecordOf<TSikyuRecord>(*block, kSikyuOffset, slot).Amount[17]);
    }
}

const TPayrollYearHeader* TOtherPeriods::PreviousYearHeader() {
    // The outer optional records that the lookup has happened, and the inner one whether the file
    // existed, so a missing previous-year file is checked only once.
    if (!previousHeader_) {
        const QString file = PreviousYearFile(state_);
        previousHeader_.emplace();
        if (QFileInfo::exists(file)) {
            previousHeader_->emplace(TYearFileReader(file).ReadHeader());
        }
    }
    return *previousHeader_ ? &**previousHeader_ : nullptr;
}

int32_t TOtherPeriods::CapHealthBonusBase(int slot, int32_t standard) {
    const int32_t period = state_.SessionInfo.Period;
    // Only periods 13 to kPeriodCount are bonus periods; any other open period throws.
    if (period < 13 || period > kPeriodCount) {
        throw std::out_of_range("not a bonus period");
    }
    const TMemberStamp& stamp = state_.MemberTable[slot].Stamp;
    const TPayrollYearHeader& header = state_.YearHeader;
    const int32_t m0 = header.BonusMonth(period);
    const int32_t d0 = header.BonusDay(period);
    // A bonus whose month was never set counts as paid earlier in the fiscal year. Two bonuses of the same
    // day must not both count the other: the lower period is the earlier one.
    auto isEarlier = [&](int32_t p) {
        const int32_t pm = header.BonusMonth(p);
        const int32_t pd = header.BonusDay(p);
        // E.g. bonus periods 13 and 14 paid on the same month and day: seen from period 14, period
        // 13 is earlier, but seen from 13, period 14 is not.
        return pm < m0 || (pm == m0 && (pd < d0 || (pd == d0 && p < period)));
    };

    int32_t sum = 0;
    // For a bonus in January to March, the previous year's bonus periods whose month is not
    // January to March are added first.
    if (IsFirstQuarter(m0)) {
        // The fiscal year began in April of the previous calendar year.
        if (const TPayrollYearHeader* previousHeader = PreviousYearHeader()) {
            for (int32_t p = 13; p <= kPeriodCount; ++p) {
                if (!IsFirstQuarter(previousHeader->BonusMonth(p))) {
                    AddBonus(PreviousYearFile(state_), p, stamp, sum);
                }
            }
        }
    }
    for (int32_t p = 13; p <= kPeriodCount; ++p) {
        if (p == period) {
            continue;
        }
        const int32_t pm = header.BonusMonth(p);
        // With the open bonus in January to March, earlier bonuses of this file count unless their
        // month is April to December; otherwise they count unless it is January to March. E.g. for
        // a July bonus, a June one counts and a February one does not.
        const bool sameFiscalYear = IsFirstQuarter(m0) ? !IsFromApril(pm) : !IsFirstQuarter(pm);
        if (sameFiscalYear && isEarlier(p)) {
            AddBonus(state_.SessionInfo.YearFileName, p, stamp, sum);
        }
    }

    // Caps the standard at what is left under kHealthBonusCap. With cap C, earlier bonuses S and
    // this standard B, the result is B when S + B ≤ C, C − S when only S ≤ C, and 0 once S exceeds
    // C.
    if (sum > kHealthBonusCap) {
        return 0;
    }
    if (CheckedAdd(sum, standard) > kHealthBonusCap) {
        return kHealthBonusCap - sum;
    }
    return standard;
}

} // namespace payroll
