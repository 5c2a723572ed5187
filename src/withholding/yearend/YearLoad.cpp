/*
 * Opens, checks and saves a year's withholding data. LoadYearData clears the state and takes the
 * company and the register from the latest saved month of the payroll year file. It then loads
 * this year's withholding file, or carries last year's records over through last year's register,
 * or starts every record afresh. Finally it refreshes the annual totals and the 乙欄 flag of each
 * slot. Load lets input/output and overflow errors escape and LoadYearData reports them;
 * CheckModified and SaveYearData report their own input/output failures instead of throwing.
 */
#include "withholding/yearend/YearLoad.h"

#include "formats/YearFileHeaders.h"
#include "platform/CheckedMath.h"
#include "platform/IoError.h"
#include "withholding/Common.h"
#include "withholding/yearend/AnnualTotals.h"

#include <QFileInfo>
#include <cstring>
#include <memory>

namespace withholding {

namespace {

int LastSavedMonth(const TPayrollYearHeader& header) {
    // The scan runs from month 12 down, so the latest saved month wins; 0 means no month was
    // saved.
    for (int month = 12; month >= 1; --month) {
        if (header.Saved(month)) {
            return month;
        }
    }
    return 0;
}

// The register of the latest saved month of a payroll year file; false when the file cannot give one.
bool ReadLatestRegister(const QString& yearFile, SlotTable<TMemberRecord>& members) {
    try {
        const int month = LastSavedMonth(ReadYearHeader(yearFile));
        if (month == 0) {
            return false;
        }
        auto period = std::make_unique<TPeriodImages>();
        LoadPeriod(yearFile, month, *period);
        members = period->MemberTable;
        return true;
    } catch (const IoError&) {
        return false;
    }
}

// The records of a year without a previous year: all zero, and in the old layout the spouse choice 無.
void StartRecordsAfresh(TWithholdingState& state) {
    state.GensenTableOld.Clear();
    state.GensenTable28.Clear();
    for (int slot = 1; slot <= kMaxMembers; ++slot) {
        // Only the old layout gets the spouse choice 無 set; the Heisei-28 table stays all zero.
        state.GensenTableOld[slot].KouHaiUmu(2) = 1;
    }
}

// What last year calculated or the user set by hand is no part of this year.
template <class Record>
void ResetCarriedRecord(Record& record) {
    record.SyoKouGak = 0;
    record.KouGakKei = 0;
    record.GensenGak = 0;
    record.HaiTokGak = 0;
    // Override flags are cleared so that this year's first calculation fills in every amount.
    std::memset(record.ManualFlags, 0, sizeof record.ManualFlags);
    record.CalcStatus = GensenStatus::NotCalculated;
}

int FirstSlotWithStamp(const SlotTable<TMemberRecord>& members, const TMemberRecord& member) {
    for (int j = 1; j <= kMaxMembers; ++j) {
        // When stamps repeat in last year's register, the lowest matching slot is used.
        if (members[j].Stamp.Text() == member.Stamp.Text()) {
            return j;
        }
    }
    return 0;
}

void CarryOver(TWithholdingState& state, const QString& previousGensenFile, TReporter& reporter) {
    auto previous = std::make_unique<TGensenData>();
    try {
        LoadGensenFile(previousGensenFile, *previous);
    } catch (const IoError& e) {
        // Last year's file is only a source: a damaged one must not keep this year from ever opening.
        reporter.Show(MsgKind::Error, e.Message());
        StartRecordsAfresh(state);
        return;
    }
    // The header is carried over even when the register below cannot be read.
    state.GensenHeader = previous->GensenHeader;

    const QString previousYearFile =
        YearFileName(state.DataFolder, state.SessionInfo.EraName, state.SessionInfo.EraYear - 1);
    auto previousMembers = std::make_unique<SlotTable<TMemberRecord>>();
    if (!ReadLatestRegister(previousYearFile, *previousMembers)) {
        StartRecordsAfresh(state);
        reporter.Show(MsgKind::Information,
                      QStringLiteral("前年の給与･賞与データファイルから社員の情報を読み込めません。\n%1\n"
                                     "前年の源泉徴収データからは会社の住所と電話番号だけを引き継ぎます。")
                          .arg(previousYearFile));
        return;
    }

    // Both tables are cleared before copying, so a slot with no match in last year's register
    // starts at zero.
    state.GensenTableOld.Clear();
    state.GensenTable28.Clear();
    const bool newFormat = state.NewFormat();
    const bool previousNewFormat = IsNewFormatYear(previousGensenFile);
    for (int i = 1; i <= kMaxMembers; ++i) {
        const TMemberRecord& member = state.MemberTable[i];
        if (member.Stamp.Empty()) {
            continue;
        }
        const int j = FirstSlotWithStamp(*previousMembers, member);
        if (j == 0) {
            continue;
        }
        // Old to new converts the record and equal layouts copy it; new to old copies nothing, and
        // that record stays cleared.
        if (newFormat && !previousNewFormat) {
            state.GensenTable28[i] = ConvertOldGensenRecord(previous->GensenTableOld[j]);
        } else if (newFormat) {
            state.GensenTable28[i] = previous->GensenTable28[j];
        } else if (!previousNewFormat) {
            state.GensenTableOld[i] = previous->GensenTableOld[j];
        }
    }
    // The reset covers every slot of both tables, including empty ones.
    for (int slot = 1; slot <= kMaxMembers; ++slot) {
        ResetCarriedRecord(state.GensenTableOld[slot]);
        ResetCarriedRecord(state.GensenTable28[slot]);
    }
}

YearLoadResult Load(TWithholdingState& state, TReporter& reporter) {
    // Only the TGensenData part of the state is cleared; the session and file names set by the
    // caller are kept.
    static_cast<TGensenData&>(state).Clear();
    const QString& yearFile = state.SessionInfo.YearFileName;
    state.YearHeader = ReadYearHeader(yearFile);
    const int month = LastSavedMonth(state.YearHeader);
    if (month == 0) {
        reporter.Show(MsgKind::Error, QStringLiteral("給与データが未入力なので起動できません。"));
        return YearLoadResult::NoSavedMonth;
    }
    auto period = std::make_unique<TPeriodImages>();
    LoadPeriod(yearFile, month, *period);
    state.PeriodHeader = period->PeriodHeader;
    state.MemberTable = period->MemberTable;

    const int32_t eraYear = state.SessionInfo.EraYear;
    const QString previousGensenFile = GensenFileName(state, eraYear - 1);
    if (QFileInfo::exists(state.GensenFile)) {
        LoadGensenFile(state.GensenFile, state);
    } else if (eraYear > 1 && QFileInfo::exists(previousGensenFile)) {
        CarryOver(state, previousGensenFile, reporter);
    } else {
        StartRecordsAfresh(state);
    }

    // This runs after the records are in place, so override flags loaded from the file or kept
    // after carry-over protect their amounts.
    LoadAllAnnualTotals(state);
    for (int slot = 1; slot <= kMaxMembers; ++slot) {
        // A register Zeigaku of 1 sets the 乙欄 flag in both layouts, and any other value clears it,
        // replacing whatever the file held.
        const uint8_t otsuran = state.MemberTable[slot].Zeigaku == 1 ? 1 : 0;
        state.GensenTableOld[slot].Taisyou(GensenTaisyou::Otsuran) = otsuran;
        state.GensenTable28[slot].Taisyou(GensenTaisyou::Otsuran) = otsuran;
    }
    // For example, EraName 令和 and EraYear 5 give "令和5年分".
    state.YearLabel = QStringLiteral("%1%2年分").arg(state.SessionInfo.EraName).arg(eraYear);
    return YearLoadResult::Loaded;
}

} // namespace

YearLoadResult LoadYearData(TWithholdingState& state, TReporter& reporter) {
    try {
        return Load(state, reporter);
    } catch (const IoError& e) {
        reporter.Show(MsgKind::Error, e.Message());
    } catch (const OverflowError&) {
        reporter.Show(MsgKind::Error, OverflowError::Message());
    }
    // Reached only after one of the two catches, so Failed always follows a message to the user.
    return YearLoadResult::Failed;
}

int CheckModified(const TWithholdingState& state, bool ask, TReporter& reporter) {
    // Starting from true means that a file which cannot be read counts as changed.
    bool changed = true;
    try {
        changed = GensenFileDiffers(state.GensenFile, state);
    } catch (const IoError& e) {
        reporter.Show(MsgKind::Error, e.Message());
    }
    // Without ask the answer is mrNo even when the data differ.
    if (!ask || !changed) {
        return mrNo;
    }
    reporter.Beep();
    return reporter.Show(MsgKind::Warning, QStringLiteral("データが変更されています。保存しますか？"),
                         mbYesNoCancel);
}

bool SaveYearData(const TWithholdingState& state, TReporter& reporter) {
    try {
        SaveGensenFile(state.GensenFile, state);
        return true;
    } catch (const IoError& e) {
        reporter.Show(MsgKind::Error, e.Message());
        return false;
    }
}

} // namespace withholding
