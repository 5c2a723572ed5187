#pragma once

#include "withholding/print/FormContext.h"

namespace withholding {

// The withholding slip of the layout up to Heisei 27 at the model's copy origin: copy 1 for the tax
// office, 2 for the recipient, 3 and 4 the salary payment reports for the municipality.
void DrawWithholdingSlipOld(const TFormContext& form, int slot, int copy);

} // namespace withholding
