/*
 * Scales the sheet to fill the box's height or width times the factor, centres it horizontally,
 * then derives the zoom and the printable area from that sheet size.
 */
#include "print/PreviewLayout.h"

#include <QString>
#include <algorithm>
#include <cmath>

namespace {

int Round(double v) {
    return static_cast<int>(std::nearbyint(v));
}

// Screens of these ratios are wide enough for a landscape sheet at full height.
bool FillsHeight(const QSize& screen) {
    const QString ratio = QString::number(double(screen.width()) / screen.height(), 'f', 2);
    return ratio == u"1.33" || ratio == u"1.60" || ratio == u"1.71" || ratio == u"1.78";
}

} // namespace

PreviewLayout LayoutPreview(const PreviewLayoutInput& in) {
    const double w = in.PhysicalPage.width();
    const double h = in.PhysicalPage.height();
    int paperWidth = 0;
    int paperHeight = 0;
    if (FillsHeight(in.Screen) || h > w) {
        paperHeight = in.Factor * in.Box.height();
        paperWidth = Round(w * paperHeight / h);
    } else {
        paperWidth = in.Factor * in.Box.width();
        paperHeight = Round(h * paperWidth / w);
    }
    PreviewLayout out;
    // A sheet wider than the box, as at factor 2, starts at the left edge instead of a negative
    // position.
    const int left = std::max((in.Box.width() - paperWidth) / 2, 0);
    out.Paper = QRect(left, 0, paperWidth, paperHeight);
    const double screenPerPrinter = double(in.ScreenDpi) / in.PrinterDpiY;
    // Example: a sheet 4960 printer pixels wide shown 566 wide, at 96 screen and 600 printer dpi,
    // gives 566 / 4960 / 0.16 × 100 ≈ 71 percent; the offset and box below scale by that rounded
    // zoom.
    out.PreviewZoom = Round(paperWidth / w / screenPerPrinter * 100);
    const double s = screenPerPrinter * out.PreviewZoom / 100;
    out.PaintOffset = QPoint(Round(in.PrintingOffset.x() * s), Round(in.PrintingOffset.y() * s));
    out.PaintBox = QRect(out.PaintOffset,
                         QSize(Round(in.PrintablePage.width() * s), Round(in.PrintablePage.height() * s)));
    return out;
}
