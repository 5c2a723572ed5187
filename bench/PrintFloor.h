#pragma once

#include "print/PrintJob.h"
#include "print/PrinterSettings.h"
#include "print/RecordingSurface.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <vector>

// The floor of a print job: its pages recorded once, then drawn onto the same printer by a plain
// QPainter with one drawText per text and one drawLine per line, fonts and pens made as each text or
// shape comes. What the job does beyond that (reading the data, the page model, drawing each text at
// its own cells) is what its ratio to the floor shows.

inline std::vector<RecordingSurface> RecordJobPages(const QPrinter& printer, const PrintJobRequest& request) {
    std::vector<RecordingSurface> pages(static_cast<std::size_t>(request.PageCount));
    TPageModel model;
    SetUpForPrinter(model, MetricsOf(printer));
    model.Adjust = request.Adjust;
    for (int page = 1; page <= request.PageCount; ++page) {
        model.PrintCanvas = &pages[static_cast<std::size_t>(page - 1)];
        model.PrintOrigin = {};
        request.DrawPage(model, page);
    }
    return pages;
}

inline QFont FloorFont(const TextFont& font) {
    QFont qfont(font.FaceName.startsWith(u'@') ? font.FaceName.mid(1) : font.FaceName);
    qfont.setPixelSize(font.PixelHeight);
    qfont.setBold(font.Bold);
    qfont.setItalic(font.Italic);
    if (font.PixelWidth > 0) {
        qfont.setStretch(font.PixelWidth * 200 / font.PixelHeight);
    }
    qfont.setStyleStrategy(QFont::NoAntialias);
    return qfont;
}

inline void DrawFloorShape(QPainter& painter, const RecordingSurface::RecordedShape& s) {
    const QRect r = QRect(s.From, s.To).normalized();
    switch (s.Kind) {
    case RecordingSurface::ShapeKind::Line:
        painter.setPen(QPen(s.Color, s.PenWidth));
        painter.drawLine(s.From, s.To);
        break;
    case RecordingSurface::ShapeKind::DashedLine: {
        QPen pen(s.Color, s.PenWidth, Qt::CustomDashLine, Qt::FlatCap);
        pen.setDashPattern({s.Dash / s.PenWidth, s.Dash / s.PenWidth});
        painter.setPen(pen);
        painter.drawLine(s.From, s.To);
        break;
    }
    case RecordingSurface::ShapeKind::Rect:
        painter.setPen(QPen(s.Color, s.PenWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
        break;
    case RecordingSurface::ShapeKind::Ellipse:
        painter.setPen(QPen(s.Color, s.PenWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(r);
        break;
    case RecordingSurface::ShapeKind::Fill:
        painter.fillRect(r, s.Color);
        break;
    }
}

// Draws the recorded pages into the PDF file at path; false when the printer would not print.
inline bool DrawFloor(QPrinter& printer, const std::vector<RecordingSurface>& pages, const QString& path) {
    printer.setOutputFileName(path);
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    bool first = true;
    for (const RecordingSurface& page : pages) {
        if (!first && !printer.newPage()) {
            return false;
        }
        first = false;
        for (const auto& shape : page.Shapes()) {
            DrawFloorShape(painter, shape);
        }
        for (const auto& text : page.Texts()) {
            if (text.Chars.empty()) {
                continue;
            }
            const QFont font = FloorFont(text.Font);
            painter.setFont(font);
            painter.setPen(text.Color);
            const int ascent = painter.fontMetrics().ascent();
            if (text.Vertical) {
                for (const TextChar& c : text.Chars) {
                    painter.drawText(c.Device + QPoint(0, ascent), c.Char);
                }
            } else {
                painter.drawText(text.Chars.front().Device + QPoint(0, ascent), text.Joined());
            }
        }
    }
    return painter.end();
}
