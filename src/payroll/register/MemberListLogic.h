#pragma once

#include "payroll/Common.h"
#include "platform/Cp932.h"

#include <QString>
#include <vector>

namespace payroll {

// The lines of the employee list. A line is an interface: the delete and selection commands and the
// printing read the slot number from characters 2-3 and the name from characters 6-21, counted in
// code page 932 bytes, so lines are only ever built by MemberListLine and read by the two readers below.

// The sort keys of the list, in the order of its header sections.
enum TMemberListKey : int {
    mlkSlot = 1,   // "No"
    mlkName = 2,   // "氏　名"
    mlkKubun = 3,  // "社員区分"
    mlkKeitai = 4, // "支給"
    mlkSyugyo = 5, // " 就業"
};

// " 07  山田太郎          一般社員    月給    在職  " for a used slot.
QString MemberListLine(const TPayrollState& state, int slot);

// The slot in characters 2-3 of a line; 0 when they are not a slot number 1..80.
int SlotOfListLine(const QString& line);
// The name in characters 6-21 of a line, without the padding blanks.
QString NameOfListLine(const QString& line);

// The used slots in the order of a sort key. Names and categories are sorted as a sorted list box
// sorts its texts; slot numbers break ties, so the order is total.
std::vector<int> MemberListOrder(const TPayrollState& state, int key);

// The employees in the register.
int MemberCount(const TPayrollState& state);

// Which register commands may run: adding while a slot is free, the others with any employee; a
// bonus period's register is not edited. Print is the register list report.
struct TMemberListButtons {
    bool NewEnter = false;
    bool Modify = false;
    bool Delete = false;
    bool Print = false;
};
TMemberListButtons MemberListButtonStates(const TPayrollState& state);

} // namespace payroll
