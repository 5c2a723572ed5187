/*
 * Draws the print buttons' icons in code. Each form kind picks a mark and a colour, and the same
 * drawing is rendered at 16, 24, 32 and 48 pixels into one QIcon, which picks the nearest size
 * when shown.
 */
#include "withholding/print/FormIcons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace withholding {

namespace {

struct IconLook {
    QChar Mark;
    QColor Colour;
};

IconLook LookOf(TFormIcon form) {
    switch (form) {
    case TFormIcon::Gensen:
        return {u'源', QColor(0x1f, 0x5f, 0xbf)};
    case TFormIcon::Kanpukin:
        return {u'還', QColor(0x1f, 0x8f, 0x3f)};
    case TFormIcon::Siharai:
        return {u'報', QColor(0xb0, 0x4a, 0x10)};
    }
    // Reached only for a value outside the three enumerators; it gives a black question mark.
    return {u'?', Qt::black};
}

QPixmap Draw(const IconLook& look, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Every coordinate is in 24ths of the side so the drawing scales; at 16 pixels one unit is
    // about 0.67 pixels.
    const qreal unit = size / 24.0;
    // A sheet with its top right corner folded over.
    const QRectF sheet(3 * unit, 1 * unit, 18 * unit, 22 * unit);
    const qreal fold = 5 * unit;
    QPainterPath outline;
    outline.moveTo(sheet.topLeft());
    outline.lineTo(sheet.right() - fold, sheet.top());
    outline.lineTo(sheet.right(), sheet.top() + fold);
    outline.lineTo(sheet.bottomRight());
    outline.lineTo(sheet.bottomLeft());
    outline.closeSubpath();
    painter.setPen(QPen(look.Colour, 1.2 * unit));
    painter.setBrush(Qt::white);
    painter.drawPath(outline);
    // The band across the top, as the forms print their title.
    painter.fillRect(
        QRectF(sheet.left() + unit, sheet.top() + 2.5 * unit, sheet.width() - fold - unit, 2 * unit),
        look.Colour);
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    // The mark is 13 units high, truncated to whole pixels: 13 at 24 pixels, 8 at 16 (8.67 cut
    // down).
    font.setPixelSize(static_cast<int>(13 * unit));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(look.Colour);
    // The text box starts below the band, so the mark is centred in the lower part of the sheet.
    painter.drawText(QRectF(sheet.left(), sheet.top() + 6 * unit, sheet.width(), sheet.height() - 6.5 * unit),
                     Qt::AlignCenter, QString(look.Mark));
    return pixmap;
}

} // namespace

QIcon FormIcon(TFormIcon form) {
    const IconLook look = LookOf(form);
    QIcon icon;
    for (const int size : {16, 24, 32, 48}) {
        icon.addPixmap(Draw(look, size));
    }
    return icon;
}

} // namespace withholding
