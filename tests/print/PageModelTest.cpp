#include "print/PageModel.h"
#include "print/RecordingSurface.h"

#include <gtest/gtest.h>

namespace {

using Shape = RecordingSurface::ShapeKind;

// A page model on a recorder at 600 dpi, no offsets.
struct Page {
    RecordingSurface surface;
    TPageModel model;
    Page() {
        model.DotsPerMm = {static_cast<float>(600 / 25.4), static_cast<float>(600 / 25.4)};
        model.ThinPen = 3;
        model.ThickPen = 8;
        model.PrintCanvas = &surface;
    }
};

struct TextCase {
    const char* what;
    QString text;
    WidthMode narrow;
    int charIndex;
    double expectedX;
};

class TextAdvance : public testing::TestWithParam<TextCase> {};

TEST_P(TextAdvance, CharacterStartsAtItsFixedCell) {
    const TextCase& c = GetParam();
    Page page;
    page.model.SetFontSize(10);
    page.model.PrintFont.Narrow = c.narrow;
    page.model.PutText(c.text, 20, 30);
    ASSERT_EQ(page.surface.Texts().size(), 1u);
    const auto& chars = page.surface.Texts()[0].Chars;
    ASSERT_GT(chars.size(), std::size_t(c.charIndex));
    EXPECT_NEAR(chars[c.charIndex].Mm.x(), c.expectedX, 0.005) << c.what;
    EXPECT_NEAR(chars[c.charIndex].Mm.y(), 30, 1e-5) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    PageModel, TextAdvance,
    testing::Values(TextCase{"six bytes, last one", QStringLiteral("12,345"), WidthMode::Normal, 5, 28.93},
                    TextCase{"narrow advance 3/7", QStringLiteral("12"), WidthMode::Narrow, 1, 21.5306},
                    TextCase{"narrower advance 3/9", QStringLiteral("12"), WidthMode::Narrower, 1, 21.1905},
                    TextCase{"a double-byte letter advances twice", QStringLiteral("Ａ1"), WidthMode::Normal,
                             1, 23.5714},
                    TextCase{"after a single-byte letter, half", QStringLiteral("1Ａ2"), WidthMode::Normal, 2,
                             20 + 3 * 1.7857}));

TEST(PageModel, FontSizeInMillimetresAndCellInPixels) {
    Page page;
    page.model.SetFontSize(10);
    EXPECT_NEAR(page.model.PrintFont.Size, 3.5714, 1e-4);
    page.model.SetFontSize(8);
    EXPECT_NEAR(page.model.PrintFont.Size, 2.8571, 1e-4);

    page.model.PrintFont.Narrow = WidthMode::Narrow;
    page.model.PutText(QStringLiteral("x"), 0, 0);
    page.model.PrintFont.Narrow = WidthMode::Narrower;
    page.model.PutText(QStringLiteral("x"), 0, 0);
    // 2.8571 mm at 23.622 dots per mm: 67 pixels; 3/7 of it 29, 3/9 of it 22.
    EXPECT_EQ(page.surface.Texts()[0].Font.PixelHeight, 67);
    EXPECT_EQ(page.surface.Texts()[0].Font.PixelWidth, 29);
    EXPECT_EQ(page.surface.Texts()[1].Font.PixelWidth, 22);
}

TEST(PageModel, DevicePointsFollowOffsetsOriginAndShiftAndRoundHalvesToEven) {
    struct Case {
        const char* what;
        double adjustH, adjustV, extraV;
        int offsetX, offsetY;
        float originX, originY;
        float x, y;
        QPoint expected;
    };
    const Case cases[] = {
        {"plain, 0.25 × 2 rounds down to even", 0, 0, 0, 0, 0, 0, 0, 0.25f, 0.75f, {0, 2}},
        {"1.25 × 2 = 2.5 rounds to 2", 0, 0, 0, 0, 0, 0, 0, 1.25f, 1.75f, {2, 4}},
        {"user offsets: right 1.5, up 2", 1.5, -2.0, 0, 0, 0, 0, 0, 10, 10, {23, 16}},
        {"printer offset subtracted", 0, 0, 0, 4, 5, 0, 0, 10, 10, {12, 10}},
        {"payslip origin of the lower half", 0, 0, 0, 0, 0, 0, 148.0f, 10, 10, {20, 316}},
        {"the ledger's shift adds to the user's", 0, 1.0, -7.0, 0, 0, 0, 0, 10, 10, {20, 8}},
    };
    for (const Case& c : cases) {
        Page page;
        page.model.DotsPerMm = {2, 2};
        page.model.Adjust.PrAdjustH = c.adjustH;
        page.model.Adjust.PrAdjustV = c.adjustV;
        page.model.ExtraShiftV = c.extraV;
        page.model.PrinterOffset = {c.offsetX, c.offsetY};
        page.model.PrintOrigin = {c.originX, c.originY};
        page.model.PutRect(c.x, c.y, c.x, c.y);
        ASSERT_EQ(page.surface.Shapes().size(), 1u);
        EXPECT_EQ(page.surface.Shapes()[0].From, c.expected) << c.what;
    }
}

TEST(PageModel, PrinterPensAndOffsetsFromTheResolution) {
    EXPECT_EQ(PrinterThinPen(600), 3);
    EXPECT_EQ(PrinterThickPen(600), 8);
    EXPECT_EQ(PrinterThinPen(300), 2);
    EXPECT_EQ(PrinterThickPen(300), 4);
    // 4.2 mm and 4.6 mm at 600 dpi are 99 and 109 pixels.
    EXPECT_EQ(OffsetInMm(99, 600), 4);
    EXPECT_EQ(OffsetInMm(109, 600), 5);
    EXPECT_EQ(MulDiv(96, 150, 100), 144);
    EXPECT_EQ(MulDiv(3, 1, 2), 2); // halves away from zero
}

TEST(PageModel, PayrollLinesAreAlwaysThinAndRectanglesKeepThePen) {
    Page page;
    page.surface.SetPenWidth(page.model.ThickPen);
    page.model.PutRect(10, 10, 20, 20);
    page.model.PutLine(10, 10, 10, 20);
    page.model.PutRect(10, 10, 20, 20);
    const auto& shapes = page.surface.Shapes();
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0].PenWidth, 8);
    EXPECT_EQ(shapes[1].PenWidth, 3);
    EXPECT_EQ(shapes[1].To, page.model.DeviceOf(10, 20)) << "no shortening for the payroll reports";
    EXPECT_EQ(shapes[2].PenWidth, 3) << "the rectangle takes the pen the last line left";
}

TEST(PageModel, WithholdingLinesTakeTheCurrentPenAndShortenThickVerticals) {
    Page page;
    page.model.Adjust.Lines = LinePen::Current;
    page.surface.SetPenWidth(page.model.ThickPen);
    page.model.PutLine(20, 10, 20, 20);
    page.model.PutLine(20, 10, 30, 10);
    page.surface.SetPenWidth(page.model.ThinPen);
    page.model.PutLine(20, 10, 20, 20);
    const auto lines = page.surface.ShapesOf(Shape::Line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].PenWidth, 8);
    EXPECT_EQ(lines[0].To, page.model.DeviceOf(20, 19.8f));
    EXPECT_EQ(lines[1].To, page.model.DeviceOf(30, 10)) << "a horizontal thick line is not shortened";
    EXPECT_EQ(lines[2].To, page.model.DeviceOf(20, 20)) << "a thin line is not shortened";
}

TEST(PageModel, ShadeIsLightBlueUnlessNoBakCol) {
    Page page;
    page.model.PutShade(10, 29, 288, 34.5f);
    page.model.Adjust.NoBakCol = true;
    page.model.PutShade(10, 40, 288, 45);
    page.model.PutRect(10, 29, 288, 194);
    const auto& shapes = page.surface.Shapes();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].Kind, Shape::Fill);
    EXPECT_EQ(shapes[0].Color, QColor(187, 221, 255));
    EXPECT_EQ(shapes[1].Kind, Shape::Rect) << "outlines are unchanged by NoBakCol";
}

TEST(PageModel, UnderlineRunsUnderTheCellsAndRestoresThePen) {
    Page page;
    page.model.DotsPerMm = {10, 10};
    page.model.PrintFont.Size = 3;
    page.model.PrintFont.Underline = true;
    page.surface.SetPenWidth(8);
    page.model.PutText(QStringLiteral("Ａ1"), 10, 20);
    page.model.PutText(QString(), 50, 20);
    const auto lines = page.surface.ShapesOf(Shape::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].From, QPoint(100, 230));
    EXPECT_EQ(lines[0].To, QPoint(145, 230));
    EXPECT_EQ(lines[0].PenWidth, 4) << "Round(3 × 1.2)";
    EXPECT_EQ(lines[1].From, lines[1].To) << "an empty text has no visible underline";
    EXPECT_EQ(page.surface.PenWidth(), 8);
}

TEST(PageModel, LoneLeadByteAtTheEndTakesItsCellAndDrawsNothing) {
    Page page;
    page.model.PrintFont.Size = 4;
    page.model.PrintFont.Underline = true;
    page.model.DotsPerMm = {10, 10};
    page.model.PutText(Cp932String(std::string("AB\x82", 3)), 0, 0);
    ASSERT_EQ(page.surface.Texts().size(), 1u);
    EXPECT_EQ(page.surface.Texts()[0].Joined(), QStringLiteral("AB"));
    EXPECT_EQ(page.surface.ShapesOf(Shape::Line)[0].To, QPoint(60, 40));
}

} // namespace
