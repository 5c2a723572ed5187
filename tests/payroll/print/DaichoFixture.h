#pragma once

#include "ReportFixture.h"

#include "payroll/print/DaichoRows.h"

#include <QStringList>
#include <QTemporaryDir>
#include <cmath>

namespace payroll {

// The ledger and the monthly list: the table sits 10 mm higher on the sheet than on the page, so row r
// (0-based below the heading row) is written at 23.9 + 4.4 r mm.
class DaichoFixture : public ReportFixture {
protected:
    static double RowY(int row) { return 23.9 + 4.4 * row; }

    const RecordingSurface::RecordedText* TextAt(double x, double y) const {
        for (const auto& t : surface.Texts()) {
            if (!t.Chars.empty() && std::abs(t.Chars.front().Mm.x() - x) < 1e-3 &&
                std::abs(t.Chars.front().Mm.y() - y) < 1e-3) {
                return &t;
            }
        }
        return nullptr;
    }
    QString Cell(double x, int row) const {
        const auto* t = TextAt(x, RowY(row));
        return t != nullptr ? t->Joined() : QStringLiteral("<none>");
    }
    // Every text whose first character starts at x, top to bottom.
    QStringList Column(double x) const {
        QStringList texts;
        for (const auto& t : surface.Texts()) {
            if (!t.Chars.empty() && std::abs(t.Chars.front().Mm.x() - x) < 1e-3) {
                texts << t.Joined();
            }
        }
        return texts;
    }
    // The row of a label in the rows drawn.
    int RowOf(const TInjiState& inji, const QString& label) const {
        const auto rows = DaichoRows(state.OptionRecord, inji.DaichoAddFlags, inji.DaichoDelFlags);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (rows[r].Label == label) {
                return static_cast<int>(r);
            }
        }
        return -1;
    }
    // The rectangles drawn, by their device corners' y.
    std::vector<RecordingSurface::RecordedShape> Rects() const {
        return surface.ShapesOf(RecordingSurface::ShapeKind::Rect);
    }

    QTemporaryDir dir;
};

} // namespace payroll
