#pragma once

#include "payroll/Common.h"
#include "payroll/print/InjiModel.h"
#include "platform/Cp932.h"
#include "print/PageModel.h"

#include <QString>
#include <vector>

namespace payroll {

// The monthly list of the loaded period: ten employees in service per page, one column each, and a
// total column on the last page of the list or of each group.

// The employees in service in slot order, up to the first free slot; with a group only those of the
// group (category text or department by the grouping).
std::vector<int> MonthlyListSlots(const TPayrollState& state, TGrouping grouping = TGrouping::None,
                                  const Cp932String& group = {});

// "令和8年  4 月 分 給 与 一 覧", "令和8年  冬 季 賞 与 一 覧", and for the third bonus its name
// spread over four cells of at least two bytes each, never splitting a character.
QString MonthlyListTitle(const TPayrollState& state);

// Draws page of the monthly list in the grouping of the report (OverflowError when a sum does not fit).
void DrawMonthlyList(const TPayrollState& state, const TInjiState& inji, TPageModel& model, int page);

} // namespace payroll
