#pragma once

#include "withholding/print/FormContext.h"

namespace withholding {

// One refund notice of the employee of the slot at the model's copy origin, from the record of the
// year's layout (newLayout: the Heisei-28 one).
void DrawRefundNotice(const TFormContext& form, bool newLayout, int slot);

} // namespace withholding
