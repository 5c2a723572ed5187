#include "print/PainterSurface.h"
#include "print/PageModel.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A page model drawing on a white image at 10 pixels per millimetre, with the image export's pens.
struct ImagePage {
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
    QImage Done() {
        painter.end();
        return image;
    }
};

int DarkRun(const QImage& image, int x, int fromY, int toY) {
    int run = 0;
    for (int y = fromY; y < toY; ++y) {
        run += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return run;
}

TEST(PainterSurface, ShadeFillsUpToButNotIncludingTheSecondCorner) {
    ImagePage page;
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
    EXPECT_EQ(DarkRun(image, 150, 40, 60), 2) << "the thick top edge";
    EXPECT_EQ(DarkRun(image, 150, 90, 110), 1) << "the thin line";
    // The frame is closed at its corners.
    EXPECT_LT(qGray(image.pixel(50, 50)), 128);
    EXPECT_LT(qGray(image.pixel(300, 200)), 128);
}

TEST(PainterSurface, TextIsBlackOnWhiteWithoutAntialiasingInsideItsCell) {
    ImagePage page;
    page.model.SetFontSize(14);
    page.model.PutText(QStringLiteral("社員名簿"), 2, 3);
    const QImage image = page.Done();
    int dark = 0;
    QRect inked;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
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

} // namespace
