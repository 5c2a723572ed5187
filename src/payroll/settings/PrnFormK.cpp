/*
 * Salary form of the shared item dialog: the salary kind, which has the attendance grid, with its
 * own title and first-use notice.
 */
#include "payroll/settings/PrnFormK.h"

namespace payroll {

TfmPrnFormK::TfmPrnFormK(TPayrollState& state, QWidget* parent)
    : TfmPrnFormBase(state, TItemKind::Salary, QStringLiteral("給与明細書印刷項目の設定"),
                     QStringLiteral("給与明細書に印刷する項目を設定して下さい。"), parent) {}

} // namespace payroll
