#pragma once

#include "withholding/print/FormContext.h"

namespace withholding {

// The withholding slip of the Heisei-28 layout at the model's copy origin: copy 1 for the recipient,
// 2 for the tax office, 3 the salary payment report for the municipality. Slot 0 draws nothing.
void DrawWithholdingSlip28(const TFormContext& form, int slot, int copy);

// Its pieces, drawn at the same origin in the current size.
// An amount in the three-digit groups of the form's amount boxes (modes 1 to 3 are the box widths).
void DrawAmountGroups(TPageModel& model, int mode, int32_t amount, float x, float y);
// An individual or corporate number one digit a box; nothing for 0.
void DrawNumberBoxes(TPageModel& model, int mode, float x, float y, int64_t number);
// The box of the spouse (kind 1), a dependant (2) or a dependant under 16 (3).
void DrawFamilyBox(TPageModel& model, int kind, int number, bool strike, float x, float y);

} // namespace withholding
