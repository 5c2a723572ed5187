#pragma once

#include "formats/PeriodRecords.h"
#include "payroll/print/DaichoRows.h"
#include "print/PageModel.h"

#include <QString>
#include <functional>
#include <vector>

namespace payroll {

// What the ledger and the monthly list draw alike: a table of the rows below a heading row, shaded
// every other row, in a thick frame, with the row labels, their separator lines and the two framed
// totals; and columns of values written downwards row by row.

inline constexpr float kDaichoTop = 29.0f;
inline constexpr float kDaichoRowHeight = 4.4f;
inline constexpr float kDaichoFirstRowY = 33.9f;
// The heading sits 7 mm higher on the sheet, the table 10 mm.
inline constexpr double kDaichoHeadingShift = -7.0;
inline constexpr double kDaichoTableShift = -10.0;

// The rows of a page whose table shift is on: every row of the settings, but for additions beyond the
// removals (a hand-edited setting) that would put the table's bottom past the printable area or the
// sheet's edge.
std::vector<TDaichoRow> DaichoPageRows(const TPageModel& model, const TOptionRecord& options,
                                       const TDaichoFlags& add, const TDaichoFlags& del);

// Starts a page's heading: black text in the plain 明朝 face, the heading's shift on. The font to change.
TFontInfo& StartDaichoHeading(TPageModel& model);

// The table from the left edge (10 mm) to right; columns draws the column lines and titles once the
// narrow face is on. Leaves the narrow face on and the font not bold.
void DrawDaichoTable(TPageModel& model, const std::vector<TDaichoRow>& rows, float right,
                     const std::function<void()>& columns);

// One column of values: the attendance texts (empty when attendance is null, as for a bonus period of
// the ledger) and every amount as FormatAmount(9), the totals bold.
void DrawDaichoColumn(TPageModel& model, const std::vector<TDaichoRow>& rows, float x,
                      const TKintaiRecord* attendance, int timeStyle, const TSikyuRecord& s,
                      const TKoujoRecord& k);

// The total column: bold throughout, no attendance totals, every sum as FormatAmount(10).
void DrawDaichoTotals(TPageModel& model, const std::vector<TDaichoRow>& rows, float x,
                      const TDaichoSums& sums);

} // namespace payroll
