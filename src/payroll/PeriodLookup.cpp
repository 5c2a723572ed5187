/*
 * Looks up one member's figures in the period blocks of a year file, finding the member by stamp
 * rather than by slot. TYearFileReader opens one file, finds the member's slot in a period's
 * register, and reads the attendance, payment or deduction record at that slot. Each public
 * function builds its own reader for each file it reads. A month below 1 stands for December of
 * the previous year's file. CapHealthBonusBase adds up the member's earlier bonuses of the same
 * April-to-March fiscal year, then limits the new base so that the total stays within
 * kHealthBonusCap.
 */
#include "payroll/PeriodLookup.h"

#include "platform/CheckedMath.h"
#include "platform/IoError.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <cstddef>
#include <cstring>
#include <stdexcept>

namespace {

// Where the parts of a period block lie, from the block's start.
constexpr qint64 kRegisterOffset = sizeof(TPeriodHeader);
// Each part holds 80 records, one per slot, so slot s of a part starts at the part's offset plus
// (s − 1) record sizes. The static_assert ties the header and the four parts to kPeriodBlockSize.
constexpr qint64 kKintaiOffset = kRegisterOffset + 80 * qint64(sizeof(TMemberRecord));
constexpr qint64 kSikyuOffset = kKintaiOffset + 80 * qint64(sizeof(TKintaiRecord));
constexpr qint64 kKoujoOffset = kSikyuOffset + 80 * qint64(sizeof(TSikyuRecord));
static_assert(kKoujoOffset + 80 * qint64(sizeof(TKoujoRecord)) == kPeriodBlockSize);

// Reads what a look-up needs from one year file, opened once for all its reads and read only.
class TYearFileReader {
public:
    // The file is opened once here, so every later read of this reader uses the same handle and
    // the same path in its error message.
    explicit TYearFileReader(const QString& path) : path_(path), file_(path) {
        OpenYearFileForReading(file_, path_);
    }

    TPayrollYearHeader ReadHeader() {
        TPayrollYearHeader header;
        Read(0, &header, sizeof header);
        return header;
    }

    // The first slot of the period whose stamp is this one; 0 when there is none.
    int FindSlot(int32_t period, const TMemberStamp& stamp) {
        // Reads the period's whole register in one call and compares only the Stamp field of each
        // record, copied out with memcpy because the bytes need not be aligned for TMemberStamp.
        // The first match wins, so a later record with the same stamp is never returned.
        const QByteArray bytes = Read(BlockOffset(period) + kRegisterOffset, 80 * sizeof(TMemberRecord));
        for (int slot = 1; slot <= kMaxMembers; ++slot) {
            TMemberStamp candidate;
            std::memcpy(&candidate,
                        bytes.constData() + (slot - 1) * sizeof(TMemberRecord) +
                            offsetof(TMemberRecord, Stamp),
                        sizeof candidate);
            if (SameStamp(candidate, stamp)) {
                return slot;
            }
        }
        return 0;
    }

    template <class Record>
    Record ReadRecord(int32_t period, qint64 arrayOffset, int slot) {
        Record record;
        // The slot is 1-based, and arrayOffset must be the k...Offset constant of the part holding
        // Record; nothing here checks that they match.
        Read(BlockOffset(period) + arrayOffset + (slot - 1) * qint64(sizeof(Record)), &record, sizeof record);
        return record;
    }

private:
    static qint64 BlockOffset(int32_t period) {
        // Periods run from 1 to kPeriodCount, while YearFilePeriodOffset takes the 0-based index.
        if (period < 1 || period > kPeriodCount) {
            throw std::out_of_range("period out of range");
        }
        return YearFilePeriodOffset(period - 1);
    }

    QByteArray Read(qint64 offset, qint64 size) {
        QByteArray bytes;
        // A failed seek leaves bytes empty, and a read past the end of the file returns fewer
        // bytes. Both throw IoError naming the file.
        if (file_.seek(offset)) {
            bytes = file_.read(size);
        }
        if (bytes.size() != size) {
            throw IoError(QStringLiteral("給与データファイルを読み込めません。\n%1").arg(path_));
        }
        return bytes;
    }
    void Read(qint64 offset, void* target, std::size_t size) {
        const QByteArray bytes = Read(offset, qint64(size));
        std::memcpy(target, bytes.constData(), size);
    }

    QString path_;
    QFile file_;
};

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
    // Two stamps match only when both Length and text are equal.
    return a.Length == b.Length && a.Text() == b.Text();
}

TPeriodSource PeriodSourceOfMonth(const TPayrollState& state, int32_t month) {
    // Month 0 or below means the month before January, which is December (period 12) of the
    // previous year's file.
    if (month >= 1) {
        return {state.SessionInfo.YearFileName, month};
    }
    return {PreviousYearFile(state), 12};
}

int32_t PreviousMonthIncome(const TPayrollState& state, int32_t month, const TMemberStamp& stamp) {
    const TPeriodSource source = PeriodSourceOfMonth(state, month);
    // A missing year file gives 0, as does a member who is not in the period. A file that exists
    // but is too short still throws IoError.
    if (!QFileInfo::exists(source.YearFile)) {
        return 0;
    }
    TYearFileReader reader(source.YearFile);
    const int slot = reader.FindSlot(source.Period, stamp);
    if (slot == 0) {
        return 0;
    }
    return reader.ReadRecord<TKoujoRecord>(source.Period, kKoujoOffset, slot).Amount[6];
}

double PreviousPaidLeaveBalance(const TPayrollState& state, int32_t month, const TMemberStamp& stamp) {
    // An empty stamp gives kNoPaidLeaveBalance at once, without opening any file.
    if (stamp.Empty()) {
        return kNoPaidLeaveBalance;
    }
    const TPeriodSource source = PeriodSourceOfMonth(state, month);
    if (!QFileInfo::exists(source.YearFile)) {
        return kNoPaidLeaveBalance;
    }
    TYearFileReader reader(source.YearFile);
    const int slot = reader.FindSlot(source.Period, stamp);
    if (slot == 0) {
        return kNoPaidLeaveBalance;
    }
    return reader.ReadRecord<TKintaiRecord>(source.Period, kKintaiOffset, slot).Value[14];
}

namespace {

void AddBonus(TYearFileReader& reader, int32_t period, const TMemberStamp& stamp, int32_t& sum) {
    const int slot = reader.FindSlot(period, stamp);
    if (slot != 0) {
        // CheckedAdd guards the running 32-bit sum against overflow. A member not found in the
        // period adds nothing.
        sum = CheckedAdd(sum, reader.ReadRecord<TSikyuRecord>(period, kSikyuOffset, slot).Amount[17]);
    }
}

} // namespace

// Opens a new reader on every call, so summing several periods of one file this way reopens the
// file each time.
void AddBonusOfPeriod(const QString& yearFile, int32_t period, const TMemberStamp& stamp, int32_t& sum) {
    TYearFileReader reader(yearFile);
    AddBonus(reader, period, stamp, sum);
}

int32_t CapHealthBonusBase(const TPayrollState& state, int slot, int32_t standard) {
    const int32_t period = state.SessionInfo.Period;
    // Only periods 13 to kPeriodCount are bonus periods. The slot indexes state.MemberTable
    // directly.
    if (period < 13 || period > kPeriodCount) {
        throw std::out_of_range("not a bonus period");
    }
    const TMemberStamp& stamp = state.MemberTable[slot].Stamp;
    const TPayrollYearHeader& header = state.YearHeader;
    const int32_t m0 = header.BonusMonth(period);
    const int32_t d0 = header.BonusDay(period);
    // A bonus whose month was never set counts as paid earlier in the fiscal year. Two bonuses of the same
    // day must not both count the other: the lower period is the earlier one.
    auto isEarlier = [&](int32_t p) {
        const int32_t pm = header.BonusMonth(p);
        const int32_t pd = header.BonusDay(p);
        // Example: for current period 14 paid on 7/10, period 13 paid on 7/10 counts as earlier,
        // but period 15 paid on 7/10 does not. Period 16 with month 0 counts, since 0 < 7.
        return pm < m0 || (pm == m0 && (pd < d0 || (pd == d0 && p < period)));
    };

    int32_t sum = 0;
    // For a bonus paid in January to March, the previous year's file adds every bonus whose month
    // is not 1 to 3, that is April to December or unset. No isEarlier test is applied to those.
    if (IsFirstQuarter(m0)) {
        // The fiscal year began in April of the previous calendar year.
        const QString previousFile = PreviousYearFile(state);
        if (QFileInfo::exists(previousFile)) {
            TYearFileReader reader(previousFile);
            const TPayrollYearHeader previousHeader = reader.ReadHeader();
            for (int32_t p = 13; p <= kPeriodCount; ++p) {
                if (!IsFirstQuarter(previousHeader.BonusMonth(p))) {
                    AddBonus(reader, p, stamp, sum);
                }
            }
        }
    }
    TYearFileReader reader(state.SessionInfo.YearFileName);
    for (int32_t p = 13; p <= kPeriodCount; ++p) {
        if (p == period) {
            continue;
        }
        const int32_t pm = header.BonusMonth(p);
        // For a January-to-March bonus, the same fiscal year in this file means months 1 to 3 or
        // unset. Otherwise it means any month except 1 to 3. The current period is skipped above,
        // so it never counts itself.
        const bool sameFiscalYear = IsFirstQuarter(m0) ? !IsFromApril(pm) : !IsFirstQuarter(pm);
        if (sameFiscalYear && isEarlier(p)) {
            AddBonus(reader, p, stamp, sum);
        }
    }

    // Example: if the earlier bonuses total kHealthBonusCap − 100000 and standard is 300000, the
    // result is 100000. If they already exceed the cap, the result is 0.
    if (sum > kHealthBonusCap) {
        return 0;
    }
    if (CheckedAdd(sum, standard) > kHealthBonusCap) {
        return kHealthBonusCap - sum;
    }
    return standard;
}
