#pragma once

#include "payroll/Common.h"
#include "payroll/print/InjiModel.h"
#include "print/PageModel.h"

#include <array>
#include <cstdint>
#include <vector>

namespace payroll {

// The cash denomination table (給与/賞与支払金種表), A4 portrait: for every employee in service paid in
// cash, the net pay and the notes and coins that make it up, fifty per page, the totals on the last page.

// 10,000 5,000 2,000 1,000 500 100 50 10 5 1 yen.
constexpr std::array<int32_t, 10> kDenominations{10000, 5000, 2000, 1000, 500, 100, 50, 10, 5, 1};
constexpr std::size_t kTwoThousandColumn = 2;

// The slots of the employees in service paid in cash, in slot order (all 80 slots are looked at).
std::vector<int> CashParticipants(const TPayrollState& state);
// Payment total − deduction total + the three other payments; overflow throws OverflowError.
int32_t CashNetPay(const TPayrollState& state, int slot);
// The notes and coins of an amount, largest first; the 2,000-yen note only when use2k. A negative
// amount pays out nothing.
std::array<int32_t, 10> CashDenominations(int32_t amount, bool use2k);

void DrawCashTable(const TPayrollState& state, const TInjiState& inji, TPageModel& model, int page);

} // namespace payroll
