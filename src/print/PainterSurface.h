#pragma once

#include "print/DrawSurface.h"

#include <QPainter>

// The drawing surface over a QPainter: the printer's page, the preview's paint box or an image.
// Pens are solid and their width is in device pixels; text is never antialiased, so an image shows
// the same pixels on every machine.
class PainterSurface : public DrawSurface {
public:
    // The painter must be active and stay so while the surface is used.
    explicit PainterSurface(QPainter& painter);

    void SetPenWidth(int pixels) override;
    int PenWidth() const override { return penWidth_; }
    void SetPenColor(const QColor& color) override;
    void SetTextColor(const QColor& color) override { textColor_ = color; }

    void Line(QPoint from, QPoint to) override;
    void Rect(QPoint corner1, QPoint corner2) override;
    void Ellipse(QPoint corner1, QPoint corner2) override;
    void Fill(QPoint corner1, QPoint corner2, const QColor& color) override;
    void Text(const TextFont& font, const std::vector<TextChar>& chars) override;
    void VerticalText(const TextFont& font, const std::vector<TextChar>& chars) override;

private:
    QFont FontOf(const TextFont& font) const;
    // Draws each character with the text's font and colour; drawChar(character, ascent).
    template <class DrawChar>
    void PaintChars(const TextFont& font, const std::vector<TextChar>& chars, DrawChar drawChar);
    void ApplyPen();

    QPainter& painter_;
    int penWidth_ = 1;
    QColor penColor_ = Qt::black;
    QColor textColor_ = Qt::black;
};
