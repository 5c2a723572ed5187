/*
 * Records drawing calls as plain values. Shape calls go into one list with the pen width and
 * colour current at the call, and text calls go into another with the current text colour. The
 * query methods filter or join those lists in call order.
 */
#include "print/RecordingSurface.h"

#include <QStringList>

QString RecordingSurface::RecordedText::Joined() const {
    QString all;
    for (const TextChar& c : Chars) {
        all += c.Char;
    }
    return all;
}

void RecordingSurface::Line(QPoint from, QPoint to) {
    // The pen is copied per call, so a later SetPenWidth or SetPenColor leaves shapes already
    // recorded unchanged.
    shapes_.push_back({ShapeKind::Line, from, to, penWidth_, penColor_});
}

void RecordingSurface::DashedLine(QPoint from, QPoint to, double dash) {
    shapes_.push_back({ShapeKind::DashedLine, from, to, penWidth_, penColor_, dash});
}

void RecordingSurface::Rect(QPoint corner1, QPoint corner2) {
    shapes_.push_back({ShapeKind::Rect, corner1, corner2, penWidth_, penColor_});
}

void RecordingSurface::Ellipse(QPoint corner1, QPoint corner2) {
    shapes_.push_back({ShapeKind::Ellipse, corner1, corner2, penWidth_, penColor_});
}

void RecordingSurface::Fill(QPoint corner1, QPoint corner2, const QColor& color) {
    // A fill stores pen width 0 and its own colour, not the pen's.
    shapes_.push_back({ShapeKind::Fill, corner1, corner2, 0, color});
}

void RecordingSurface::Text(const TextFont& font, const std::vector<TextChar>& chars) {
    texts_.push_back({font, textColor_, chars, false});
}

void RecordingSurface::VerticalText(const TextFont& font, const std::vector<TextChar>& chars) {
    texts_.push_back({font, textColor_, chars, true});
}

std::vector<RecordingSurface::RecordedShape> RecordingSurface::ShapesOf(ShapeKind kind) const {
    std::vector<RecordedShape> result;
    for (const RecordedShape& s : shapes_) {
        if (s.Kind == kind) {
            result.push_back(s);
        }
    }
    return result;
}

QStringList RecordingSurface::TextList() const {
    QStringList list;
    for (const RecordedText& t : texts_) {
        list << t.Joined();
    }
    return list;
}

// Compares whole joined texts, so a string drawn by two Text calls is not found by its combined
// value. The pointer goes into texts_, and a later Text call may reallocate the vector.
const RecordingSurface::RecordedText* RecordingSurface::FindText(const QString& text) const {
    for (const RecordedText& t : texts_) {
        if (t.Joined() == text) {
            return &t;
        }
    }
    return nullptr;
}
