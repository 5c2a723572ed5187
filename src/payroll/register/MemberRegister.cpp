/*
 * Keeps the employee register's four slot tables consistent. New records get a unique creation
 * stamp and either blank defaults or the template from the data folder. Stored records go into the
 * first free slot, and a deletion closes the gap in all four per-employee tables at once. A slot
 * counts as used exactly when its stamp is non-empty, so StoreMember and ApplyNewMemberStamp set a
 * missing stamp and the template path clears it. The delete command asks its questions before
 * anything changes and logs only a completed deletion. File and log failures are shown to the user
 * rather than passed on.
 */
#include "payroll/register/MemberRegister.h"

#include "formats/MemberTexts.h"
#include "formats/SystemLog.h"
#include "platform/Clock.h"
#include "platform/IoError.h"
#include "platform/Messages.h"
#include "platform/NumericText.h"
#include "platform/TextTrim.h"
#include "platform/WholeFile.h"

#include <QFile>
#include <cstring>

namespace payroll {

namespace {

const QString kTemplateFileName = QStringLiteral("社員情報.dat");

// Empty slots carry an empty stamp and a generated stamp is never empty, so only used slots can
// match; at most 80 stamps can be taken.
bool StampInUse(const TPayrollState& state, const Cp932String& stamp) {
    for (int slot = 1; slot <= kMaxMembers; ++slot) {
        if (state.MemberTable[slot].Stamp.Text() == stamp) {
            return true;
        }
    }
    return false;
}

// Falls back to a message naming the file when Qt supplies no error text.
QString ErrorText(const QFileDevice& file) {
    const QString text = file.errorString();
    return text.isEmpty() ? QStringLiteral("%1 を読み書きできません。").arg(file.fileName()) : text;
}

// The template record, without what must never pass from one employee to the next.
void StripTemplate(TMemberRecord& member) {
    member.Simei.Clear();
    member.Stamp.Clear();
    member.Kyu = 0;
    member.MyNo = 0;
}

// Removes a slot from a 1-based table by moving its successors down over it: for slot 5 the 75
// records of 6..80 land in 5..79 and slot 80 is zeroed, while slot 80 itself is only zeroed.
// memmove is needed because source and destination overlap, and the byte copy requires Record to
// be plain data.
template <class Record>
void ShiftDown(SlotTable<Record>& table, int slot) {
    if (slot < kMaxMembers) {
        std::memmove(static_cast<void*>(&table[slot]), static_cast<const void*>(&table[slot + 1]),
                     sizeof(Record) * static_cast<std::size_t>(kMaxMembers - slot));
    }
    std::memset(static_cast<void*>(&table[kMaxMembers]), 0, sizeof(Record));
}

} // namespace

QString MemberTemplatePath(const QString& dataFolder) {
    return dataFolder + kTemplateFileName;
}

// Because used slots are 1..k without holes, this finds k+1; 0 means the register is full.
int FirstFreeSlot(const TPayrollState& state) {
    for (int slot = 1; slot <= kMaxMembers; ++slot) {
        if (!IsSlotUsed(state.MemberTable[slot])) {
            return slot;
        }
    }
    return 0;
}

// Starts from the current second and steps one second forward while the text is taken, so if
// 10:15:30 is in use, 10:15:31 is tried next. With at most 80 stamps in use the loop ends within
// 81 tries.
Cp932String NewMemberStamp(const TPayrollState& state) {
    QDateTime moment = Clock::Now();
    for (;;) {
        Cp932String stamp = Sjis(moment.toString(QStringLiteral("yyMMdd_HHmmss")));
        if (!StampInUse(state, stamp)) {
            return stamp;
        }
        moment = moment.addSecs(1);
    }
}

// Only a record without a stamp is touched. It is wiped completely before stamping, so the form's
// fields must be written into it after this call, not before.
void ApplyNewMemberStamp(const TPayrollState& state, TMemberRecord& member) {
    if (member.Stamp.Empty()) {
        std::memset(static_cast<void*>(&member), 0, sizeof member);
        member.Stamp.Assign(NewMemberStamp(state));
    }
}

// Clears the gap and reserved members one by one, so the rest of the record stays as the form
// filled it.
void ZeroMemberReserved(TMemberRecord& member) {
    member.Gap59 = 0;
    std::memset(member.Reserved164, 0, sizeof member.Reserved164);
    member.Gap173 = 0;
    member.Gap175 = 0;
    std::memset(member.Gap181, 0, sizeof member.Gap181);
    std::memset(member.Gap189, 0, sizeof member.Gap189);
    std::memset(member.Gap197, 0, sizeof member.Gap197);
    std::memset(member.Reserved204, 0, sizeof member.Reserved204);
    std::memset(member.Gap261, 0, sizeof member.Gap261);
    std::memset(member.Reserved272, 0, sizeof member.Reserved272);
}

// Hard-coded defaults come first; a readable template then replaces the whole record, so these
// four values hold only when no template exists or it fails to load.
void InitNewMember(const TPayrollState& state, TMemberRecord& member) {
    std::memset(static_cast<void*>(&member), 0, sizeof member);
    member.Kubun = 2;
    member.Keitai = 1;
    member.SikUnit = 2;
    member.Syugyo = 0;

    QFile file(MemberTemplatePath(state.DataFolder));
    if (!file.exists()) {
        return;
    }
    TMemberRecord loaded;
    if (!file.open(QIODevice::ReadOnly) ||
        file.read(reinterpret_cast<char*>(&loaded), sizeof loaded) != static_cast<qint64>(sizeof loaded)) {
        ShowMessage(MsgKind::Error, ErrorText(file));
        return;
    }
    // Templates written before the individual number was kept out of them may still carry one.
    StripTemplate(loaded);
    // StripTemplate has cleared the stamp, so the result still counts as a new record for
    // ApplyNewMemberStamp and StoreMember.
    member = loaded;
}

int StoreMember(TPayrollState& state, const TMemberRecord& member, int slot) {
    // An existing employee is overwritten in place; their attendance, pay and deduction rows are
    // left untouched.
    if (slot != kNewMemberSlot) {
        state.MemberTable[slot] = member;
        return slot;
    }
    const int free = FirstFreeSlot(state);
    if (free == 0) {
        return 0;
    }
    TMemberRecord& stored = state.MemberTable[free];
    stored = member;
    if (stored.Stamp.Empty()) {
        // An empty stamp would make the slot count as free.
        stored.Stamp.Assign(NewMemberStamp(state));
    }
    // Seeding happens only in a period 1..12 and only for Keitai 1. Value[1] takes the header's
    // scheduled days and Value[7] its scheduled hours.
    const int period = state.SessionInfo.Period;
    if (period >= 1 && period <= 12 && stored.Keitai == 1) {
        TKintaiRecord& kintai = state.KintaiTable[free];
        kintai.Value[1] = state.PeriodHeader.ScheduledDays;
        kintai.Value[7] = state.PeriodHeader.ScheduledHours;
    }
    return free;
}

void DeleteMember(TPayrollState& state, int slot) {
    // All four tables shift together, so slot n keeps referring to the same employee in each.
    ShiftDown(state.MemberTable, slot);
    ShiftDown(state.KintaiTable, slot);
    ShiftDown(state.SikyuTable, slot);
    ShiftDown(state.KoujoTable, slot);
}

Cp932String GetMemberKubunText(const TPayrollState& state, int slot) {
    return MemberKubunText(state.MemberTable[slot]);
}

int64_t StrToMyNumber(const QString& text) {
    // Splits the text into two six-character halves parsed separately: "123456789012" gives 123456
    // × 1000000 + 789012.
    return static_cast<int64_t>(ParseInteger(text.left(6))) * 1000000 + ParseInteger(text.mid(6, 6));
}

QString MyNumberText(int64_t myNo) {
    // %.12lld pads with leading zeros, so 1234 shows as "000000001234"; 0 means no number and
    // shows empty.
    return myNo == 0 ? QString() : QString::asprintf("%.12lld", static_cast<long long>(myNo));
}

// Works on a copy, so stripping never alters the record the editor still holds.
bool SaveTemplate(const TPayrollState& state, const TMemberRecord& formRecord) {
    TMemberRecord record = formRecord;
    StripTemplate(record);
    const QString path = MemberTemplatePath(state.DataFolder);
    try {
        WriteWholeFile(path, QByteArrayView(reinterpret_cast<const char*>(&record), sizeof record));
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, e.Message());
        return false;
    }
    return true;
}

bool ClearTemplate(const TPayrollState& state) {
    QFile file(MemberTemplatePath(state.DataFolder));
    // A missing template counts as already cleared.
    if (file.exists() && !file.remove()) {
        ShowMessage(MsgKind::Error, ErrorText(file));
        return false;
    }
    return true;
}

QString DeleteConfirmationText(const TMemberRecord& member) {
    const QString busyo = member.Busyo.ToUnicode();
    // The department is framed by blanks only when it has visible text; the untrimmed value is
    // what appears.
    const QString department = TrimBlanks(busyo).isEmpty() ? QString() : QStringLiteral(" %1 ").arg(busyo);
    return QStringLiteral("下記社員の登録情報を削除しますか？\n\n") +
           QStringLiteral("【%1 %2 】").arg(department, member.Simei.ToUnicode());
}

// Nothing is deleted until both questions are answered Yes. The confirmation text is built from
// the slot before DeleteMember shifts another employee into it.
TMemberDeleteResult DeleteMemberCommand(TPayrollState& state, int slot) {
    if (slot < 1 || slot > kMaxMembers) {
        ShowMessage(MsgKind::Error, QStringLiteral("データが未選択です。"));
        return TMemberDeleteResult::NotSelected;
    }
    const QString withholding =
        WithholdingDataFileName(state.DataFolder, state.SessionInfo.EraName, state.SessionInfo.EraYear);
    // Withholding data for the session's era year triggers an extra warning first; any answer
    // other than Yes stops the command.
    if (QFile::exists(withholding) &&
        ShowMessage(MsgKind::Warning,
                    QStringLiteral("今年の源泉徴収データが作成されているため、\n"
                                   "社員削除を行うと源泉徴収データにずれが生じます。\n"
                                   "（社員削除ではなく、退職に設定する事を推奨）\n\n"
                                   "このまま社員削除を続行しますか？"),
                    mbYesNo) != mrYes) {
        return TMemberDeleteResult::WithholdingRefused;
    }
    if (ShowMessage(MsgKind::Confirmation, DeleteConfirmationText(state.MemberTable[slot]), mbYesNo) !=
        mrYes) {
        return TMemberDeleteResult::Declined;
    }
    DeleteMember(state, slot);
    // Logged only after the deletion; a log failure is shown, but the deletion stands.
    WriteMemberLog(state, kLogMemberDeleted);
    return TMemberDeleteResult::Deleted;
}

void WarnIfNextMonthSaved(const TPayrollState& state) {
    const int period = state.SessionInfo.Period;
    // Period 12 has no following month in this year header, and periods outside 1..11 never warn.
    if (period >= 1 && period < 12 && state.YearHeader.Saved(period + 1)) {
        ShowMessage(MsgKind::Warning, QStringLiteral("現在入力中の月の翌月データが存在します。\n"
                                                     "この状態で追加した社員は翌月に引き継がれません。"));
    }
}

void WriteMemberLog(const TPayrollState& state, int code) {
    try {
        WriteSystemLog(state.DataFolder, code);
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, e.Message());
    }
}

} // namespace payroll
