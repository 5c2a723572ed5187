/*
 * Regression test that draws every report kind page by page and compares the drawing with kept
 * pages. SetUp builds a temporary year file with kPeriodCount saved periods for three employees.
 * It also copies period 7 into the live state, so the current period and the saved year agree.
 * AllPages asks PrintJobPages for a page drawer, as a print job would. It records each page on a
 * fresh surface and joins the dumps under "page N" markers. Each case sets the form type, counts
 * the pages and compares the dump.
 */
#include "ReportFixture.h"

#include "print/RecordedPages.h"
#include "support/YearFileBuilder.h"

#include <QTemporaryDir>

namespace payroll {

namespace {

// Every report of the payroll program drawn page by page on the recorder and compared with the pages
// kept under tests/pages: a year of fifteen saved periods with values in every row, three employees in
// two departments, one paid in cash.
class RecordedPagesTest : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        // The session period is set before the loop, so the loop can recognise which saved block
        // becomes the current one.
        state.SessionInfo.Period = 7;
        state.SessionInfo.YearFileName = dir.filePath(QStringLiteral("令和8年給与･賞与.dat"));
        state.PeriodHeader.PayDay = 25;
        state.OptionRecord.PrnRuikei = true;
        // Add takes the next empty slot, so these members land in slots 1, 2 and 3, the slots the
        // loop fills.
        Add({.name = QStringLiteral("山田太郎"), .busyo = QStringLiteral("営業部")});
        Add({.name = QStringLiteral("鈴木花子"), .cash = true, .busyo = QStringLiteral("総務部")});
        Add({.name = QStringLiteral("佐藤一郎"), .kubun = 1, .busyo = QStringLiteral("営業部")});
        YearFileBuilder year(state.SessionInfo.YearFileName);
        for (int p = 1; p <= kPeriodCount; ++p) {
            TPeriodImages& block = year.Block();
            block.PeriodHeader = state.PeriodHeader;
            for (int slot = 1; slot <= 3; ++slot) {
                // Each period block gets the same three members, keyed by their stamps.
                year.AddMember(slot, state.MemberTable[slot].Stamp.ToUnicode()) = state.MemberTable[slot];
                for (int k = 0; k < 22; ++k) {
                    // The amounts depend on the row, the slot and the period, so a row or period
                    // mix-up changes the drawing. For example, slot 2 in period 7 gives 1000·3 +
                    // 74 + 7 = 3081 for k = 3.
                    block.SikyuTable[slot].Amount[k] = 1000 * k + 37 * slot + p;
                }
                for (int k = 0; k < 20; ++k) {
                    block.KoujoTable[slot].Amount[k] = 100 * k + slot;
                }
                for (int k = 0; k < 16; ++k) {
                    // The quarter steps give each slot a distinct fraction, for example 3.5 for k
                    // = 3 in slot 2.
                    block.KintaiTable[slot].Value[k] = k + 0.25 * slot;
                }
            }
            if (p == state.SessionInfo.Period) {
                // Only the TPeriodImages part of the state is overwritten, with the block for the
                // session period. Members, options and session data are kept.
                static_cast<TPeriodImages&>(state) = block;
            }
            year.Save(p);
        }
        // The header is read after all periods are saved, so it describes the whole year.
        state.YearHeader = year.Header();
    }

    // Every page of the report as a print job draws it, each page after a marker line.
    QString AllPages(TInjiState inji) {
        // A fixed print date keeps the drawn pages the same from run to run.
        inji.PrintDateEra = QStringLiteral("令和 8");
        inji.PrintDateMonth = QStringLiteral(" 7");
        inji.PrintDateDay = QStringLiteral("25");
        QString pages;
        const auto drawPage = PrintJobPages(state, inji);
        for (int page = 1; page <= inji.PageCount; ++page) {
            // Each page starts on an empty recorder with the origin reset, so one page's drawing
            // or offset cannot leak into the next.
            surface = RecordingSurface();
            model.PrintOrigin = {};
            drawPage(model, page);
            pages += QStringLiteral("page %1\n").arg(page) + DumpRecording(surface);
        }
        return pages;
    }

    // The year file lives here and is removed with the fixture. The directory exists before SetUp
    // because it is a member.
    QTemporaryDir dir;
};

TEST_F(RecordedPagesTest, EveryReportDrawsTheKeptPages) {
    const std::vector<int> all{1, 2, 3};
    struct Case {
        const char* name;
        int32_t kind;
        TGrouping grouping;
        int formType;
    };
    for (const Case& c : {Case{"register-list", pkMemberList, TGrouping::None, 0},
                          {"cash-table", pkCashTable, TGrouping::None, 0},
                          {"payslip-one-per-sheet", pkPayslip, TGrouping::None, 0},
                          {"payslip-two-per-sheet", pkPayslip, TGrouping::None, 1},
                          {"payslip-preprinted", pkPayslip, TGrouping::None, 2},
                          {"ledger", pkLedger, TGrouping::None, 0},
                          {"monthly-list", pkMonthlyList, TGrouping::None, 0},
                          {"monthly-list-by-department", pkMonthlyList, TGrouping::Department, 0}}) {
        // FormType is set before counting, because the payslip page count and layout depend on it
        // (0, 1 and 2 are the three payslip cases).
        state.OptionRecord.FormType = c.formType;
        TInjiState inji = Counted(c.kind, c.grouping, all);
        if (c.kind == pkPayslip) {
            inji.Memo = QStringLiteral("7月分の給与明細です。\n賞与は6月30日に支給しました。");
        }
        // This guards against an empty report, whose empty dump could match an empty kept file.
        ASSERT_GT(inji.PageCount, 0) << c.name;
        ExpectSameAsKept(QStringLiteral("payroll-%1").arg(QString::fromLatin1(c.name)), AllPages(inji));
    }
}

} // namespace

} // namespace payroll
