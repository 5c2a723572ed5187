#pragma once

#include "formats/YearFile.h"

// The withholding-slip program's state: one object for the whole run.
struct TWithholdingState {
    TSessionInfo SessionInfo;
};
