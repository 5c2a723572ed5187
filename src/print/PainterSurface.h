#pragma once

#include "print/DrawSurface.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <map>
#include <tuple>
#include <vector>

// The drawing surface over a QPainter: the printer's page, the preview's paint box or an image.
// Pens are solid and their width is in device pixels; text is never antialiased, so an image shows
// the same pixels on every machine.
//
// A text is drawn as runs of glyphs placed at the cells the page model computed: each character is
// shaped once per font and its glyph kept, so a page costs one glyph run per text rather than one
// shaped text per character. A character that does not shape to exactly one glyph is drawn by itself.
class PainterSurface : public DrawSurface {
public:
    // The painter must be active and stay so while the surface is used.
    explicit PainterSurface(QPainter& painter);
    ~PainterSurface() override;

    void SetPenWidth(int pixels) override;
    int PenWidth() const override { return penWidth_; }
    void SetPenColor(const QColor& color) override;
    void SetTextColor(const QColor& color) override;

    void Line(QPoint from, QPoint to) override;
    void DashedLine(QPoint from, QPoint to, double dash) override;
    void Rect(QPoint corner1, QPoint corner2) override;
    void Ellipse(QPoint corner1, QPoint corner2) override;
    void Fill(QPoint corner1, QPoint corner2, const QColor& color) override;
    void Text(const TextFont& font, const std::vector<TextChar>& chars) override;
    void VerticalText(const TextFont& font, const std::vector<TextChar>& chars) override;

private:
    // How one character of a font is drawn: glyph Index of RawFonts[Font] with its pen offset, or
    // alone when it is not a single glyph.
    struct Glyph {
        bool Single = false;
        int Font = 0;
        quint32 Index = 0;
        qreal OffsetX = 0;
    };
    struct FontGlyphs {
        QFont Font;
        int Ascent = 0;
        std::vector<QRawFont> RawFonts;
        QHash<QString, Glyph> Glyphs;
    };
    using FontKey = std::tuple<QString, int, bool, bool>;

    FontGlyphs& GlyphsOf(const TextFont& font);
    const Glyph& GlyphOf(FontGlyphs& font, const QString& c);
    // Draws the characters at (x, y) of place(character) under transform, one glyph run per raw font;
    // a character that is not a single glyph is drawn alone through drawAlone.
    template <class Place, class DrawAlone>
    void DrawGlyphs(FontGlyphs& font, const std::vector<const TextChar*>& chars, const QTransform& transform,
                    Place place, DrawAlone drawAlone);
    void UseLinePen();
    void UseTextPen();

    QPainter& painter_;
    const QTransform base_;
    int penWidth_ = 1;
    QColor penColor_ = Qt::black;
    QColor textColor_ = Qt::black;
    enum class PainterPen { Other, Line, Text };
    PainterPen painterPen_ = PainterPen::Other; // which of the surface's pens the painter holds
    std::map<FontKey, FontGlyphs> fonts_;
};
