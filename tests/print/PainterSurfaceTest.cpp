/*
 * Draws through PainterSurface onto QImages and checks the resulting pixels: shaded rectangles
 * that stop short of their far corner, pen widths, unantialiased text kept inside its cells,
 * vertical columns, and flat-ended 0.4 mm dashes. The last test records several texts on a
 * RecordingSurface and replays them twice, once through PainterSurface's glyph runs and once
 * through DrawEachCharacter. It then requires the two images to match pixel for pixel.
 */
#include "print/PainterSurface.h"
#include "print/PageModel.h"

#include "print/RecordingSurface.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A page model drawing on a white image at 10 pixels per millimetre, with the image export's pens.
struct ImagePage {
    // 400 × 300 pixels at 10 pixels per millimetre gives a 40 × 30 mm page.
    QImage image{400, 300, QImage::Format_RGB32};
    QPainter painter;
    std::unique_ptr<PainterSurface> surface;
    TPageModel model;

    ImagePage() {
        image.fill(Qt::white);
        painter.begin(&image);
        surface = std::make_unique<PainterSurface>(painter);
        model.DotsPerMm = {10, 10};
        model.ThinPen = 1;
        model.ThickPen = 2;
        model.PrintCanvas = surface.get();
    }
    // Ends painting so every stroke reaches the image before the image is returned; call it once,
    // after all drawing is done.
    QImage Done() {
        painter.end();
        return image;
    }
};

// Counts the pixels darker than mid-grey in column x, from row fromY up to but not including toY.
int DarkRun(const QImage& image, int x, int fromY, int toY) {
    int run = 0;
    for (int y = fromY; y < toY; ++y) {
        run += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return run;
}

TEST(PainterSurface, ShadeFillsUpToButNotIncludingTheSecondCorner) {
    ImagePage page;
    // The corners (1, 2) and (3, 4) mm are pixels (10, 20) and (30, 40); the fill covers 10–29 by
    // 20–39 and stops short of 30 and 40.
    page.model.PutShade(1, 2, 3, 4);
    const QImage image = page.Done();
    const QRgb shade = qRgb(187, 221, 255);
    EXPECT_EQ(image.pixel(10, 20), shade);
    EXPECT_EQ(image.pixel(29, 39), shade);
    EXPECT_EQ(image.pixel(30, 39), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(29, 40), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(9, 20), qRgb(255, 255, 255));
}

TEST(PainterSurface, ThickAndThinLinesHaveTheirPixelWidths) {
    ImagePage page;
    page.surface->SetPenWidth(page.model.ThickPen);
    page.model.PutRect(5, 5, 30, 20);
    page.model.PutLine(5, 10, 30, 10);
    const QImage image = page.Done();
    // The thick top edge at 5 mm crosses rows 40–59 of column 150 in 2 pixels, and the thin line
    // at 10 mm crosses rows 90–109 in 1 pixel.
    EXPECT_EQ(DarkRun(image, 150, 40, 60), 2) << "the thick top edge";
    EXPECT_EQ(DarkRun(image, 150, 90, 110), 1) << "the thin line";
    // The frame is closed at its corners.
    EXPECT_LT(qGray(image.pixel(50, 50)), 128);
    EXPECT_LT(qGray(image.pixel(300, 200)), 128);
}

TEST(PainterSurface, TextIsBlackOnWhiteWithoutAntialiasingInsideItsCell) {
    ImagePage page;
    page.model.SetFontSize(14);
    // At 14 points a cell is 5 mm, so four double-byte characters of two 2.5 mm bytes each span 20
    // mm.
    page.model.PutText(QStringLiteral("社員名簿"), 2, 3);
    const QImage image = page.Done();
    int dark = 0;
    QRect inked;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Any grey pixel would show that antialiasing was on.
            ASSERT_TRUE(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255)) << "grey pixel at " << x << "," << y;
            if (p == qRgb(0, 0, 0)) {
                ++dark;
                inked |= QRect(x, y, 1, 1);
            }
        }
    }
    EXPECT_GT(dark, 100);
    // Four cells of 5 mm from (2, 3) mm: ink stays within 20..220 × 30..80 pixels.
    EXPECT_GE(inked.left(), 20);
    EXPECT_LE(inked.right(), 220);
    EXPECT_GE(inked.top(), 30);
    EXPECT_LE(inked.bottom(), 80);
    EXPECT_GT(inked.right(), 180) << "the last character stands in the fourth cell";
}

TEST(PainterSurface, VerticalTextStaysInItsColumnLeftOfX) {
    ImagePage page;
    page.model.SetFontSize(14); // 5 mm, 50 pixels
    // The two double-byte characters fill 3–13 mm, which is rows 30–130; the two single-byte
    // letters, 2.5 mm each, follow down to 18 mm and are turned.
    page.model.PutVerticalText(QStringLiteral("住所AB"), 20, 3);
    const QImage image = page.Done();
    QRect inked;
    QRect turned; // the single-byte letters, below the two square cells
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                inked |= QRect(x, y, 1, 1);
                if (y >= 130) {
                    turned |= QRect(x, y, 1, 1);
                }
            }
        }
    }
    // The column runs from X 15 to 20 mm and from Y 3 down to 18 mm.
    EXPECT_GE(inked.left(), 148);
    EXPECT_LE(inked.right(), 202);
    EXPECT_GE(inked.top(), 30);
    EXPECT_LE(inked.bottom(), 182);
    ASSERT_FALSE(turned.isEmpty()) << "the letters stand in the column below the two cells";
    EXPECT_GT(turned.height(), turned.width()) << "a turned pair of letters is taller than wide";
}

TEST(PainterSurface, DashesAndGapsAreEachPointFourMillimetresWithFlatEnds) {
    ImagePage page;
    page.surface->SetPenWidth(3);
    // 102 pixels of 4 on and 4 off make twelve full periods plus 6 pixels, which is one more
    // 4-pixel dash and a 2-pixel gap; with flat ends no dash grows past 4 pixels, even at pen
    // width 3.
    page.model.PutDashedLine(12.2, 5, 2, 5); // 102 pixels from x 20: thirteen dashes, then a gap
    page.surface->SetPenWidth(1);
    page.model.PutDashedLine(30, 2, 30, 4.5); // 25 pixels: the last dash is cut to one
    const QImage image = page.Done();
    QString row;
    for (int x = 16; x < 126; ++x) {
        row += qGray(image.pixel(x, 50)) < 128 ? u'#' : u'.';
    }
    EXPECT_EQ(row.toStdString(),
              std::string("....####....####....####....####....####....####....####....####....####.."
                          "..####....####....####....####......"));
    QString column;
    for (int y = 18; y < 48; ++y) {
        column += qGray(image.pixel(300, y)) < 128 ? u'#' : u'.';
    }
    // 25 pixels from row 20 give three full periods and then a final one-pixel dash at row 44.
    EXPECT_EQ(column.toStdString(), std::string("..####....####....####....#..."));
}

// The characters of a text each drawn alone, squeezed or turned in its cell: how the surface drew
// before texts became glyph runs, and the pixels the runs must match.
void DrawEachCharacter(QPainter& painter, const TextFont& font, const std::vector<TextChar>& chars,
                       bool vertical) {
    // QFont gets the face name without its leading @.
    QFont qfont(font.FaceName.startsWith(u'@') ? font.FaceName.mid(1) : font.FaceName);
    qfont.setPixelSize(font.PixelHeight);
    qfont.setBold(font.Bold);
    qfont.setItalic(font.Italic);
    qfont.setStyleStrategy(QFont::NoAntialias);
    painter.save();
    painter.setFont(qfont);
    painter.setPen(Qt::black);
    const int ascent = painter.fontMetrics().ascent();
    // Squeezes each glyph by the cell width over half the height; a narrow width of 29 pixels on a
    // 67-pixel height gives 58 / 67 ≈ 0.87.
    const qreal scaleX = font.PixelWidth > 0 ? font.PixelWidth * 2.0 / font.PixelHeight : 1.0;
    for (const TextChar& c : chars) {
        painter.save();
        if (vertical && c.Turned) {
            // A turned character is rotated a quarter turn clockwise about a point one pixel
            // height right of its cell's left edge, so the rotated glyph falls back inside the
            // column.
            painter.translate(c.Device.x() + font.PixelHeight, c.Device.y());
            painter.rotate(90);
            painter.drawText(QPoint(0, ascent), c.Char);
        } else {
            // An upright character is placed at its cell's top left and moved down by the ascent
            // to the baseline; vertical text is never squeezed.
            painter.translate(c.Device.x(), c.Device.y() + ascent);
            painter.scale(vertical ? 1.0 : scaleX, 1.0);
            painter.drawText(QPoint(0, 0), c.Char);
        }
        painter.restore();
    }
    painter.restore();
}

TEST(PainterSurface, GlyphRunsDrawTheSamePixelsAsEachCharacterAlone) {
    RecordingSurface recorder;
    TPageModel model;
    model.DotsPerMm = {10, 10};
    model.PrintCanvas = &recorder;
    struct Case {
        QString face;
        float points;
        WidthMode narrow;
        bool bold;
        QString text;
    };
    const Case cases[] = {
        {QStringLiteral("ＭＳ 明朝"), 10, WidthMode::Normal, false, QStringLiteral("社員名簿 No.12 ①㈱")},
        {QStringLiteral("ＭＳ ゴシック"), 8, WidthMode::Narrow, false,
         QStringLiteral("   1,234,567 差引支給額")},
        {QStringLiteral("ＭＳ 明朝"), 9, WidthMode::Narrower, true, QStringLiteral("(摘要)　ｶﾅ 9,999円")},
        {QStringLiteral("ＭＳ Ｐゴシック"), 12, WidthMode::Normal, true,
         QStringLiteral("令和8年分 給与所得")},
    };
    float y = 2;
    for (const Case& c : cases) {
        model.PrintFont.FaceName = c.face;
        model.SetFontSize(c.points);
        model.PrintFont.Narrow = c.narrow;
        model.PrintFont.Bold = c.bold;
        model.PutText(c.text, 2, y);
        model.PutTextWithin(c.text, 2, y + 5, 20); // squeezed into a short cell: a smaller font
        y += 10;
    }
    model.PrintFont = TFontInfo{};
    model.SetFontSize(12);
    model.PutVerticalText(QStringLiteral("東京都（千代田区）1-2ｰ3"), 70, 2);
    // Not one glyph per character: drawn alone, in place.
    TextFont font{QStringLiteral("ＭＳ 明朝"), 40, 0, false, false};
    recorder.Text(font, {{QStringLiteral("e\u0301"), QPoint(500, 340), {}},
                         {QStringLiteral("fi"), QPoint(560, 340), {}}});

    QImage runs(800, 400, QImage::Format_RGB32);
    QImage alone(800, 400, QImage::Format_RGB32);
    runs.fill(Qt::white);
    alone.fill(Qt::white);
    {
        QPainter painter(&runs);
        PainterSurface surface(painter);
        for (const auto& t : recorder.Texts()) {
            if (t.Vertical) {
                surface.VerticalText(t.Font, t.Chars);
            } else {
                surface.Text(t.Font, t.Chars);
            }
        }
    }
    {
        QPainter painter(&alone);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        for (const auto& t : recorder.Texts()) {
            DrawEachCharacter(painter, t.Font, t.Chars, t.Vertical);
        }
    }
    // Requires zero differing pixels over the whole image, with enough ink that an empty pair of
    // images cannot pass.
    int differ = 0;
    int inked = 0;
    for (int py = 0; py < runs.height(); ++py) {
        for (int px = 0; px < runs.width(); ++px) {
            differ += runs.pixel(px, py) != alone.pixel(px, py) ? 1 : 0;
            inked += qGray(runs.pixel(px, py)) < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 5000);
    EXPECT_EQ(differ, 0);
}

} // namespace
