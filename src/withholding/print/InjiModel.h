#pragma once

#include "print/PageModel.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace withholding {

struct TWithholdingState;
struct TGensenOptions;

// The print request of the withholding program's print dialog, without a window: its kind, its pages
// and the slots it prints, and the page assembly that places the copies of a form on a sheet.

enum TWithholdingPrintKind : int {
    pkGensen = 1,   // withholding slips
    pkKanpukin = 2, // refund notices, two a sheet
    pkSiharai = 5,  // salary payment reports
};

struct TInjiState {
    int PrintKind = pkGensen;
    int PageCount = 0;
    int PersonCount = 0;
    bool NewLayout = true;
    std::vector<int> Slots; // of the checked rows, in list order
};

// The dialog's caption for the caller's one: "源泉徴収票の印刷".
QString InjiCaption(const QString& caption);
// The settings section of the kind's printer: "PrintInfo1".
QString PrintInfoSection(int printKind);
// " Ｂ５用紙・縦  [182mm×257mm]" for refund notices, " Ａ４用紙・横  [297mm×210mm]" for the others.
QString PaperText(int printKind);
// The paper a kind has when no settings of its own are stored: {Windows paper number, orientation}.
std::pair<int, int> DefaultPaper(int printKind);
// " %d枚 [%d名]"
QString PrnInfoText(const TInjiState& inji);
// The log event a finished job writes: 21 slips, 22 salary payment reports, 0 none (refund notices).
int PrintLogEvent(int printKind);

// Sets the slots, PersonCount and PageCount from the list's rows and their check states.
void ReadSelection(TInjiState& inji, const QStringList& rows, const std::vector<bool>& checked);

// The employee slots of page 1..PageCount: one for slips and reports, two refund notices (the second
// 0 when there is none).
std::pair<int, int> PageSlots(const TInjiState& inji, int page);

// The print offsets of the settings and the withholding forms' lines with the current pen.
PageAdjust GensenAdjust(const TGensenOptions& options);

// One sheet of the request: the copies of the kind's form at their origins, then the cut lines when
// the settings ask for them.
void DrawPage(const TWithholdingState& state, const TGensenOptions& options, const TInjiState& inji,
              TPageModel& model, int slot1, int slot2);

} // namespace withholding
