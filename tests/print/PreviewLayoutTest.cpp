/*
 * Checks LayoutPreview for an A4 sheet at 600 dpi shown on a 96 dpi screen: which side of the box
 * the sheet fills, the rounded zoom percentage, the centring, and where the printable area lands
 * on the sheet.
 */
#include "print/PreviewLayout.h"

#include <gtest/gtest.h>

namespace {

// A4 at 600 dpi with a 4 mm printable margin, landscape and portrait.
constexpr QSize kLandscape{7016, 4961};
constexpr QSize kPortrait{4961, 7016};
constexpr QPoint kOffset{94, 94};

PreviewLayoutInput Input(QSize screen, QSize box, QSize page, int factor = 1) {
    PreviewLayoutInput in;
    in.Screen = screen;
    in.Box = box;
    in.PhysicalPage = page;
    in.PrintingOffset = kOffset;
    in.PrintablePage = page - QSize(2 * kOffset.x(), 2 * kOffset.y());
    in.PrinterDpiY = 600;
    in.ScreenDpi = 96;
    in.Factor = factor;
    return in;
}

TEST(PreviewLayout, ByScreen) {
    struct Case {
        const char* what;
        PreviewLayoutInput in;
        QRect paper;
        int zoom;
    };
    // At 100% the landscape sheet is about 1123 × 794 screen pixels, a ratio of 1.41. A box with a
    // smaller ratio, such as 1280 × 960, is filled across at zoom 114. A box with a larger ratio
    // is filled down: 1020 / 794 gives 128.5%, shown as 129, and a paper 1443 wide centred at 238.
    // With Factor 2 the paper is wider than the box, and its left edge is held at 0.
    const Case cases[] = {
        {"1280×1024 (1.25): a landscape sheet fills the width",
         Input({1280, 1024}, {1280, 960}, kLandscape),
         {0, 0, 1280, 905},
         114},
        {"1920×1080 (1.78): it fills the height, centred",
         Input({1920, 1080}, {1920, 1020}, kLandscape),
         {238, 0, 1443, 1020},
         129},
        {"1280×800 (1.60) also fills the height",
         Input({1280, 800}, {1280, 740}, kLandscape),
         {116, 0, 1047, 740},
         93},
        {"a portrait sheet always fills the height",
         Input({1280, 1024}, {1280, 960}, kPortrait),
         {300, 0, 679, 960},
         86},
        {"twice the size: never left of the box",
         Input({1920, 1080}, {1920, 1020}, kLandscape, 2),
         {0, 0, 2885, 2040},
         257},
    };
    for (const Case& c : cases) {
        const PreviewLayout out = LayoutPreview(c.in);
        EXPECT_EQ(out.Paper, c.paper) << c.what;
        EXPECT_EQ(out.PreviewZoom, c.zoom) << c.what;
        // The printable area lies on the sheet at the printer's offset, at the same scale.
        const double s = 96.0 / 600 * out.PreviewZoom / 100;
        EXPECT_EQ(out.PaintOffset, QPoint(qRound(94 * s), qRound(94 * s))) << c.what;
        EXPECT_EQ(out.PaintBox.topLeft(), out.PaintOffset) << c.what;
        EXPECT_NEAR(out.PaintBox.width(), c.in.PrintablePage.width() * s, 1) << c.what;
    }
}

} // namespace
