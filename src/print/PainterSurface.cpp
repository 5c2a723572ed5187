#include "print/PainterSurface.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPen>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QRect Between(QPoint a, QPoint b) {
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// Blanks pad amounts to their columns; they leave no ink, so they are not drawn at all.
bool IsBlank(const QString& c) {
    return std::all_of(c.begin(), c.end(), [](QChar ch) { return ch.isSpace(); });
}

// The x that the squeeze takes to the cell's device x: not a hair to the left of it, where the glyph
// would land on the pixel before.
qreal Unscaled(int x, qreal scaleX) {
    qreal unscaled = x / scaleX;
    while (unscaled * scaleX < x) {
        unscaled = std::nextafter(unscaled, std::numeric_limits<qreal>::max());
    }
    return unscaled;
}

} // namespace

PainterSurface::PainterSurface(QPainter& painter) : painter_(painter), base_(painter.worldTransform()) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    painter_.setBrush(Qt::NoBrush);
}

PainterSurface::~PainterSurface() = default;

void PainterSurface::SetPenWidth(int pixels) {
    if (pixels != penWidth_) {
        penWidth_ = pixels;
        painterPen_ = PainterPen::Other;
    }
}

void PainterSurface::SetPenColor(const QColor& color) {
    if (color != penColor_) {
        penColor_ = color;
        painterPen_ = PainterPen::Other;
    }
}

void PainterSurface::SetTextColor(const QColor& color) {
    if (color != textColor_) {
        textColor_ = color;
        painterPen_ = PainterPen::Other;
    }
}

// The painter keeps its pen until another is needed: every pen set is written into a PDF page again.
void PainterSurface::UseLinePen() {
    if (painterPen_ != PainterPen::Line) {
        // Square ends and mitred joins: frames drawn from separate lines meet without notches.
        painter_.setPen(QPen(penColor_, std::max(penWidth_, 1), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painterPen_ = PainterPen::Line;
    }
}

void PainterSurface::UseTextPen() {
    if (painterPen_ != PainterPen::Text) {
        painter_.setPen(textColor_);
        painterPen_ = PainterPen::Text;
    }
}

void PainterSurface::Line(QPoint from, QPoint to) {
    UseLinePen();
    painter_.drawLine(from, to);
}

void PainterSurface::DashedLine(QPoint from, QPoint to, double dash) {
    // Flat ends: a dash is as long as its gap. Square ends would add half the pen's width to both ends
    // of every dash and take it from the gaps.
    const int width = std::max(penWidth_, 1);
    QPen pen(penColor_, width, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setDashPattern({dash / width, dash / width});
    painter_.setPen(pen);
    painterPen_ = PainterPen::Other;
    painter_.drawLine(from, to);
}

void PainterSurface::Rect(QPoint corner1, QPoint corner2) {
    UseLinePen();
    const QRect r = Between(corner1, corner2);
    painter_.drawRect(QRectF(r.topLeft(), QSizeF(r.right() - r.left(), r.bottom() - r.top())));
}

void PainterSurface::Ellipse(QPoint corner1, QPoint corner2) {
    UseLinePen();
    const QRect r = Between(corner1, corner2);
    painter_.drawEllipse(QRectF(r.topLeft(), QSizeF(r.right() - r.left(), r.bottom() - r.top())));
}

void PainterSurface::Fill(QPoint corner1, QPoint corner2, const QColor& color) {
    const QRect r = Between(corner1, corner2);
    painter_.fillRect(QRect(r.topLeft(), QSize(r.right() - r.left(), r.bottom() - r.top())), color);
}

PainterSurface::FontGlyphs& PainterSurface::GlyphsOf(const TextFont& font) {
    const FontKey key{font.FaceName, font.PixelHeight, font.Bold, font.Italic};
    const auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        return found->second;
    }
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
    FontGlyphs& glyphs = fonts_[key];
    glyphs.Font = QFont(qfont, painter_.device());
    glyphs.Ascent = QFontMetrics(glyphs.Font).ascent();
    return glyphs;
}

const PainterSurface::Glyph& PainterSurface::GlyphOf(FontGlyphs& font, const QString& c) {
    const auto found = font.Glyphs.constFind(c);
    if (found != font.Glyphs.constEnd()) {
        return *found;
    }
    // Shaped as drawText would shape the character alone, with the same fallback faces.
    QTextLayout layout(c, font.Font, painter_.device());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    Glyph glyph;
    if (runs.size() == 1 && runs.front().glyphIndexes().size() == 1) {
        const QRawFont raw = runs.front().rawFont();
        const auto same = std::find(font.RawFonts.begin(), font.RawFonts.end(), raw);
        glyph.Single = true;
        glyph.Font = static_cast<int>(same - font.RawFonts.begin());
        if (same == font.RawFonts.end()) {
            font.RawFonts.push_back(raw);
        }
        glyph.Index = runs.front().glyphIndexes().front();
        glyph.OffsetX = runs.front().positions().front().x();
    }
    return *font.Glyphs.insert(c, glyph);
}

template <class Place, class DrawAlone>
void PainterSurface::DrawGlyphs(FontGlyphs& font, const std::vector<const TextChar*>& chars,
                                const QTransform& transform, Place place, DrawAlone drawAlone) {
    std::vector<QList<quint32>> indexes(font.RawFonts.size());
    std::vector<QList<QPointF>> positions(font.RawFonts.size());
    for (const TextChar* c : chars) {
        const Glyph& glyph = GlyphOf(font, c->Char);
        if (!glyph.Single) {
            drawAlone(*c);
            continue;
        }
        if (static_cast<std::size_t>(glyph.Font) >= indexes.size()) {
            indexes.resize(font.RawFonts.size());
            positions.resize(font.RawFonts.size());
        }
        indexes[glyph.Font].append(glyph.Index);
        positions[glyph.Font].append(place(*c) + QPointF(glyph.OffsetX, 0));
    }
    painter_.setWorldTransform(transform);
    for (std::size_t f = 0; f < indexes.size(); ++f) {
        if (indexes[f].isEmpty()) {
            continue;
        }
        QGlyphRun run;
        run.setRawFont(font.RawFonts[f]);
        run.setGlyphIndexes(indexes[f]);
        run.setPositions(positions[f]);
        painter_.drawGlyphRun(QPointF(0, 0), run);
    }
    painter_.setWorldTransform(base_);
}

void PainterSurface::Text(const TextFont& font, const std::vector<TextChar>& chars) {
    if (chars.empty() || font.PixelHeight <= 0) {
        return;
    }
    std::vector<const TextChar*> inked;
    inked.reserve(chars.size());
    for (const TextChar& c : chars) {
        if (!IsBlank(c.Char)) {
            inked.push_back(&c);
        }
    }
    if (inked.empty()) {
        return;
    }
    FontGlyphs& glyphs = GlyphsOf(font);
    UseTextPen();
    // A narrow cell is the normal glyph squeezed horizontally: a single-byte glyph is half an em wide.
    // The whole run is squeezed at once, so each cell's x is given in the squeezed coordinates.
    const qreal scaleX = font.PixelWidth > 0 ? font.PixelWidth * 2.0 / font.PixelHeight : 1.0;
    const int ascent = glyphs.Ascent;
    DrawGlyphs(
        glyphs, inked, QTransform::fromScale(scaleX, 1.0) * base_,
        [&](const TextChar& c) { return QPointF(Unscaled(c.Device.x(), scaleX), c.Device.y() + ascent); },
        [&](const TextChar& c) {
            painter_.setFont(glyphs.Font);
            painter_.setWorldTransform(QTransform::fromScale(scaleX, 1.0) *
                                       QTransform::fromTranslate(c.Device.x(), c.Device.y() + ascent) *
                                       base_);
            painter_.drawText(QPointF(0, 0), c.Char);
            painter_.setWorldTransform(base_);
        });
}

void PainterSurface::VerticalText(const TextFont& font, const std::vector<TextChar>& chars) {
    if (chars.empty() || font.PixelHeight <= 0) {
        return;
    }
    std::vector<const TextChar*> upright;
    std::vector<const TextChar*> turned;
    for (const TextChar& c : chars) {
        if (!IsBlank(c.Char)) {
            (c.Turned ? turned : upright).push_back(&c);
        }
    }
    FontGlyphs& glyphs = GlyphsOf(font);
    UseTextPen();
    const int ascent = glyphs.Ascent;
    const int height = font.PixelHeight;
    const auto alone = [&](const TextChar& c, const QTransform& transform) {
        painter_.setFont(glyphs.Font);
        painter_.setWorldTransform(transform * base_);
        painter_.drawText(QPointF(0, ascent), c.Char);
        painter_.setWorldTransform(base_);
    };
    DrawGlyphs(
        glyphs, upright, base_,
        [&](const TextChar& c) { return QPointF(c.Device.x(), c.Device.y() + ascent); },
        [&](const TextChar& c) { alone(c, QTransform::fromTranslate(c.Device.x(), c.Device.y())); });
    // Turned a quarter clockwise: the glyph's top faces the cell's right edge and it runs downwards. Under
    // the turn a cell's corner (x + height, y) is the point (y, -(x + height)).
    QTransform quarter;
    quarter.rotate(90);
    DrawGlyphs(
        glyphs, turned, quarter * base_,
        [&](const TextChar& c) { return QPointF(c.Device.y(), ascent - c.Device.x() - height); },
        [&](const TextChar& c) {
            alone(c, quarter * QTransform::fromTranslate(c.Device.x() + height, c.Device.y()));
        });
}
