/*
 * Draws the parts the ledger and the monthly list share. DaichoPageRows limits the added rows so
 * the table fits the printable height. StartDaichoHeading resets the font and sets the heading
 * shift. DrawDaichoTable then draws the frame, shading, labels and lines, and the column functions
 * fill in the values. Every writer steps down from the same first row by the same row height, so
 * labels, values and totals line up row for row.
 */
#include "payroll/print/DaichoPage.h"

#include "platform/NumericText.h"

#include <algorithm>
#include <cmath>

namespace payroll {

namespace {

constexpr float kLeft = 10.0f;
constexpr float kLabelX = 13.0f;
// Both reports lie on landscape A4.
constexpr double kSheetHeight = 210.0;

// Writes the rows of one column downwards; an empty text still takes its row.
class RowWriter {
public:
    explicit RowWriter(TPageModel& model) : model_(model) {}
    void PutRowText(const QString& text, float x) {
        if (!text.isEmpty()) {
            model_.PutText(text, x, y_);
        }
        y_ += kDaichoRowHeight;
    }
    float Y() const { return y_; }

private:
    TPageModel& model_;
    // The first text line sits 0.5 mm below the heading line at 33.4 mm; the framed totals and
    // separator lines are placed with the same 0.5 mm offset.
    float y_ = kDaichoFirstRowY;
};

} // namespace

std::vector<TDaichoRow> DaichoPageRows(const TPageModel& model, const TOptionRecord& options,
                                       const TDaichoFlags& add, const TDaichoFlags& del) {
    // A PrintableBottom of 0 or less is treated as unknown, and the sheet's 210 mm height is used
    // instead.
    const double sheetBottom =
        model.PrintableBottom > 0 ? std::min<double>(model.PrintableBottom, kSheetHeight) : kSheetHeight;
    // The table's bottom lies at its top plus a row for the heading and one for each row.
    const double room = sheetBottom - model.Adjust.PrAdjustV - model.ExtraShiftV - kDaichoTop;
    // The 1e-6 keeps an exact fit from being lost to rounding, and one row is taken off for the
    // heading. E.g. bottom 200, no adjustment and a table shift of -10 give room 181; 181 / 4.4 is
    // 41.1, so 40 rows fit.
    const int maxRows = static_cast<int>(std::floor(room / kDaichoRowHeight + 1e-6)) - 1;
    return DaichoRows(options, AddFlagsWithin(add, del, maxRows), del);
}

TFontInfo& StartDaichoHeading(TPageModel& model) {
    model.PrintCanvas->SetTextColor(Qt::black);
    TFontInfo& font = model.PrintFont;
    font = TFontInfo{};
    font.FaceName = QStringLiteral("ＭＳ 明朝");
    model.ExtraShiftV = kDaichoHeadingShift;
    return font;
}

void DrawDaichoTable(TPageModel& model, const std::vector<TDaichoRow>& rows, float right,
                     const std::function<void()>& columns) {
    const int n = static_cast<int>(rows.size());
    // The bottom is the top plus one row for the heading and one per row: 12 rows end at 29 + 4.4
    // × 13 = 86.2 mm.
    const float bottom = kDaichoTop + kDaichoRowHeight * static_cast<float>(n + 1);
    // r = 0 shades the heading band; every second 4.4 mm band after it is shaded too.
    for (int r = 0; r <= n; r += 2) {
        model.PutShade(kLeft, kDaichoTop + kDaichoRowHeight * r, right, 33.4f + kDaichoRowHeight * r);
    }
    model.PrintCanvas->SetPenWidth(model.ThickPen);
    model.PutRect(kLeft, kDaichoTop, right, bottom);
    model.PutLine(kLeft, 33.4f, right, 33.4f);
    model.PrintFont.Narrow = WidthMode::Narrow;
    columns();
    // The framed totals take the thick pen, unless a separator line above them has left it thin.
    model.PrintCanvas->SetPenWidth(model.ThickPen);

    RowWriter writer(model);
    for (const TDaichoRow& row : rows) {
        model.PrintFont.Bold = row.Bold;
        const float y = writer.Y();
        // The frame runs from y − 0.5 to y + 3.9, which is exactly the row whose text sits at y.
        if (row.Framed) {
            model.PutRect(kLeft, y - 0.5f, right, y + 3.9f);
        }
        writer.PutRowText(row.Label, kLabelX);
        // The writer has already stepped down, so this line falls at the bottom of the row just
        // written.
        if (row.LineBelow) {
            model.PutLine(kLeft, writer.Y() - 0.5f, right, writer.Y() - 0.5f);
        }
    }
    model.PrintFont.Bold = false;
}

void DrawDaichoColumn(TPageModel& model, const std::vector<TDaichoRow>& rows, float x,
                      const TKintaiRecord* attendance, int timeStyle, const TSikyuRecord& s,
                      const TKoujoRecord& k) {
    RowWriter writer(model);
    for (const TDaichoRow& row : rows) {
        // Bold follows each row so that totals stand out; the font is set back to not bold
        // afterwards.
        model.PrintFont.Bold = row.Bold;
        if (row.Source == TDaichoSource::Kintai) {
            writer.PutRowText(attendance != nullptr ? AttendanceText(row, *attendance, timeStyle) : QString(),
                              x);
        } else {
            writer.PutRowText(FormatAmount(9, RowAmount(row, s, k)), x);
        }
    }
    model.PrintFont.Bold = false;
}

void DrawDaichoTotals(TPageModel& model, const std::vector<TDaichoRow>& rows, float x,
                      const TDaichoSums& sums) {
    RowWriter writer(model);
    model.PrintFont.Bold = true;
    for (const TDaichoRow& row : rows) {
        // Attendance rows get an empty field, which keeps the following sums on their own rows.
        writer.PutRowText(row.Source == TDaichoSource::Kintai
                              ? QString()
                              : FormatAmount(10, static_cast<double>(sums.Of(row))),
                          x);
    }
    model.PrintFont.Bold = false;
}

} // namespace payroll
