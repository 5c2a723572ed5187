#pragma once

#include "print/PageModel.h"

#include <QString>
#include <cstdint>

namespace withholding {

struct TWithholdingState;
struct TGensenOptions;

// What the withholding forms draw from and onto: the year's data, the settings (the 種別 text) and
// the page model at the copy's origin.
struct TFormContext {
    const TWithholdingState& State;
    const TGensenOptions& Options;
    TPageModel& Model;
};

// Empty for n <= 0, else n in decimal.
QString IntToStrBlank(int n);

// The era of an index of the entry windows' era lists: 1 明治, 2 大正, 3 昭和, 4 平成, 5 令和, else
// empty.
QString EraNameOfIndex(int index);

// The forms' rules: lines with the current pen, the thin one unless a form chooses another.
void UsePen(TPageModel& model, int width);

// A form starts in "ＭＳ 明朝" with no bold, underline or italic at the normal width.
void ResetFormFont(TPageModel& model);

inline const QString kMincho = QStringLiteral("ＭＳ 明朝");
inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kCircle = QStringLiteral("○");

// One literal caption of a form's caption table.
enum class CaptionKind : uint8_t { Plain, Vertical, Narrow, Narrower };
struct TCaption {
    float Y;
    float Points;
    CaptionKind Kind;
    uint8_t Copies; // bit k - 1 for copy k
    float X;
    const char16_t* Text;
    // The rule or frame the caption ends before, or 0: a caption that would reach it is drawn smaller.
    float Right = 0;
};

// Draws the captions of a table that belong to the copy.
void DrawCaptions(TPageModel& model, const TCaption* captions, std::size_t count, int copy);
template <std::size_t N>
void DrawCaptions(TPageModel& model, const TCaption (&captions)[N], int copy) {
    DrawCaptions(model, captions, N, copy);
}

} // namespace withholding
