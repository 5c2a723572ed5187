#pragma once

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <vector>

// What the page model draws on: the printer's page, the preview's paint box, an image, or a recorder
// in the tests. Every coordinate is a device pixel; the page model has already done the millimetre
// arithmetic, so all targets see the same points.

// The font of a run of characters, in device pixels.
struct TextFont {
    QString FaceName;
    int PixelHeight = 0; // the character cell's height, used as the em size
    int PixelWidth = 0;  // 0: the face's own width; else the cell width of a single-byte character
    bool Bold = false;
    bool Italic = false;
};

// One character of a text, drawn alone with its cell's top-left corner at Device. Mm is the same point
// in millimetres on the page model's sheet, kept for the recorder.
struct TextChar {
    QString Char;
    QPoint Device;
    QPointF Mm;
    // In a vertical text: the glyph is turned a quarter clockwise in its cell (single-byte characters
    // and the full-width marks that run along the line), instead of standing upright.
    bool Turned = false;
};

class DrawSurface {
public:
    virtual ~DrawSurface() = default;

    virtual void SetPenWidth(int pixels) = 0;
    virtual int PenWidth() const = 0;
    virtual void SetPenColor(const QColor& color) = 0;
    virtual void SetTextColor(const QColor& color) = 0;

    virtual void Line(QPoint from, QPoint to) = 0;
    // A line of dashes and gaps each dash pixels long, from the first point with a dash, the last dash
    // cut at the second point; with the current pen and flat ends.
    virtual void DashedLine(QPoint from, QPoint to, double dash) = 0;
    // The outline of the rectangle between two corners with the current pen; never filled.
    virtual void Rect(QPoint corner1, QPoint corner2) = 0;
    // The outline of the ellipse inside the rectangle between two corners with the current pen.
    virtual void Ellipse(QPoint corner1, QPoint corner2) = 0;
    // Fills from the first corner up to, not including, the second corner's row and column; no outline.
    virtual void Fill(QPoint corner1, QPoint corner2, const QColor& color) = 0;
    // The characters of one text in one font, in the current text colour, with no background.
    virtual void Text(const TextFont& font, const std::vector<TextChar>& chars) = 0;
    // A text written downwards: each character's cell is PixelHeight wide with its top-left corner at
    // Device; an upright glyph fills a square cell, a turned one runs down the cell.
    virtual void VerticalText(const TextFont& font, const std::vector<TextChar>& chars) = 0;
};
