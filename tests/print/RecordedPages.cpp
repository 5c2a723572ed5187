/*
 * Turns a recording surface's texts and shapes into text lines and compares them with a kept copy.
 * DumpRecording formats every text and then every shape with the helpers here. ExpectSameAsKept
 * either rewrites the kept file, when ZEPHALO_UPDATE_PAGES is set, or compares it with the dump
 * line by line.
 */
#include "RecordedPages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

QString Point(QPoint p) {
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

// Three decimals: differences below a thousandth of a millimetre round away and do not show in the
// dump.
QString MmPoint(QPointF p) {
    return QStringLiteral("%1,%2").arg(p.x(), 0, 'f', 3).arg(p.y(), 0, 'f', 3);
}

const char* KindName(RecordingSurface::ShapeKind kind) {
    switch (kind) {
    case RecordingSurface::ShapeKind::Line:
        return "line";
    case RecordingSurface::ShapeKind::DashedLine:
        return "dashed";
    case RecordingSurface::ShapeKind::Rect:
        return "rect";
    case RecordingSurface::ShapeKind::Ellipse:
        return "ellipse";
    case RecordingSurface::ShapeKind::Fill:
        return "fill";
    }
    // Returned for a value outside the listed kinds.
    return "?";
}

QString KeptPath(const QString& name) {
    // The path is fixed at compile time to the source tree, so an update rewrites the copy under
    // tests/pages and not one in the build folder.
    return QStringLiteral(ZEPHALO_SOURCE_DIR "/tests/pages/%1.txt").arg(name);
}

} // namespace

QString DumpRecording(const RecordingSurface& surface) {
    QStringList lines;
    // All texts come before all shapes, so the dump never interleaves the two.
    for (const auto& t : surface.Texts()) {
        // A text without characters has no first or last point to show.
        if (t.Chars.empty()) {
            lines << QStringLiteral("text (empty)");
            continue;
        }
        const TextChar& first = t.Chars.front();
        const TextChar& last = t.Chars.back();
        // Each arg fills the lowest-numbered placeholder left, and the two-argument forms fill two
        // at once, so %1 and %2 take the kind and the face name.
        lines << QStringLiteral("%1 %2 %3/%4%5%6 %7 %8 %9..%10 %11..%12 [%13]")
                     .arg(t.Vertical ? QStringLiteral("vtext") : QStringLiteral("text"), t.Font.FaceName)
                     .arg(t.Font.PixelHeight)
                     .arg(t.Font.PixelWidth)
                     .arg(t.Font.Bold ? QStringLiteral(" bold") : QString())
                     .arg(t.Font.Italic ? QStringLiteral(" italic") : QString())
                     .arg(t.Color.name())
                     .arg(t.Chars.size())
                     .arg(Point(first.Device), Point(last.Device), MmPoint(first.Mm), MmPoint(last.Mm),
                          t.Joined());
    }
    for (const auto& s : surface.Shapes()) {
        lines << QStringLiteral("%1 %2 %3 pen %4 %5%6")
                     .arg(QString::fromLatin1(KindName(s.Kind)), Point(s.From), Point(s.To))
                     .arg(s.PenWidth)
                     .arg(s.Color.name())
                     .arg(s.Kind == RecordingSurface::ShapeKind::DashedLine
                              ? QStringLiteral(" dash %1").arg(s.Dash, 0, 'f', 3)
                              : QString());
    }
    // The trailing newline makes split end with an empty element in both the dump and the kept
    // file, so their line counts compare alike.
    return lines.join(u'\n') + u'\n';
}

void ExpectSameAsKept(const QString& name, const QString& pages) {
    QFile file(KeptPath(name));
    // In update mode the file is written and nothing is compared.
    if (qEnvironmentVariableIsSet("ZEPHALO_UPDATE_PAGES")) {
        QDir().mkpath(QFileInfo(file).path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.fileName().toStdString();
        file.write(pages.toUtf8());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly))
        << file.fileName().toStdString() << " is missing (ZEPHALO_UPDATE_PAGES=1 writes it)";
    const QStringList kept = QString::fromUtf8(file.readAll()).split(u'\n');
    const QStringList now = pages.split(u'\n');
    // Only the lines both have are compared; ASSERT_EQ stops at the first difference, and a
    // difference in count alone is reported below.
    for (qsizetype i = 0; i < std::min(kept.size(), now.size()); ++i) {
        ASSERT_EQ(now[i].toStdString(), kept[i].toStdString())
            << name.toStdString() << ": line " << i + 1 << " differs from the kept pages";
    }
    EXPECT_EQ(now.size(), kept.size()) << name.toStdString() << ": the number of texts and shapes changed";
}
