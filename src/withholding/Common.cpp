/*
 * Two helpers over the shared withholding state: a test for an employee in service, and the data
 * file name of an era year.
 */
#include "withholding/Common.h"

namespace withholding {

bool IsActiveEmployee(const TWithholdingState& state, int slot) {
    const TMemberRecord& member = state.MemberTable[slot];
    return member.Syugyo == 0 && !member.Stamp.Empty();
}

QString GensenFileName(const TWithholdingState& state, int32_t eraYear) {
    return WithholdingDataFileName(state.DataFolder, state.SessionInfo.EraName, eraYear);
}

} // namespace withholding
