#pragma once

#include "formats/MemberRecord.h"
#include "payroll/Common.h"
#include "platform/Cp932.h"

#include <QString>
#include <cstdint>

namespace payroll {

// The employee register of the loaded period: MemberTable with KintaiTable, SikyuTable and KoujoTable
// kept in step, slot n of each belonging to the same employee. Used slots are 1..k without holes.

constexpr int kNewMemberSlot = -1;

// Event codes of the system log for register changes.
constexpr int kLogMemberRegistered = 11;
constexpr int kLogMemberUpdated = 12;
constexpr int kLogMemberDeleted = 13;

// The template for new employees in the data folder.
QString MemberTemplatePath(const QString& dataFolder);

inline bool IsSlotUsed(const TMemberRecord& member) {
    return !member.Stamp.Empty();
}

// The lowest free slot, 0 when all 80 are used.
int FirstFreeSlot(const TPayrollState& state);

// The creation stamp of a new employee, "yymmdd_hhnnss" of now. It is never equal to the stamp of an
// employee in the register: employees are matched across periods and programs by stamp, so two stored
// within one second get consecutive seconds.
Cp932String NewMemberStamp(const TPayrollState& state);

// The record rules of writing the editor's form into a record: a record without a stamp is a new one,
// zeroed and stamped first; every reserved byte and gap is zero afterwards.
void ApplyNewMemberStamp(const TPayrollState& state, TMemberRecord& member);
void ZeroMemberReserved(TMemberRecord& member);

// A blank new employee (一般社員, 月給, commuting paid monthly, in service), or the template when there
// is one. A template that cannot be read is reported and the blank record is kept.
void InitNewMember(const TPayrollState& state, TMemberRecord& member);

// The store step of the editor's OK. kNewMemberSlot: into the first free slot, seeding a monthly-paid
// employee's days and hours worked with the scheduled ones when a month is open; returns that slot, or 0
// when the register is full (nothing is stored). Slot 1..80: overwrites that employee's register record
// only; returns the slot.
int StoreMember(TPayrollState& state, const TMemberRecord& member, int slot);

// Removes the employee of a slot: the later slots of all four tables move down one, slot 80 is cleared.
void DeleteMember(TPayrollState& state, int slot);

// The category text of a used slot, as the list and the reports show it.
Cp932String GetMemberKubunText(const TPayrollState& state, int slot);

// The individual number typed as twelve digits; empty gives 0.
int64_t StrToMyNumber(const QString& text);
// The individual number as the editor shows it: twelve digits with leading zeros, empty for none.
QString MyNumberText(int64_t myNo);

// The template operations of the editor. The individual number is never part of a template (it would
// otherwise be copied onto every new employee), nor the name, stamp and grade. A failure is reported
// with the system's error text and gives false.
bool SaveTemplate(const TPayrollState& state, const TMemberRecord& formRecord);
bool ClearTemplate(const TPayrollState& state);

// The delete command of the employee list for the slot of the selected line (0: no line selected).
enum class TMemberDeleteResult {
    NotSelected,        // reported; focus back to the list
    WithholdingRefused, // the withholding-data warning was not answered Yes
    Declined,           // the confirmation was not answered Yes; focus back to the list
    Deleted,            // the list is rebuilt; focus back to the list
};
TMemberDeleteResult DeleteMemberCommand(TPayrollState& state, int slot);

// The confirmation text of deleting an employee.
QString DeleteConfirmationText(const TMemberRecord& member);

// Before the editor opens for a new employee: a month whose next month is already saved will not pass
// the new employee on, which the user is told.
void WarnIfNextMonthSaved(const TPayrollState& state);

// A register event in the system log; a log that cannot be written is reported, the change stays.
void WriteMemberLog(const TPayrollState& state, int code);

} // namespace payroll
