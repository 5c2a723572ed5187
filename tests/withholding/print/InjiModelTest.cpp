/*
 * Covers the print model without the dialog. It checks which checked rows become the pages of each
 * print kind, and each kind's ini section, default paper, paper caption and log event. It also
 * checks what DrawPage puts on one sheet: each copy's position and the dashed cut lines, counted
 * dash by dash on fixed rows and columns of the recording surface.
 */
#include "FormsFixture.h"

#include "support/CaseName.h"
#include "withholding/print/InjiModel.h"

#include <cmath>

namespace withholding {

namespace {

using Shape = RecordingSurface::ShapeKind;

// Builds list texts with the slot as two zero-padded digits: 7 gives " 07  社員".
QStringList Rows(std::initializer_list<int> slotList) {
    QStringList rows;
    for (int slot : slotList) {
        rows << QStringLiteral(" %1  社員").arg(slot, 2, 10, QChar(u'0'));
    }
    return rows;
}

// Rows 7, 2, 5 and 9 with 2 unchecked select three people in list order. Slips and reports take
// one person a page: 7, 5, 9. Refund notices pair them: (7, 5), then (9, 0), where 0 is an empty
// second place. The info text gives sheets, then people.
TEST(InjiModel, CheckedRowsInListOrderMakeThePagesOfEachKind) {
    const QStringList rows = Rows({7, 2, 5, 9});
    const std::vector<bool> checked = {true, false, true, true};
    struct Case {
        int kind;
        int pages;
        std::vector<std::pair<int, int>> slotList;
        const char* info;
    };
    const Case cases[] = {
        {pkGensen, 3, {{7, 0}, {5, 0}, {9, 0}}, " 3枚 [3名]"},
        {pkSiharai, 3, {{7, 0}, {5, 0}, {9, 0}}, " 3枚 [3名]"},
        {pkKanpukin, 2, {{7, 5}, {9, 0}}, " 2枚 [3名]"},
    };
    for (const Case& c : cases) {
        TInjiState inji;
        inji.PrintKind = c.kind;
        ReadSelection(inji, rows, checked);
        EXPECT_EQ(inji.PersonCount, 3);
        ASSERT_EQ(inji.PageCount, c.pages) << c.kind;
        for (int page = 1; page <= c.pages; ++page) {
            EXPECT_EQ(PageSlots(inji, page), c.slotList[std::size_t(page - 1)]) << c.kind << " page " << page;
        }
        EXPECT_EQ(PrnInfoText(inji), QString::fromUtf8(c.info));
    }
}

TEST(InjiModel, EachKindHasItsSectionPaperAndLogEvent) {
    struct Case {
        int kind;
        const char* section;
        std::pair<int, int> paper;
        const char* text;
        int event;
    };
    // Each paper pair is the paper and orientation values written to the kind's section; the
    // refund kind's event is 0, matching the refund test in InjiTest that finds no log line.
    const Case cases[] = {
        {pkGensen, "PrintInfo1", {9, 2}, " Ａ４用紙・横  [297mm×210mm]", 21},
        {pkKanpukin, "PrintInfo2", {13, 1}, " Ｂ５用紙・縦  [182mm×257mm]", 0},
        {pkSiharai, "PrintInfo5", {9, 2}, " Ａ４用紙・横  [297mm×210mm]", 22},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrintInfoSection(c.kind), QString::fromUtf8(c.section));
        EXPECT_EQ(DefaultPaper(c.kind), c.paper);
        EXPECT_EQ(PaperText(c.kind), QString::fromUtf8(c.text));
        EXPECT_EQ(PrintLogEvent(c.kind), c.event);
    }
    EXPECT_EQ(InjiCaption(QStringLiteral("還付金通知書")), QStringLiteral("還付金通知書の印刷"));
}

// The dashes of the cut lines on one row (or column) of the sheet: each line starts with a dash, and
// a last part shorter than a dash is a dash too.
int CutDashes(const FormsPage& page, bool vertical, float at) {
    int dashes = 0;
    const QPoint p = page.model.DeviceOf(at, at);
    for (const auto& s : page.surface.ShapesOf(Shape::DashedLine)) {
        const bool match =
            vertical ? s.From.x() == p.x() && s.To.x() == p.x() : s.From.y() == p.y() && s.To.y() == p.y();
        // Only thin-pen dashed lines count, so other dashed strokes on the same row are left out.
        if (match && s.PenWidth == page.model.ThinPen) {
            const double length = std::hypot(s.To.x() - s.From.x(), s.To.y() - s.From.y());
            dashes += static_cast<int>(std::ceil(length / s.Dash / 2));
        }
    }
    return dashes;
}

// One sheet to draw: the kind, the layout, the second slot (0 for none), the titles expected on
// the sheet and the dashes expected on the three cut lines.
struct PageCase {
    const char* what;
    int kind;
    bool newLayout;
    int slot2;
    std::vector<std::pair<QString, QPointF>> titles; // a title text and where it must stand on the sheet
    int verticalCuts;                                // dashes at X 148.5
    int horizontalCutsAt105;
    int horizontalCutsAt1285;
};

// Names the case by its what text in failure output.
void PrintTo(const PageCase& c, std::ostream* out) {
    *out << c.what;
}

class DrawPageCases : public testing::TestWithParam<PageCase> {};

TEST_P(DrawPageCases, CopiesAtTheirOriginsAndTheCutLines) {
    const PageCase& c = GetParam();
    FormsPage page;
    // With a 1 mm horizontal adjustment, each title is looked for 1 mm right of its listed X.
    page.model.Adjust.PrAdjustH = 1; // the cut lines move with everything else
    page.AddMember(4, QStringLiteral("田中"));
    page.AddMember(6, QStringLiteral("中村"));
    TInjiState inji;
    inji.PrintKind = c.kind;
    inji.NewLayout = c.newLayout;
    // Slot 4 goes in the first place on the sheet, and c.slot2 in the second place when it is not
    // 0.
    DrawPage(page.state, page.options, inji, page.model, 4, c.slot2);
    for (const auto& [text, at] : c.titles) {
        EXPECT_TRUE(page.HasTextAt(text, at.x() + 1, at.y())) << c.what << ": " << text.toStdString();
    }
    EXPECT_EQ(CutDashes(page, true, 148.5f), c.verticalCuts) << c.what;
    EXPECT_EQ(CutDashes(page, false, 105), c.horizontalCutsAt105) << c.what;
    EXPECT_EQ(CutDashes(page, false, 128.5f), c.horizontalCutsAt1285) << c.what;

    // A second sheet drawn with PrintLine off must show no dashes at any of the three cut
    // positions.
    FormsPage noLines;
    noLines.options.PrintLine = false;
    DrawPage(noLines.state, noLines.options, inji, noLines.model, 4, c.slot2);
    EXPECT_TRUE(CutDashes(noLines, true, 148.5f) == 0 && CutDashes(noLines, false, 105) == 0 &&
                CutDashes(noLines, false, 128.5f) == 0)
        << c.what << ": no cut lines without PrintLine";
}

const QString kYear = QStringLiteral("令和 8 年分");
const QString kYearOld = QStringLiteral("令和8年分");

// The newer slips and reports put two copies 143 mm apart (41 and 184, 11.829 and 154.829). The
// earlier slips stack copies 105 mm apart (10.5 and 115.5) and add a horizontal cut at 105. Refund
// notices stand 130 mm apart (42 and 172) with a cut at 128.5, which a single notice keeps too.
INSTANTIATE_TEST_SUITE_P(
    InjiModel, DrawPageCases,
    testing::Values(PageCase{"slips from Heisei 28",
                             pkGensen,
                             true,
                             0,
                             {{kYear, {41, 17}},
                              {kYear, {184, 17}},
                              {QStringLiteral("田中"), {93, 39}},
                              {QStringLiteral("田中"), {236, 39}}},
                             238,
                             0,
                             0},
                    PageCase{"salary payment reports: copy 3 twice",
                             pkSiharai,
                             true,
                             0,
                             {{QStringLiteral("9"), {11.829, 22}}, {QStringLiteral("9"), {154.829, 22}}},
                             238,
                             0,
                             0},
                    PageCase{"earlier slips, four to a sheet",
                             pkGensen,
                             false,
                             0,
                             {{kYearOld, {40, 10.5}},
                              {kYearOld, {40, 115.5}},
                              {QStringLiteral("9"), {160.479, 16}},
                              {QStringLiteral("9"), {160.479, 121}}},
                             238,
                             347,
                             0},
                    PageCase{"two refund notices",
                             pkKanpukin,
                             true,
                             6,
                             {{QStringLiteral("田中"), {55, 42}}, {QStringLiteral("中村"), {55, 172}}},
                             0,
                             0,
                             203},
                    PageCase{"one refund notice keeps the cut line",
                             pkKanpukin,
                             false,
                             0,
                             {{QStringLiteral("田中"), {55, 42}}},
                             0,
                             0,
                             203}),
    NameFromWhat());

} // namespace

} // namespace withholding
