/*
 * Helpers shared by the withholding forms: font and pen resets, blank-for-zero numbers, era names
 * by list index, and a table-driven caption painter. The painter draws each caption only on the
 * copies its bit mask names and switches the narrow width just for that caption.
 */
#include "withholding/print/FormContext.h"

#include "withholding/yearend/DateRules.h"

namespace withholding {

void UsePen(TPageModel& model, int width) {
    model.PrintCanvas->SetPenWidth(width);
}

QString IntToStrBlank(int n) {
    return n <= 0 ? QString() : QString::number(n);
}

QString EraNameOfIndex(int index) {
    // The era lists of the entry windows: 0 none, 1 明治 .. 4 平成, 5 令和.
    return index >= 1 && index < kResidenceEras.size() ? kResidenceEras[index] : QString();
}

void ResetFormFont(TPageModel& model) {
    model.PrintFont.FaceName = kMincho;
    model.PrintFont.Bold = false;
    model.PrintFont.Underline = false;
    model.PrintFont.Italic = false;
    model.PrintFont.Narrow = WidthMode::Normal;
}

namespace {

// The room kept between a caption and the rule it must end before: the rule's own half width and a
// hair's gap.
constexpr float kRuleClearance = 0.3f;

void PutCaptionText(TPageModel& model, const TCaption& c, const QString& text) {
    if (c.Right > 0) {
        // The width runs to the rule less the clearance, so X 10 and Right 40 allow 29.7.
        model.PutTextWithin(text, c.X, c.Y, c.Right - c.X - kRuleClearance);
    } else {
        model.PutText(text, c.X, c.Y);
    }
}

} // namespace

void DrawCaptions(TPageModel& model, const TCaption* captions, std::size_t count, int copy) {
    for (std::size_t i = 0; i < count; ++i) {
        const TCaption& c = captions[i];
        // Copy k tests bit k - 1, so Copies 5 (binary 101) draws on copies 1 and 3; copy must be
        // at least 1 for the shift.
        if ((c.Copies & (1u << (copy - 1))) == 0) {
            continue;
        }
        model.SetFontSize(c.Points);
        const QString text = QString::fromUtf16(c.Text);
        switch (c.Kind) {
        case CaptionKind::Vertical:
            model.PutVerticalText(text, c.X, c.Y);
            break;
        case CaptionKind::Narrow:
        case CaptionKind::Narrower:
            model.PrintFont.Narrow = c.Kind == CaptionKind::Narrow ? WidthMode::Narrow : WidthMode::Narrower;
            PutCaptionText(model, c, text);
            // Restored right away so the narrow width does not leak into the next caption or the
            // form's own text.
            model.PrintFont.Narrow = WidthMode::Normal;
            break;
        case CaptionKind::Plain:
            PutCaptionText(model, c, text);
            break;
        }
    }
}

} // namespace withholding
