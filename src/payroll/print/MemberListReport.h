#pragma once

#include "payroll/Common.h"
#include "payroll/print/InjiModel.h"
#include "print/PageModel.h"

#include <QString>
#include <array>

namespace payroll {

// The employee register list (社員名簿一覧表), A4 landscape: ten employees in service or on leave per
// page, thirty rows of register data each.

constexpr int kMemberListRows = 30;

// The texts of one employee's column, row by row; a value that names no list item (a damaged record)
// gives an empty text.
std::array<QString, kMemberListRows> MemberListColumn(const TPayrollState& state, int slot);
// The row labels, with the user's names of the fixed allowances and deductions.
std::array<QString, kMemberListRows> MemberListLabels(const TPayrollState& state);
// Whether row r is written at a column's text position (else at its amount position).
bool IsMemberListTextRow(int row);

void DrawMemberList(const TPayrollState& state, const TInjiState& inji, TPageModel& model, int page);

} // namespace payroll
