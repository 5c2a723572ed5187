/*
 * Bonus form of the shared item dialog: the bonus kind, which has no attendance grid, with its own
 * title and notice.
 */
#include "payroll/settings/PrnFormS.h"

namespace payroll {

TfmPrnFormS::TfmPrnFormS(TPayrollState& state, QWidget* parent)
    : TfmPrnFormBase(state, TItemKind::Bonus, QStringLiteral("賞与明細書印刷項目の設定"),
                     QStringLiteral("賞与明細書に印刷する項目を設定して下さい。"), parent) {}

} // namespace payroll
