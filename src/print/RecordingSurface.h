#pragma once

#include "print/DrawSurface.h"

#include <QColor>
#include <vector>

// A surface that keeps every call instead of drawing, so tests see what a renderer put where:
// texts with their millimetre and device points and font, lines, rectangles, ellipses and fills with
// the pen they were drawn with.
class RecordingSurface : public DrawSurface {
public:
    struct RecordedText {
        TextFont Font;
        QColor Color;
        std::vector<TextChar> Chars;
        bool Vertical = false;
        QString Joined() const; // the whole text
    };
    enum class ShapeKind { Line, DashedLine, Rect, Ellipse, Fill };
    struct RecordedShape {
        ShapeKind Kind;
        QPoint From;
        QPoint To;
        int PenWidth;    // 0 for a fill
        QColor Color;    // the pen's, or the fill's
        double Dash = 0; // a dashed line's dash and gap, in pixels
    };

    void SetPenWidth(int pixels) override { penWidth_ = pixels; }
    int PenWidth() const override { return penWidth_; }
    void SetPenColor(const QColor& color) override { penColor_ = color; }
    void SetTextColor(const QColor& color) override { textColor_ = color; }

    void Line(QPoint from, QPoint to) override;
    void DashedLine(QPoint from, QPoint to, double dash) override;
    void Rect(QPoint corner1, QPoint corner2) override;
    void Ellipse(QPoint corner1, QPoint corner2) override;
    void Fill(QPoint corner1, QPoint corner2, const QColor& color) override;
    void Text(const TextFont& font, const std::vector<TextChar>& chars) override;
    void VerticalText(const TextFont& font, const std::vector<TextChar>& chars) override;

    const std::vector<RecordedText>& Texts() const { return texts_; }
    const std::vector<RecordedShape>& Shapes() const { return shapes_; }
    std::vector<RecordedShape> ShapesOf(ShapeKind kind) const;
    // The texts in drawing order, each joined.
    QStringList TextList() const;
    // The first text equal to text, or nullptr.
    const RecordedText* FindText(const QString& text) const;

private:
    int penWidth_ = 1;
    QColor penColor_ = Qt::black;
    QColor textColor_ = Qt::black;
    std::vector<RecordedText> texts_;
    std::vector<RecordedShape> shapes_;
};
