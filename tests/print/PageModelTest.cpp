/*
 * Drives TPageModel against a RecordingSurface and checks, in millimetres and device pixels, what
 * each Put call records. That covers character cells whose advance depends on byte width and width
 * mode, text squeezed into a limit, rounding of device points, pen choice for lines, shading,
 * underlines, vertical and circled text, arrow marks and dashed lines. Each case builds a fresh
 * Page, so no font, pen or offset carries from one case to the next. Several tests also check that
 * a call which changes the font size or pen restores it afterwards.
 */
#include "print/PageModel.h"
#include "print/RecordingSurface.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

using Shape = RecordingSurface::ShapeKind;

// A page model on a recorder at 600 dpi, no offsets.
struct Page {
    RecordingSurface surface;
    TPageModel model;
    Page() {
        // 600 dpi is about 23.622 dots per millimetre, and the two pens match PrinterThinPen and
        // PrinterThickPen at 600.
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

// Makes gtest print a failing parameter by its description.
void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.what;
}

class TextAdvance : public testing::TestWithParam<TextCase> {};

// At size 10 a cell is 3.5714 mm high. Each single byte advances half of that in normal width
// (1.7857 mm), 3/7 of it when narrow (1.5306 mm) and 3/9 of it when narrower (1.1905 mm), and a
// double-byte character advances two bytes. So in "12,345" the sixth character starts at 20 + 5 ×
// 1.7857 = 28.93, and in "1Ａ2" the "2" starts three bytes in.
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
                             20 + 3 * 1.7857}),
    NameFromWhat());

// SetFontSize takes points and stores millimetres as points / 2.8, so 10 gives 3.5714 and 8 gives
// 2.8571.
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
    // The first recorded text was drawn narrow and the second narrower; both keep the same
    // 67-pixel height.
    EXPECT_EQ(page.surface.Texts()[0].Font.PixelWidth, 29);
    EXPECT_EQ(page.surface.Texts()[1].Font.PixelWidth, 22);
}

TEST(PageModel, TextWithinACellShrinksOnlyWhenItWouldRunPastTheCell) {
    struct Case {
        const char* what;
        QString text;
        WidthMode narrow;
        float width;
        double lastCellEnd; // where the last character's cell ends, in mm from the cell's left edge
    };
    // At size 10 a byte is 1.7857 mm wide (normal) or 1.5306 mm (narrow).
    const QString longName = QStringLiteral("長谷川左衛門之助太郎");
    // Four double-byte characters take 8 × 1.7857 = 14.2857 mm and seven take exactly 25 mm, so
    // both fit and keep their size. Ten take 35.7 mm at normal width or 30.6 mm narrow, which is
    // past 24.5, so the text is shrunk to end exactly at the limit.
    for (const Case& c :
         {Case{"short name keeps its size", QStringLiteral("山田太郎"), WidthMode::Normal, 24.5f, 14.2857},
          Case{"exactly full keeps its size", QStringLiteral("ＡＢＣＤＥＦＧ"), WidthMode::Normal, 25.0f,
               25.0},
          Case{"ten double-byte letters", longName, WidthMode::Normal, 24.5f, 24.5},
          Case{"narrow ones too", longName, WidthMode::Narrow, 24.5f, 24.5}}) {
        Page page;
        page.model.SetFontSize(10);
        page.model.PrintFont.Narrow = c.narrow;
        page.model.PutTextWithin(c.text, 20, 30, c.width);
        ASSERT_EQ(page.surface.Texts().size(), 1u);
        const auto& chars = page.surface.Texts()[0].Chars;
        // Finds where the last cell ends by adding the mean advance to the last character's start;
        // every case here uses only double-byte characters, so all advances are equal.
        const double cellEnd = chars.back().Mm.x() - 20 +
                               (chars.back().Mm.x() - chars.front().Mm.x()) / double(chars.size() - 1);
        EXPECT_NEAR(cellEnd, c.lastCellEnd, 1e-3) << c.what;
        EXPECT_NEAR(chars.front().Mm.y(), 30, 1e-5) << c.what;
        EXPECT_NEAR(page.model.PrintFont.Size, 3.5714, 1e-4) << c.what << ": the size is restored";
    }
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
    // A device point is the half-to-even rounding of (mm + user adjustment + origin − printer
    // offset) × dots per mm, with ExtraShiftV added to the vertical adjustment. For example (10 +
    // 1 − 7) × 2 = 8, and (10 − 4) × 2 = 12, which shows the printer offset is in millimetres.
    for (const Case& c : cases) {
        Page page;
        page.model.DotsPerMm = {2, 2};
        page.model.Adjust.PrAdjustH = c.adjustH;
        page.model.Adjust.PrAdjustV = c.adjustV;
        page.model.ExtraShiftV = c.extraV;
        page.model.PrinterOffset = {c.offsetX, c.offsetY};
        page.model.PrintOrigin = {c.originX, c.originY};
        // A rectangle with equal corners still records one shape, so its From is just the rounded
        // device point.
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
    // In the default line mode PutLine switches the surface to ThinPen and leaves it there, which
    // is why the last rectangle, drawn with no pen change of its own, comes out at 3.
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
    // With LinePen::Current a line keeps whatever pen the surface holds. A thick vertical line
    // loses 0.2 mm at its lower end (20 becomes 19.8), while horizontal and thin lines keep their
    // ends.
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
    // NoBakCol suppresses only the fill, so the second PutShade records nothing and the rectangle
    // becomes the second shape.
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
    // With 3 mm cells and 10 dots per mm, "Ａ1" spans three bytes of 1.5 mm, or 4.5 mm. The
    // underline therefore runs from pixel 100 to 145 at the cell's bottom, (20 + 3) × 10 = 230.
    page.model.PutText(QStringLiteral("Ａ1"), 10, 20);
    page.model.PutText(QString(), 50, 20);
    const auto lines = page.surface.ShapesOf(Shape::Line);
    ASSERT_EQ(lines.size(), 1u) << "an empty text draws no underline, not even a dot";
    EXPECT_EQ(lines[0].From, QPoint(100, 230));
    EXPECT_EQ(lines[0].To, QPoint(145, 230));
    EXPECT_EQ(lines[0].PenWidth, 4) << "Round(3 × 1.2)";
    EXPECT_EQ(page.surface.PenWidth(), 8);
}

TEST(PageModel, LoneLeadByteAtTheEndTakesItsCellAndDrawsNothing) {
    Page page;
    page.model.PrintFont.Size = 4;
    page.model.PrintFont.Underline = true;
    page.model.DotsPerMm = {10, 10};
    // The trailing lead byte has no second byte, so it draws no character but still takes a 2 mm
    // byte cell. Three bytes × 2 mm gives 6 mm, or 60 pixels of underline, at a height of (0 + 4)
    // × 10 = 40.
    page.model.PutText(Cp932String(std::string("AB\x82", 3)), 0, 0);
    ASSERT_EQ(page.surface.Texts().size(), 1u);
    EXPECT_EQ(page.surface.Texts()[0].Joined(), QStringLiteral("AB"));
    EXPECT_EQ(page.surface.ShapesOf(Shape::Line)[0].To, QPoint(60, 40));
}

TEST(PageModel, VerticalTextRunsDownInTheVerticalMinchoLeftOfX) {
    Page page;
    page.model.PrintFont.FaceName = QStringLiteral("ＭＳ ゴシック");
    page.model.PrintFont.Narrow = WidthMode::Narrower;
    page.model.PrintFont.Bold = true;
    page.model.SetFontSize(5.6f); // 2 mm
    page.model.PrintOrigin = {10, 0};
    // The recorded text drops the chosen face, width mode and bold in favour of the @-prefixed
    // vertical face. Its column's left edge lies at X + origin − size = 32 + 10 − 2 = 40 mm, and
    // its pixel height is 2 × 23.622 ≈ 47.
    page.model.PutVerticalText(QStringLiteral("住所(1)"), 32, 25);
    ASSERT_EQ(page.surface.Texts().size(), 1u);
    const auto& text = page.surface.Texts()[0];
    EXPECT_TRUE(text.Vertical);
    EXPECT_EQ(text.Font.FaceName, QStringLiteral("@ＭＳ 明朝"));
    EXPECT_EQ(text.Font.PixelWidth, 0) << "the width mode does not apply";
    EXPECT_FALSE(text.Font.Bold);
    EXPECT_EQ(text.Font.PixelHeight, 47);
    struct Cell {
        double y;
        bool turned;
    };
    // 住 and 所 take 2 mm each, the three single-byte characters 1 mm each and are turned.
    const Cell cells[] = {{25, false}, {27, false}, {29, true}, {30, true}, {31, true}};
    ASSERT_EQ(text.Chars.size(), std::size(cells));
    for (std::size_t i = 0; i < std::size(cells); ++i) {
        EXPECT_NEAR(text.Chars[i].Mm.x(), 40, 1e-4)
            << i << ": the column's left edge lies one size left of X";
        EXPECT_NEAR(text.Chars[i].Mm.y(), cells[i].y, 1e-4) << i;
        EXPECT_EQ(text.Chars[i].Turned, cells[i].turned) << i;
    }
}

TEST(PageModel, VerticalBracketsTurnWithTheColumn) {
    Page page;
    page.model.SetFontSize(5);
    // The full-width brackets are turned, as single-byte characters are, while the character
    // between them stays upright.
    page.model.PutVerticalText(QStringLiteral("（受）"), 20, 10);
    const auto& chars = page.surface.Texts()[0].Chars;
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_TRUE(chars[0].Turned);
    EXPECT_FALSE(chars[1].Turned);
    EXPECT_TRUE(chars[2].Turned);
}

// A thin 5.5 mm circle round the text's first two cells, or a smaller one that ends at the limit given;
// the text without its padding in the circle's middle, smaller only when it would not fit.
TEST(PageModel, CircledTextSitsInTheMiddleOfItsCircle) {
    struct Case {
        const char* what;
        QString text;
        float right;
        float circleRight;
        QString drawn;
        float textLeft;
        float size;
    };
    // SetFontSize(12) gives 12 / 2.8 ≈ 4.2857 mm, so one byte of text is size / 2 wide.
    const float size = 12 / 2.8f;
    // The circle starts at (15.3, 21.5) and is 5.5 mm across unless Right stops it earlier, so its
    // centre is at 18.05, or at 17.9 when Right is 20.5. Leading spaces are dropped and the rest
    // is centred, so "9" starts size / 4 left of the centre. "123" would need 1.5 × size ≈ 6.4 mm,
    // more than 4.7 mm, so its size becomes 4.7 / 1.5 and it starts at 18.05 − 2.35 = 15.7.
    const Case cases[] = {
        {"a one-digit year", QStringLiteral(" 9"), 0, 20.8f, QStringLiteral("9"), 18.05f - size / 4, size},
        {"a two-digit year", QStringLiteral("10"), 0, 20.8f, QStringLiteral("10"), 18.05f - size / 2, size},
        {"a circle kept clear of a frame", QStringLiteral(" 9"), 20.5f, 20.5f, QStringLiteral("9"),
         17.9f - size / 4, size},
        {"a text too wide for the circle", QStringLiteral("123"), 0, 20.8f, QStringLiteral("123"), 15.7f,
         size * 4.7f / (1.5f * size)},
    };
    for (const Case& c : cases) {
        Page page;
        page.model.Adjust.PrAdjustH = 1;
        page.model.SetFontSize(12);
        page.surface.SetPenWidth(8);
        page.model.PutCircledText(c.text, 16, 22, c.right);
        const auto ellipses = page.surface.ShapesOf(Shape::Ellipse);
        ASSERT_EQ(ellipses.size(), 1u) << c.what;
        // The circle is drawn with ThinPen although the surface held a pen of 8.
        EXPECT_EQ(ellipses[0].PenWidth, 3) << c.what;
        EXPECT_EQ(ellipses[0].From, page.model.DeviceOf(15.3f, 21.5f)) << c.what;
        EXPECT_EQ(ellipses[0].To, page.model.DeviceOf(c.circleRight, 21.5f + c.circleRight - 15.3f))
            << c.what;
        const auto* text = page.surface.FindText(c.drawn);
        ASSERT_NE(text, nullptr) << c.what;
        // The extra 1 mm is PrAdjustH, which the recorded millimetres include.
        EXPECT_NEAR(text->Chars.front().Mm.x(), c.textLeft + 1, 0.01) << c.what;
        EXPECT_NEAR(text->Font.PixelHeight, c.size * 600 / 25.4, 1) << c.what;
        EXPECT_FLOAT_EQ(page.model.PrintFont.Size, size) << c.what << ": the font size is kept";
    }
}

TEST(PageModel, ArrowLinesAreShortenedWithTheirMarksAndKeepTheFontSize) {
    struct Case {
        uint8_t kind;
        int lines;
        QString top, bottom;
    };
    const Case cases[] = {{1, 1, {}, {}},
                          {2, 1, QStringLiteral("▼"), QStringLiteral("▲")},
                          {3, 1, QStringLiteral("▽"), QStringLiteral("△")}};
    for (const Case& c : cases) {
        Page page;
        page.model.Adjust.Lines = LinePen::Current;
        page.model.SetFontSize(7);
        // Kind 1 is a bare line. Kinds 2 and 3 add filled or hollow marks at both ends in a
        // 4-point font, 4 / 2.8 mm × 23.622 ≈ 34 pixels, and shorten the line to run from 10.8 to
        // 15.1 mm.
        page.model.PutArrowLine(c.kind, 40, 10, 16);
        const auto lines = page.surface.ShapesOf(Shape::Line);
        ASSERT_EQ(lines.size(), 1u) << int(c.kind);
        EXPECT_NEAR(page.model.PrintFont.Size, 2.5, 1e-5) << "the size is restored";
        if (c.kind == 1) {
            EXPECT_EQ(lines[0].From, page.model.DeviceOf(40, 10));
            EXPECT_EQ(lines[0].To, page.model.DeviceOf(40, 16));
            EXPECT_TRUE(page.surface.Texts().empty());
            continue;
        }
        EXPECT_EQ(lines[0].From, page.model.DeviceOf(40, 10.8f));
        EXPECT_EQ(lines[0].To, page.model.DeviceOf(40, 15.1f));
        ASSERT_EQ(page.surface.TextList(), (QStringList{c.top, c.bottom})) << int(c.kind);
        const auto& top = page.surface.Texts()[0];
        // The top mark starts 0.7 mm left of the line and 0.2 mm above the line's top end.
        EXPECT_NEAR(top.Chars[0].Mm.x(), 39.3, 1e-4);
        EXPECT_NEAR(top.Chars[0].Mm.y(), 9.8, 1e-4);
        EXPECT_EQ(top.Font.PixelHeight, 34) << "4 points at 600 dpi";
        EXPECT_NEAR(page.surface.Texts()[1].Chars[0].Mm.y(), 14.6, 1e-4);
    }
}

TEST(PageModel, DashedLinesRunFromTheLeftOrUpperEndInDashesOfPointFourMillimetres) {
    struct Case {
        const char* what;
        double x1, y1, x2, y2;
        QPointF from, to;
    };
    // The ends are ordered before drawing, so each stroke starts at its left end, or at its upper
    // end for a vertical line; the dash length is 0.4 mm × 23.622 ≈ 9.45 pixels.
    const Case cases[] = {
        {"the refund notice's cut line, drawn from its right end",
         172,
         128.5,
         10,
         128.5,
         {10, 128.5},
         {172, 128.5}},
        {"vertical, drawn upwards", 148.5, 200, 148.5, 10, {148.5, 10}, {148.5, 200}},
        {"diagonal", 30, 40, 20, 30, {20, 30}, {30, 40}},
    };
    for (const Case& c : cases) {
        Page page;
        page.model.Adjust.PrAdjustH = 0.5;
        page.surface.SetPenWidth(3);
        page.model.PutDashedLine(c.x1, c.y1, c.x2, c.y2);
        ASSERT_EQ(page.surface.Shapes().size(), 1u) << c.what << ": one stroke";
        const auto& line = page.surface.Shapes().front();
        const auto dev = [&](QPointF p) { return page.model.DeviceOf(float(p.x()), float(p.y())); };
        EXPECT_EQ(line.Kind, Shape::DashedLine) << c.what;
        EXPECT_EQ(line.From, dev(c.from)) << c.what;
        EXPECT_EQ(line.To, dev(c.to)) << c.what;
        EXPECT_NEAR(line.Dash, 0.4 * 600 / 25.4, 1e-3) << c.what;
        EXPECT_EQ(line.PenWidth, 3) << c.what;
    }
    Page page;
    page.model.PutDashedLine(5, 5, 5, 5);
    EXPECT_TRUE(page.surface.Shapes().empty()) << "equal ends draw nothing";
}

} // namespace
