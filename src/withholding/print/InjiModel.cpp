/*
 * The print dialog's logic without widgets: texts and settings names for a print kind, the list's
 * check states turned into employee slots and counts, a page mapped to its slots, and one sheet
 * drawn. DrawPage places each copy of a form by moving the page model's origin before calling that
 * form's drawing. When the settings ask for them, it then draws the cut lines from origin 0,0.
 */
#include "withholding/print/InjiModel.h"

#include "platform/NumberFormat.h"
#include "withholding/Common.h"
#include "withholding/MainLogic.h"
#include "withholding/print/RefundNotice.h"
#include "withholding/print/Slip28.h"
#include "withholding/print/SlipOld.h"
#include "withholding/settings/OptionLogic.h"

namespace withholding {

QString InjiCaption(const QString& caption) {
    return caption + QStringLiteral("の印刷");
}

QString PrintInfoSection(int printKind) {
    return Format(u"PrintInfo%d", {printKind});
}

QString PaperText(int printKind) {
    return printKind == pkKanpukin ? QStringLiteral(" Ｂ５用紙・縦  [182mm×257mm]")
                                   : QStringLiteral(" Ａ４用紙・横  [297mm×210mm]");
}

std::pair<int, int> DefaultPaper(int printKind) {
    return printKind == pkKanpukin ? std::pair{13, 1} : std::pair{9, 2};
}

QString PrnInfoText(const TInjiState& inji) {
    return Format(u" %d枚 [%d名]", {inji.PageCount, inji.PersonCount});
}

int PrintLogEvent(int printKind) {
    switch (printKind) {
    case pkGensen:
        return 21;
    case pkSiharai:
        return 22;
    default:
        return 0;
    }
}

void ReadSelection(TInjiState& inji, const QStringList& rows, const std::vector<bool>& checked) {
    inji.Slots.clear();
    for (int row = 0; row < rows.size(); ++row) {
        // A row with no matching check entry counts as unchecked.
        if (static_cast<std::size_t>(row) < checked.size() && checked[static_cast<std::size_t>(row)]) {
            inji.Slots.push_back(SlotOfRow(rows[row]));
        }
    }
    inji.PersonCount = static_cast<int>(inji.Slots.size());
    // Refund notices fit two a sheet, so 3 people need (3 + 1) / 2 = 2 pages; the other kinds
    // print one sheet per person.
    inji.PageCount = inji.PrintKind == pkKanpukin ? (inji.PersonCount + 1) / 2 : inji.PersonCount;
}

std::pair<int, int> PageSlots(const TInjiState& inji, int page) {
    const auto slotAt = [&inji](int index) {
        // An index outside the slots gives 0, which DrawPage treats as nothing to draw.
        return index >= 1 && static_cast<std::size_t>(index) <= inji.Slots.size()
                   ? inji.Slots[static_cast<std::size_t>(index - 1)]
                   : 0;
    };
    if (inji.PrintKind == pkKanpukin) {
        // Page 2 takes the slots at positions 3 and 4; with three people the second is 0.
        return {slotAt(2 * page - 1), slotAt(2 * page)};
    }
    return {slotAt(page), 0};
}

PageAdjust GensenAdjust(const TGensenOptions& options) {
    PageAdjust adjust;
    adjust.PrAdjustH = options.PrAdjustH;
    adjust.PrAdjustV = options.PrAdjustV;
    adjust.Lines = LinePen::Current;
    return adjust;
}

namespace {

void AtOrigin(TPageModel& model, float x, float y) {
    model.PrintOrigin = {x, y};
}

} // namespace

void DrawPage(const TWithholdingState& state, const TGensenOptions& options, const TInjiState& inji,
              TPageModel& model, int slot1, int slot2) {
    model.PrintCanvas->SetPenColor(Qt::black);
    model.PrintCanvas->SetTextColor(Qt::black);
    const TFormContext form{state, options, model};
    // Slots outside 1..80 draw nothing.
    const bool slot1Valid = slot1 >= 1 && slot1 <= 80;
    switch (inji.PrintKind) {
    case pkGensen:
    case pkSiharai:
        if (!slot1Valid) {
            break;
        }
        if (inji.PrintKind == pkSiharai || inji.NewLayout) {
            // Salary payment reports put copy 3 on both halves; slips put copies 1 and 2 side by
            // side.
            const int left = inji.PrintKind == pkSiharai ? 3 : 1;
            const int right = inji.PrintKind == pkSiharai ? 3 : 2;
            AtOrigin(model, -5, 0);
            DrawWithholdingSlip28(form, slot1, left);
            AtOrigin(model, 138, 0);
            DrawWithholdingSlip28(form, slot1, right);
        } else {
            // The old slip layout puts four copies in the quarters of the sheet, left column
            // first.
            const std::pair<float, float> origins[] = {{-18, 0}, {-18, 105}, {130.5f, 0}, {130.5f, 105}};
            for (int copy = 1; copy <= 4; ++copy) {
                AtOrigin(model, origins[copy - 1].first, origins[copy - 1].second);
                DrawWithholdingSlipOld(form, slot1, copy);
            }
        }
        break;
    case pkKanpukin:
        if (slot1Valid) {
            AtOrigin(model, 0, 0);
            DrawRefundNotice(form, inji.NewLayout, slot1);
        }
        if (slot2 >= 1 && slot2 <= 80) {
            // The second notice is offset 130 down, just below the cut line at 128.5.
            AtOrigin(model, 0, 130);
            DrawRefundNotice(form, inji.NewLayout, slot2);
        }
        break;
    default:
        break;
    }
    if (!options.PrintLine) {
        return;
    }
    // The origin is reset so the cut lines fall on the sheet itself, not relative to the last copy
    // drawn.
    AtOrigin(model, 0, 0);
    model.PrintCanvas->SetPenWidth(model.ThinPen);
    model.PrintCanvas->SetPenColor(Qt::black);
    if (inji.PrintKind == pkKanpukin) {
        model.PutDashedLine(10, 128.5, 172, 128.5);
        return;
    }
    // The other kinds get a vertical cut between the halves, and the old slip layout also a
    // horizontal one between its rows.
    model.PutDashedLine(148.5, 10, 148.5, 200);
    if (inji.PrintKind == pkGensen && !inji.NewLayout) {
        model.PutDashedLine(10, 105, 287, 105);
    }
}

} // namespace withholding
