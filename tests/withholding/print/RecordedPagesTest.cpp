/*
 * Fills two employees, in slots 1 and 2, with the same sample values in both the newer and the
 * older slip record. It then draws each print kind page by page onto a recording surface and
 * compares all the page dumps of a case with the kept file named after it. One page fixture is
 * shared by all cases, so only the surface and the print origin are reset between pages; the
 * employee data stays the same throughout. PageSlots turns a page number into the pair of slots
 * that DrawPage lays out on that page.
 */
#include "FormsFixture.h"
#include "SampleSlip.h"

#include "print/RecordedPages.h"
#include "withholding/print/InjiModel.h"

namespace withholding {

namespace {

// Every form of the withholding program, two employees with a spouse and dependants, drawn sheet by
// sheet and compared with the pages kept under tests/pages.
TEST(RecordedPages, EveryFormDrawsTheKeptPages) {
    FormsPage page;
    page.state.PeriodHeader.CorporateNumber = 1234567890123;
    for (int slot : {1, 2}) {
        page.AddMember(slot, QStringLiteral("社員　%1").arg(slot), 100000000000 + slot);
        FillSampleSlip(page.state.GensenTable28[slot], slot);
        // FillSampleSlip fills only the newer record, so the older layout gets the same values
        // here by hand; Siharai still depends on the slot (4,200,001 and 4,200,002), which tells
        // the two employees apart on the page.
        TGensenRecordOld& o = page.state.GensenTableOld[slot];
        o.YubinNo.Assign(QStringLiteral("100-0005"));
        o.Jusyo1.Assign(QStringLiteral("東京都千代田区丸の内2-2-2"));
        o.Siharai = 4200000 + slot;
        o.SyoKouGak = 2940000;
        o.KouGakKei = 1100000;
        o.GensenGak = 92000;
        o.SyahoGaku = 620000;
        o.KouHaiUmu(1) = 1;
        o.FuyoKazu(1) = 2;
        o.Tekiyou(1).Assign(QStringLiteral("前職分加算額 1,200,000円"));
    }
    struct Case {
        const char* name;
        int kind;
        bool newLayout;
    };
    // Only the slip is drawn in both layouts; the payment report and the refund notice are drawn
    // only with NewLayout on.
    for (const Case& c : {Case{"slip", pkGensen, true},
                          {"slip-old", pkGensen, false},
                          {"payment-report", pkSiharai, true},
                          {"refund-notice", pkKanpukin, true}}) {
        TInjiState inji;
        inji.PrintKind = c.kind;
        inji.NewLayout = c.newLayout;
        inji.Slots = {1, 2};
        inji.PersonCount = 2;
        // The refund notice is drawn as a single page and every other kind as two, both with
        // PersonCount 2 and slots 1 and 2.
        inji.PageCount = c.kind == pkKanpukin ? 1 : 2;
        QString pages;
        for (int p = 1; p <= inji.PageCount; ++p) {
            // A fresh surface and a cleared origin for each page make each dump hold only that
            // page's drawing, starting from the same origin.
            page.surface = RecordingSurface();
            page.model.PrintOrigin = {};
            const auto [slot1, slot2] = PageSlots(inji, p);
            DrawPage(page.state, page.options, inji, page.model, slot1, slot2);
            // The "page N" line before each dump shows in a mismatch which page differs.
            pages += QStringLiteral("page %1\n").arg(p) + DumpRecording(page.surface);
        }
        ExpectSameAsKept(QStringLiteral("withholding-%1").arg(QString::fromLatin1(c.name)), pages);
    }
}

} // namespace

} // namespace withholding
