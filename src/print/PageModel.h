#pragma once

#include "platform/Cp932.h"
#include "print/DrawSurface.h"

#include <QString>
#include <cstdint>

// The millimetre page model both programs draw their reports with: the values a target (printer,
// preview, image) sets before a page, the current print font, and the primitives that turn
// millimetres into device pixels. It is a value: renderers get it by reference and nothing reads
// globals, so a report drawn twice on two targets cannot disturb the settings.

struct SinglePoint {
    float X = 0;
    float Y = 0;
};

struct IntPoint {
    int32_t X = 0;
    int32_t Y = 0;
};

// How wide the cells of the current font are.
enum class WidthMode : uint8_t {
    Normal = 0,   // a single-byte cell is half the height
    Narrow = 1,   // 3/7 of the height
    Narrower = 2, // 3/9 of the height (the withholding forms)
};

// Which pen a line takes: the payroll reports draw every line thin; the withholding forms draw with the
// pen the form set last and shorten thick vertical lines by 0.2 mm so they do not run past a frame.
enum class LinePen : uint8_t { AlwaysThin, Current };

struct TFontInfo {
    QString FaceName = QStringLiteral("ＭＳ 明朝");
    float Size = 0; // the character cell's height in millimetres
    bool Bold = false;
    bool Underline = false;
    bool Italic = false;
    WidthMode Narrow = WidthMode::Normal;
};

// What the user's options and the report add to every coordinate and to shading.
struct PageAdjust {
    double PrAdjustH = 0; // millimetres, positive moves right
    double PrAdjustV = 0; // millimetres, positive moves down
    bool NoBakCol = false;
    LinePen Lines = LinePen::AlwaysThin;
};

class TPageModel {
public:
    SinglePoint DotsPerMm;
    IntPoint PrinterOffset; // whole millimetres
    SinglePoint PrintOrigin;
    int32_t ThinPen = 1;
    int32_t ThickPen = 1;
    TFontInfo PrintFont;
    PageAdjust Adjust;
    // Added to PrAdjustV while a report draws: the ledger and the monthly list sit higher on the sheet.
    double ExtraShiftV = 0;
    // The bottom edge of the printer's printable area, in millimetres from the sheet's top edge; 0 when
    // the target has no printer behind it.
    float PrintableBottom = 0;
    DrawSurface* PrintCanvas = nullptr;

    // The colour of shading: Windows colour 16768443, a light blue.
    static constexpr uint32_t kShadeColor = 16768443;

    // points / 2.8; the payroll reports pass whole points, the withholding forms fractions.
    void SetFontSize(float points);
    void PutText(const Cp932String& text, float x, float y);
    void PutText(const QString& text, float x, float y);
    // PutText in a cell of the given width: a text that would run past it is drawn at the size that
    // just fits, so a long name stays out of the next cell.
    void PutTextWithin(const Cp932String& text, float x, float y, float width);
    void PutTextWithin(const QString& text, float x, float y, float width);
    // A text centred in the cell from x to x + width; one that would run past it is drawn at the size
    // that just fits, with its middle on the middle of the full-size line.
    void PutTextCentredWithin(const QString& text, float x, float y, float width);
    void PutLine(float x1, float y1, float x2, float y2);
    void PutRect(float x1, float y1, float x2, float y2);
    void PutShade(float x1, float y1, float x2, float y2);
    // An outline ellipse with the thin pen (the circled marks of the withholding forms).
    void PutEllipse(float x1, float y1, float x2, float y2);

    // The withholding forms' own primitives.
    // Written downwards from (x, y) in the vertical Mincho face at the current size, whatever the
    // current face, flags and width: the column's top edge is at x and it lies to the left of x.
    void PutVerticalText(const Cp932String& text, float x, float y);
    void PutVerticalText(const QString& text, float x, float y);
    // A 5.5 mm circle with the thin pen round the first two characters of the text at (x, y), narrower
    // where its right side would pass right (when right is not 0), and the text without its padding
    // blanks in the middle of the circle, smaller when it would not fit inside.
    void PutCircledText(const QString& text, float x, float y, float right = 0);
    // A vertical line at x from y1 to y2: plain for kind 1; kind 2 ends in "▼" and "▲", any other kind
    // in "▽" and "△".
    void PutArrowLine(uint8_t kind, float x, float y1, float y2);
    // Dashes and gaps of 0.4 mm with the current pen, from the left (or upper) end, starting with a dash
    // and ending exactly at the far end.
    void PutDashedLine(double x1, double y1, double x2, double y2);
    static inline const QString kVerticalFace = QStringLiteral("@ＭＳ 明朝");

    // A millimetre point on the sheet after the offsets, kept in single precision as the device
    // arithmetic expects; and the device pixel of such a point.
    SinglePoint Shifted(float x, float y) const;
    QPoint Device(SinglePoint shifted) const;
    QPoint DeviceOf(float x, float y) const { return Device(Shifted(x, y)); }
    // The advance of one byte of the current font, in millimetres.
    float ByteAdvance() const;

private:
    DrawSurface& Canvas() const;
};

// The printer's pens for a horizontal resolution: Round(dpi / 360 × 2) and Round(dpi / 360 × 5).
int32_t PrinterThinPen(int dpiX);
int32_t PrinterThickPen(int dpiX);
// A physical offset in device pixels as whole millimetres, rounded (4.2 mm → 4, 4.6 mm → 5).
int32_t OffsetInMm(int offsetPixels, int dpi);
// Rounds a × b / c to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c);
