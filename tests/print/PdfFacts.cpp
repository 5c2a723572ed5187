/*
 * Reads a PDF as Latin-1 text so each byte maps to one character. Each /Type /Page dictionary with
 * a later /MediaBox becomes a size in points, x2 − x1 by y2 − y1, and Read stays false when the
 * file cannot be opened.
 */
#include "PdfFacts.h"

#include <QFile>
#include <QRegularExpression>

PdfFacts ReadPdfFacts(const QString& fileName) {
    PdfFacts facts;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return facts;
    }
    const QString text = QString::fromLatin1(file.readAll());
    facts.Read = true;
    static const QRegularExpression page(
        QStringLiteral(
            R"(/Type\s*/Page\b(?!s)[^>]*?/MediaBox\s*\[\s*([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)\s*\])"),
        QRegularExpression::DotMatchesEverythingOption);
    for (auto it = page.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        facts.Pages.emplace_back(m.captured(3).toDouble() - m.captured(1).toDouble(),
                                 m.captured(4).toDouble() - m.captured(2).toDouble());
    }
    return facts;
}
