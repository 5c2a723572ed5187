/*
 * Turns millimetre coordinates into device pixels and passes them to the DrawSurface in
 * PrintCanvas, which must be set before any Put call. Every point goes first through Shifted,
 * which applies the adjustments, origin and printer offset, and then through Device, which scales
 * by DotsPerMm and rounds. Texts are counted in CP932 bytes, so one byte advances one ByteAdvance
 * and a pair advances two. The fitting helpers change PrintFont.Size only for the draw and then
 * restore it.
 */
#include "print/PageModel.h"

#include "platform/WinColor.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// nearbyint in the default rounding mode rounds halves to even: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundToDevice(double v) {
    // Rounding halves to even, as the device arithmetic always has.
    const double r = std::nearbyint(v);
    // The negated test also rejects NaN, since every comparison with NaN is false.
    if (!(r >= INT32_MIN && r <= INT32_MAX)) {
        throw std::range_error("device coordinate out of range");
    }
    return static_cast<int32_t>(r);
}

// Full-width marks that lie along the line of a text: in a vertical column they turn with it.
bool RunsAlongLine(const QString& c) {
    static const QString kAlong = QStringLiteral("（）「」『』［］｛｝〔〕【】ー－～…‥＝");
    return c.size() == 1 && kAlong.contains(c[0]);
}

// Walks a text character by character: step(character, drawn, bytes) for each, bytes = 2 for a
// double-byte pair. A lone lead byte at the end is no character: it takes its cell and draws nothing.
template <class Step>
void ForEachCharacter(const Cp932String& text, Step step) {
    for (std::size_t i = 0; i < text.Size();) {
        // A lead byte followed by any byte is a pair, whatever that second byte is.
        const bool pair = IsCp932LeadByte(text.At(i)) && i + 1 < text.Size();
        const std::size_t bytes = pair ? 2 : 1;
        // Only a lead byte in the last position is left undrawn.
        const bool drawn = pair || !IsCp932LeadByte(text.At(i));
        step(drawn ? text.Mid(i, bytes).ToUnicode() : QString(), drawn, bytes);
        i += bytes;
    }
}

} // namespace

DrawSurface& TPageModel::Canvas() const {
    if (PrintCanvas == nullptr) {
        throw std::logic_error("page model without a drawing surface");
    }
    return *PrintCanvas;
}

void TPageModel::SetFontSize(float points) {
    // 10 points gives a cell 3.571 mm high.
    PrintFont.Size = static_cast<float>(points / 2.8);
}

SinglePoint TPageModel::Shifted(float x, float y) const {
    const double adjustV = Adjust.PrAdjustV + ExtraShiftV;
    // Example: x 10, PrAdjustH 1, PrintOrigin.X 0 and PrinterOffset.X 4 give 7 mm.
    return {static_cast<float>(double(x) + Adjust.PrAdjustH + double(PrintOrigin.X) - PrinterOffset.X),
            static_cast<float>(double(y) + adjustV + double(PrintOrigin.Y) - PrinterOffset.Y)};
}

QPoint TPageModel::Device(SinglePoint shifted) const {
    // At 11.811 dots/mm, 7 mm is 82.68, so the point lands on pixel 83.
    return QPoint(RoundToDevice(double(shifted.X) * double(DotsPerMm.X)),
                  RoundToDevice(double(shifted.Y) * double(DotsPerMm.Y)));
}

float TPageModel::ByteAdvance() const {
    switch (PrintFont.Narrow) {
    case WidthMode::Narrow:
        // Size 3.5 gives an advance of 1.5 here, 1.1667 for Narrower and 1.75 for Normal.
        return static_cast<float>(double(PrintFont.Size) * 3 / 7);
    case WidthMode::Narrower:
        return static_cast<float>(double(PrintFont.Size) * 3 / 9);
    case WidthMode::Normal:
        break;
    }
    return static_cast<float>(double(PrintFont.Size) / 2);
}

void TPageModel::PutText(const QString& text, float x, float y) {
    PutText(Cp932String::FromUnicode(text), x, y);
}

void TPageModel::PutTextWithin(const QString& text, float x, float y, float width) {
    PutTextWithin(Cp932String::FromUnicode(text), x, y, width);
}

void TPageModel::PutTextWithin(const Cp932String& text, float x, float y, float width) {
    const float size = PrintFont.Size;
    // The advance is proportional to Size, so scaling Size by width / needed makes the text
    // exactly fill the width. Example: 10 bytes × 1.75 = 17.5 in a 14 mm cell scales the size by
    // 0.8.
    const double needed = double(text.Size()) * double(ByteAdvance());
    if (needed > double(width)) {
        PrintFont.Size = static_cast<float>(double(size) * double(width) / needed);
    }
    PutText(text, x, y);
    PrintFont.Size = size;
}

void TPageModel::PutTextCentredWithin(const QString& text, float x, float y, float width) {
    const Cp932String bytes = Cp932String::FromUnicode(text);
    const float size = PrintFont.Size;
    double needed = double(bytes.Size()) * double(ByteAdvance());
    if (needed > double(width)) {
        PrintFont.Size = static_cast<float>(double(size) * double(width) / needed);
        // The shrunk text fills the cell exactly, so its x offset becomes 0.
        needed = width;
    }
    PutText(bytes, static_cast<float>(double(x) + (double(width) - needed) / 2),
            static_cast<float>(double(y) + (double(size) - double(PrintFont.Size)) / 2));
    PrintFont.Size = size;
}

void TPageModel::PutText(const Cp932String& text, float x, float y) {
    DrawSurface& canvas = Canvas();
    TextFont font;
    font.FaceName = PrintFont.FaceName;
    font.PixelHeight = RoundToDevice(double(PrintFont.Size) * double(DotsPerMm.Y));
    if (PrintFont.Narrow == WidthMode::Narrow) {
        // Derived from the rounded height, so a 42 pixel cell gives 18 in Narrow; in Normal
        // PixelWidth stays 0.
        font.PixelWidth = RoundToDevice(font.PixelHeight / 7.0 * 3);
    } else if (PrintFont.Narrow == WidthMode::Narrower) {
        font.PixelWidth = RoundToDevice(font.PixelHeight / 9.0 * 3);
    }
    font.Bold = PrintFont.Bold;
    font.Italic = PrintFont.Italic;

    const SinglePoint start = Shifted(x, y);
    const float advance = ByteAdvance();
    float cx = start.X;
    std::vector<TextChar> chars;
    chars.reserve(text.Size());
    ForEachCharacter(text, [&](const QString& c, bool drawn, std::size_t bytes) {
        if (drawn) {
            chars.push_back({c, Device({cx, start.Y}), QPointF(cx, start.Y)});
        }
        // An undrawn lone lead byte still advances cx, so the underline covers its cell.
        cx = static_cast<float>(double(cx) + double(bytes) * double(advance));
    });
    canvas.Text(font, chars);

    // A line of no length would still leave a dot under an empty text.
    if (PrintFont.Underline && !text.Empty()) {
        const int oldWidth = canvas.PenWidth();
        // ThinPen 2 gives 2.4, which rounds to 2; the caller's pen width is restored after the
        // line.
        canvas.SetPenWidth(RoundToDevice(ThinPen * 1.2));
        // The underline lies on the bottom edge of the cell and ends at the end of the last cell.
        const float lineY = static_cast<float>(double(start.Y) + double(PrintFont.Size));
        canvas.Line(Device({start.X, lineY}), Device({cx, lineY}));
        canvas.SetPenWidth(oldWidth);
    }
}

void TPageModel::PutLine(float x1, float y1, float x2, float y2) {
    DrawSurface& canvas = Canvas();
    SinglePoint from = Shifted(x1, y1);
    SinglePoint to = Shifted(x2, y2);
    if (Adjust.Lines == LinePen::AlwaysThin) {
        // The thin pen stays set after this call.
        canvas.SetPenWidth(ThinPen);
    } else if (canvas.PenWidth() == ThickPen && from.X == to.X) {
        to.Y = static_cast<float>(double(to.Y) - 0.2);
    }
    canvas.Line(Device(from), Device(to));
}

void TPageModel::PutRect(float x1, float y1, float x2, float y2) {
    Canvas().Rect(DeviceOf(x1, y1), DeviceOf(x2, y2));
}

void TPageModel::PutShade(float x1, float y1, float x2, float y2) {
    if (Adjust.NoBakCol) {
        return;
    }
    Canvas().Fill(DeviceOf(x1, y1), DeviceOf(x2, y2), WinColor(kShadeColor));
}

void TPageModel::PutEllipse(float x1, float y1, float x2, float y2) {
    DrawSurface& canvas = Canvas();
    // The thin pen stays set after this call.
    canvas.SetPenWidth(ThinPen);
    canvas.Ellipse(DeviceOf(x1, y1), DeviceOf(x2, y2));
}

void TPageModel::PutVerticalText(const QString& text, float x, float y) {
    PutVerticalText(Cp932String::FromUnicode(text), x, y);
}

void TPageModel::PutVerticalText(const Cp932String& text, float x, float y) {
    DrawSurface& canvas = Canvas();
    TextFont font;
    // The vertical face is always used, with no bold, italic or narrow width taken from PrintFont.
    font.FaceName = kVerticalFace;
    font.PixelHeight = RoundToDevice(double(PrintFont.Size) * double(DotsPerMm.Y));

    const SinglePoint start = Shifted(x, y);
    // The column's cells are Size wide and lie to the left of x.
    const float left = static_cast<float>(double(start.X) - double(PrintFont.Size));
    // This advance ignores WidthMode: a pair advances a full Size, which makes a square cell for
    // an upright glyph.
    const float advance = static_cast<float>(double(PrintFont.Size) / 2);
    float cy = start.Y;
    std::vector<TextChar> chars;
    chars.reserve(text.Size());
    ForEachCharacter(text, [&](const QString& c, bool drawn, std::size_t bytes) {
        if (drawn) {
            chars.push_back({c, Device({left, cy}), QPointF(left, cy), bytes == 1 || RunsAlongLine(c)});
        }
        cy = static_cast<float>(double(cy) + double(bytes) * double(advance));
    });
    canvas.VerticalText(font, chars);
}

void TPageModel::PutCircledText(const QString& text, float x, float y, float right) {
    const double left = double(x) - 0.7;
    const double top = double(y) - 0.5;
    double diameter = 5.5;
    if (right > 0) {
        // Example: x 10 and right 14 give left 9.3 and a diameter of 4.7.
        diameter = std::min(diameter, double(right) - left);
    }
    PutEllipse(static_cast<float>(left), static_cast<float>(top), static_cast<float>(left + diameter),
               static_cast<float>(top + diameter));
    // A year is formatted two wide: a one-digit year belongs in the middle, not in the right half.
    constexpr double kInset = 0.4;
    // The text is centred between insets of 0.4 mm on each side, so a 5.5 mm circle gives it a
    // width of 4.7 mm.
    PutTextCentredWithin(text.trimmed(), static_cast<float>(left + kInset), y,
                         static_cast<float>(diameter - 2 * kInset));
}

void TPageModel::PutArrowLine(uint8_t kind, float x, float y1, float y2) {
    if (kind == 1) {
        PutLine(x, y1, x, y2);
        return;
    }
    // The line is shortened by 0.8 mm at the top and 0.9 mm at the bottom.
    PutLine(x, static_cast<float>(double(y1) + 0.8), x, static_cast<float>(double(y2) - 0.9));
    const float size = PrintFont.Size;
    SetFontSize(4);
    const float markX = static_cast<float>(double(x) - 0.7);
    PutText(QString(kind == 2 ? u'▼' : u'▽'), markX, static_cast<float>(double(y1) - 0.2));
    PutText(QString(kind == 2 ? u'▲' : u'△'), markX, static_cast<float>(double(y2) - 1.4));
    PrintFont.Size = size;
}

void TPageModel::PutDashedLine(double x1, double y1, double x2, double y2) {
    // A zero-length line would divide by zero in the dash calculation below.
    if (x1 == x2 && y1 == y2) {
        return;
    }
    // From the end with the smaller X; of a vertical line, from the upper end.
    if (x2 < x1 || (x2 == x1 && y2 < y1)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    constexpr double kDash = 0.4;
    const double length = std::hypot(x2 - x1, y2 - y1);
    // Converts 0.4 mm along the line's own direction into pixels: a 10 mm horizontal line at
    // 11.811 dots/mm gives 0.4 × 118.11 / 10 = 4.72.
    const double dash = kDash / length * std::hypot((x2 - x1) * DotsPerMm.X, (y2 - y1) * DotsPerMm.Y);
    Canvas().DashedLine(DeviceOf(static_cast<float>(x1), static_cast<float>(y1)),
                        DeviceOf(static_cast<float>(x2), static_cast<float>(y2)), dash);
}

int32_t PrinterThinPen(int dpiX) {
    // 600 dpi gives 3.33, which rounds to 3; the thick pen below gives 8.33, which rounds to 8.
    return RoundToDevice(dpiX / 360.0 * 2);
}

int32_t PrinterThickPen(int dpiX) {
    return RoundToDevice(dpiX / 360.0 * 5);
}

int32_t OffsetInMm(int offsetPixels, int dpi) {
    const float dotsPerMm = static_cast<float>(dpi / 25.4);
    // At 300 dpi, 11.811 dots/mm, 50 pixels is 4.23 mm, which rounds to 4.
    return RoundToDevice(offsetPixels / double(dotsPerMm));
}

int MulDiv(int a, int b, int c) {
    const double v = double(a) * double(b) / double(c);
    // std::round takes halves away from zero: MulDiv(5, 1, 2) is 3 and MulDiv(-5, 1, 2) is -3.
    return static_cast<int>(std::round(v));
}
