#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <vector>

// What a test can read from a PDF file that Qt wrote: its pages and their sizes in points.
struct PdfFacts {
    bool Read = false;
    std::vector<QSizeF> Pages;
};
PdfFacts ReadPdfFacts(const QString& fileName);

// A4 in points, as Qt writes it.
inline bool IsA4Portrait(const QSizeF& s) {
    return qAbs(s.width() - 595.3) < 1 && qAbs(s.height() - 841.9) < 1;
}
inline bool IsA4Landscape(const QSizeF& s) {
    return IsA4Portrait(s.transposed());
}
