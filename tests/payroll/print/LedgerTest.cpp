/*
 * Checks the personal pay ledger page, which lays out one employee's year with a column for each
 * pay period from 1 to 15 and a total column, taking the amounts from the saved year file. Each
 * test saves chosen periods through YearFileBuilder, draws one page onto a fresh RecordingSurface
 * and reads back texts, fonts and rectangles by their position in millimetres. The tests pin the
 * heading and frame positions, the sums in the total column, zeros for an employee missing from a
 * saved period, and the pen widths of framed totals. They also check that an unreadable file
 * throws IoError and that a print job reads the file on its first page only.
 */
#include "DaichoFixture.h"

#include "payroll/print/Ledger.h"
#include "platform/IoError.h"

#include "support/YearFileBuilder.h"
#include <QFile>

namespace payroll {

namespace {

// The x, in millimetres, at which the total column's values are drawn, 2 mm left of its heading at
// 270.5.
constexpr double kTotalX = 268.5;

// The x of period p's column: 36 for period 1, 36 + 15.5 × 9 = 175.5 for 10月給与, 237.5 for period
// 14 and 253 for period 15, as the first test's headings show.
double PeriodX(int p) {
    return 36 + 15.5 * (p - 1);
}

class LedgerTest : public DaichoFixture {
protected:
    // The base SetUp runs first because the year file name is built from its directory and the
    // employee is added to its state. The name is set before the builder is made, so the builder
    // writes the very file the page reads.
    void SetUp() override {
        DaichoFixture::SetUp();
        state.SessionInfo.YearFileName = dir.filePath(QStringLiteral("令和8年給与･賞与.dat"));
        slot = Add({.name = QStringLiteral("山田太郎")});
        year = std::make_unique<YearFileBuilder>(state.SessionInfo.YearFileName);
    }
    // Saves period p with the employee in slot at (another slot number in the file than in the register,
    // to show that the stamp finds him), 基本給 base + p, 欠勤控除 -5000 and a net pay of base + p.
    void SavePeriodWith(int p, int base, int at = 3) {
        year->AddMember(at, state.MemberTable[slot].Stamp.ToUnicode());
        TSikyuRecord& s = year->Block().SikyuTable[at];
        s.Amount[0] = base + p;
        s.Amount[15] = -5000;
        s.Amount[18] = base + p - 5000;
        year->Block().KoujoTable[at].Amount[17] = 5000;
        // Attendance value 1, drawn as " 20.00" once the 出勤日数 row is added to the page.
        year->Block().KintaiTable[at].Value[1] = 20;
        year->Save(p);
    }
    // The surface is replaced first, so the texts and shapes read afterwards belong to this page
    // only, even when a test draws twice.
    void DrawLedgerPage(const TInjiState& inji) {
        surface = RecordingSurface();
        DrawPage(state, inji, model, slot, 0);
    }
    // A print state for the ledger, ungrouped, holding only the employee in slot.
    TInjiState Ledger() { return Counted(pkLedger, TGrouping::None, {slot}); }

    int slot = 0;
    std::unique_ptr<YearFileBuilder> year;
};

TEST_F(LedgerTest, HeadingAndFrameSitHigherOnTheSheet) {
    state.OptionRecord.TokuSyoyo = QStringLiteral("決算賞与");
    const TInjiState inji = Ledger();
    DrawLedgerPage(inji);

    struct Expected {
        QString text;
        double x, y;
    };
    for (const Expected& e : {Expected{"令和8年", 95, 13},
                              {"社 員 別 給 与 台 帳", 122, 13},
                              {"テスト商事", 12, 15},
                              {"氏名:山田太郎", 190, 15},
                              {"令和 8年 4月 14日", 240, 15},
                              {"１月給与", 36, 20},
                              {"10月給与", 175.5, 20},
                              {"冬期賞与", 237.5, 20},
                              {"決算賞与", 253, 20},
                              {"合   計", 270.5, 20},
                              {"基本給", 13, 23.9},
                              {"差引支給額", 13, RowY(39)}}) {
        const auto* t = TextAt(e.x, e.y);
        ASSERT_NE(t, nullptr) << e.text.toStdString();
        EXPECT_EQ(t->Joined(), e.text);
    }
    // Only the total heading is bold; a bonus heading such as 決算賞与 is not.
    EXPECT_TRUE(TextAt(270.5, 20)->Font.Bold);
    EXPECT_FALSE(TextAt(253, 20)->Font.Bold);

    // 40 rows: the frame's bottom at 29 + 4.4 × 41 = 209.4 mm on the page, 199.4 mm on the sheet.
    const auto frame = Rects().front();
    // Corners are in tenths of a millimetre: from 10 mm, 19 mm to 285 mm, 199.4 mm.
    EXPECT_EQ(frame.From, QPoint(100, 190));
    EXPECT_EQ(frame.To, QPoint(2850, 1994));
    EXPECT_EQ(frame.PenWidth, model.ThickPen);
    EXPECT_EQ(model.ExtraShiftV, 0);
}

TEST_F(LedgerTest, OnlySavedPeriodsHaveValuesAndTheTotalsAreTheirSums) {
    // Periods 4, 5 and 6 hold 基本給 200,004, 200,005 and 200,006, so the total column shows 600,015
    // for 基本給 and 3 × -5,000 = -15,000 for 欠勤控除.
    for (int p : {4, 5, 6}) {
        SavePeriodWith(p, 200000);
    }
    const TInjiState inji = Ledger();
    DrawLedgerPage(inji);

    for (int p = 1; p <= 15; ++p) {
        SCOPED_TRACE(p);
        const QStringList column = Column(PeriodX(p));
        // The title and, in a saved period, one value per row.
        EXPECT_EQ(column.size(), p >= 4 && p <= 6 ? 41 : 1);
    }
    // Period cells are nine characters wide, total cells ten.
    EXPECT_EQ(Cell(PeriodX(5), 0), QStringLiteral("  200,005"));
    EXPECT_EQ(Cell(PeriodX(5), RowOf(inji, "欠勤控除")), QStringLiteral("   -5,000"));
    EXPECT_EQ(Cell(kTotalX, 0), QStringLiteral("   600,015"));
    EXPECT_EQ(Cell(kTotalX, RowOf(inji, "欠勤控除")), QStringLiteral("   -15,000"));
    // 支給項目合計 in the total column is 600,015 - 15,000 = 585,015.
    EXPECT_EQ(Cell(kTotalX, RowOf(inji, "支給項目合計")), QStringLiteral("   585,015"));
    // The net pay adds the other amount: 200,000 + p in each month.
    EXPECT_EQ(Cell(PeriodX(6), 39), QStringLiteral("  200,006"));
    EXPECT_EQ(Cell(kTotalX, 39), QStringLiteral("   600,015"));
    // The net pay row and the whole total column are bold, other period rows are not.
    EXPECT_TRUE(TextAt(PeriodX(6), RowY(39))->Font.Bold);
    EXPECT_FALSE(TextAt(PeriodX(6), RowY(0))->Font.Bold);
    EXPECT_TRUE(TextAt(kTotalX, RowY(0))->Font.Bold);
}

TEST_F(LedgerTest, AnEmployeeAbsentFromASavedPeriodHasZerosAndBonusesHaveNoAttendance) {
    // Periods 1 to 5 exist but hold only another employee, so the tested employee is missing from
    // them.
    for (int p = 1; p <= 5; ++p) {
        year->AddMember(1, QStringLiteral("240101_000001")); // somebody else
        year->Save(p);
    }
    SavePeriodWith(6, 300000);
    SavePeriodWith(13, 500000);
    TInjiState inji = Ledger();
    inji.DaichoAddFlags[1] = true; // 出勤日数
    inji.DaichoDelFlags[0] = true;
    DrawLedgerPage(inji);

    // With one row added and one removed, row 0 holds the attendance and row 1 holds 基本給. A saved
    // period without the employee shows 0.00 and 0 rather than an empty cell.
    EXPECT_EQ(Cell(PeriodX(3), 0), QStringLiteral("  0.00"));
    EXPECT_EQ(Cell(PeriodX(3), 1), QStringLiteral("        0"));
    EXPECT_EQ(Cell(PeriodX(6), 0), QStringLiteral(" 20.00"));
    // The bonus period 13 and the total column draw no attendance value, so Cell finds nothing
    // there.
    EXPECT_EQ(Cell(PeriodX(13), 0), QStringLiteral("<none>"));
    EXPECT_EQ(Cell(PeriodX(13), 1), QStringLiteral("  500,013"));
    EXPECT_EQ(Cell(kTotalX, 0), QStringLiteral("<none>"));
    // Total 基本給: 300,006 + 500,013 = 800,019.
    EXPECT_EQ(Cell(kTotalX, 1), QStringLiteral("   800,019"));
}

TEST_F(LedgerTest, FramedTotalsAreThickUnlessAnAttendanceLineWasDrawnFirst) {
    TInjiState inji = Ledger();
    DrawLedgerPage(inji);
    auto rects = Rects();
    // The outer frame plus two framed total rows.
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[1].PenWidth, model.ThickPen);
    // 支給項目合計 in row 18: its rectangle from 0.5 mm above the text to 3.9 mm below.
    EXPECT_EQ(rects[1].From.y(), qRound((RowY(18) - 0.5) * 10));
    EXPECT_EQ(rects[1].To.y(), qRound((RowY(18) + 3.9) * 10));

    // With the attendance line drawn first, both framed totals take the thin pen instead.
    inji.DaichoAddFlags[0] = true;
    inji.DaichoDelFlags[14] = true;
    DrawLedgerPage(inji);
    rects = Rects();
    EXPECT_EQ(rects[1].PenWidth, model.ThinPen);
    EXPECT_EQ(rects[2].PenWidth, model.ThinPen);
}

TEST_F(LedgerTest, AYearFileThatCannotBeReadStopsThePage) {
    // A file cut to 5000 bytes cannot be read, and neither can a missing file; each throws IoError
    // out of the drawing.
    QFile::resize(state.SessionInfo.YearFileName, 5000);
    EXPECT_THROW(DrawLedgerPage(Ledger()), IoError);
    state.SessionInfo.YearFileName = dir.filePath(QStringLiteral("なし.dat"));
    EXPECT_THROW(DrawLedgerPage(Ledger()), IoError);
}

TEST_F(LedgerTest, APrintJobReadsTheYearFileAtItsFirstPageOnly) {
    // A second employee at slot 7 of the file with 基本給 310,000. SavePeriodWith(5) then saves the
    // whole block, so both of them are in period 5.
    const int other = Add({.name = QStringLiteral("鈴木花子")});
    year->AddMember(7, state.MemberTable[other].Stamp.ToUnicode());
    year->Block().SikyuTable[7].Amount[0] = 310000;
    SavePeriodWith(5, 200000);
    const TInjiState inji = Counted(pkLedger, TGrouping::None, {slot, other, slot});
    // The job's pages are for slot, other and slot, in that order, and pages draws the page with
    // the given number.
    const auto pages = PrintJobPages(state, inji);
    pages(model, 1);
    EXPECT_EQ(Cell(PeriodX(5), 0), QStringLiteral("  200,005"));

    // The rest of the job draws from what page 1 read, each employee his own year.
    QFile::remove(state.SessionInfo.YearFileName);
    // Each page gets a fresh surface, so the cells checked are that page's alone.
    surface = RecordingSurface();
    pages(model, 2);
    EXPECT_EQ(Cell(PeriodX(5), 0), QStringLiteral("  310,000"));
    EXPECT_EQ(Cell(PeriodX(6), 0), QStringLiteral("<none>"));
    surface = RecordingSurface();
    pages(model, 3);
    EXPECT_EQ(Cell(PeriodX(5), 0), QStringLiteral("  200,005"));

    // The next job reads the file again.
    EXPECT_THROW(pages(model, 1), IoError);
}

} // namespace

} // namespace payroll
