#pragma once

#include "formats/YearFile.h"

#include <functional>

namespace payroll {

// Whether the open period differs from its copy in the file. collectAndCalculateAll first brings the
// images up to what the workbook shows; the comparison is the file's own (canonical strings). With ask
// and a change, the save question is asked and its answer (mrYes, mrNo, mrCancel) returned; otherwise
// mrNo. A file that cannot be read is reported; with ask the answer is then mrNo (nothing to save into,
// and the window must still be able to close), without ask changed is true.
int CheckPeriodChanged(const TSessionInfo& session, TPeriodImages& images, bool ask, bool& changed,
                       const std::function<void()>& collectAndCalculateAll);

} // namespace payroll
