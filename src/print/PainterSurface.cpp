#include "print/PainterSurface.h"

#include <QFont>
#include <QFontMetrics>
#include <QPen>
#include <algorithm>

namespace {

QRect Between(QPoint a, QPoint b) {
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

} // namespace

PainterSurface::PainterSurface(QPainter& painter) : painter_(painter) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    ApplyPen();
}

void PainterSurface::SetPenWidth(int pixels) {
    penWidth_ = pixels;
    ApplyPen();
}

void PainterSurface::SetPenColor(const QColor& color) {
    penColor_ = color;
    ApplyPen();
}

void PainterSurface::ApplyPen() {
    // Square ends and mitred joins: frames drawn from separate lines meet without notches.
    QPen pen(penColor_, std::max(penWidth_, 1), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter_.setPen(pen);
}

void PainterSurface::Line(QPoint from, QPoint to) {
    painter_.drawLine(from, to);
}

void PainterSurface::Rect(QPoint corner1, QPoint corner2) {
    painter_.setBrush(Qt::NoBrush);
    const QRect r = Between(corner1, corner2);
    painter_.drawRect(QRectF(r.topLeft(), QSizeF(r.right() - r.left(), r.bottom() - r.top())));
}

void PainterSurface::Ellipse(QPoint corner1, QPoint corner2) {
    painter_.setBrush(Qt::NoBrush);
    const QRect r = Between(corner1, corner2);
    painter_.drawEllipse(QRectF(r.topLeft(), QSizeF(r.right() - r.left(), r.bottom() - r.top())));
}

void PainterSurface::Fill(QPoint corner1, QPoint corner2, const QColor& color) {
    const QRect r = Between(corner1, corner2);
    painter_.fillRect(QRect(r.topLeft(), QSize(r.right() - r.left(), r.bottom() - r.top())), color);
}

QFont PainterSurface::FontOf(const TextFont& font) const {
    // A face named with a leading "@" is the vertical form of the face; the glyphs are the same and the
    // turning is done here, character by character.
    QString face = font.FaceName;
    if (face.startsWith(u'@')) {
        face.remove(0, 1);
    }
    QFont qfont(face);
    qfont.setPixelSize(font.PixelHeight);
    qfont.setBold(font.Bold);
    qfont.setItalic(font.Italic);
    qfont.setStyleStrategy(QFont::NoAntialias);
    return qfont;
}

template <class DrawChar>
void PainterSurface::PaintChars(const TextFont& font, const std::vector<TextChar>& chars, DrawChar drawChar) {
    if (chars.empty() || font.PixelHeight <= 0) {
        return;
    }
    painter_.save();
    painter_.setFont(FontOf(font));
    painter_.setPen(textColor_);
    painter_.setBrush(Qt::NoBrush);
    const int ascent = painter_.fontMetrics().ascent();
    for (const TextChar& c : chars) {
        drawChar(c, ascent);
    }
    painter_.restore();
}

void PainterSurface::Text(const TextFont& font, const std::vector<TextChar>& chars) {
    // A narrow cell is the normal glyph squeezed horizontally: a single-byte glyph is half an em wide.
    const qreal scaleX =
        font.PixelWidth > 0 && font.PixelHeight > 0 ? font.PixelWidth * 2.0 / font.PixelHeight : 1.0;
    PaintChars(font, chars, [&](const TextChar& c, int ascent) {
        if (scaleX == 1.0) {
            painter_.drawText(QPoint(c.Device.x(), c.Device.y() + ascent), c.Char);
        } else {
            painter_.save();
            painter_.translate(c.Device.x(), c.Device.y() + ascent);
            painter_.scale(scaleX, 1.0);
            painter_.drawText(QPoint(0, 0), c.Char);
            painter_.restore();
        }
    });
}

void PainterSurface::VerticalText(const TextFont& font, const std::vector<TextChar>& chars) {
    PaintChars(font, chars, [&](const TextChar& c, int ascent) {
        if (!c.Turned) {
            painter_.drawText(QPoint(c.Device.x(), c.Device.y() + ascent), c.Char);
            return;
        }
        // Turned a quarter clockwise: the glyph's top faces the cell's right edge and it runs downwards.
        painter_.save();
        painter_.translate(c.Device.x() + font.PixelHeight, c.Device.y());
        painter_.rotate(90);
        painter_.drawText(QPoint(0, ascent), c.Char);
        painter_.restore();
    });
}
