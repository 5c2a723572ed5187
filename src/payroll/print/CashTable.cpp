/*
 * Draws one page of the cash denomination table and computes what it shows. DrawCashTable draws
 * the frame and headings, then walks every cash participant in slot order and splits each net pay
 * into notes and coins. Only participants whose running number falls on this page get a row. The
 * column totals and the grand total add up all of them, so the last page's total line covers the
 * whole list. The page count comes from inji and must agree with the fifty rows per page used
 * here.
 */
#include "payroll/print/CashTable.h"

#include "payroll/register/MemberRegister.h"
#include "platform/CheckedMath.h"
#include "platform/NumberFormat.h"
#include "platform/NumericText.h"

namespace payroll {

namespace {

constexpr int kRowsPerPage = 50;

QString CashPeriodText(const TPayrollState& state) {
    const int32_t period = state.SessionInfo.Period;
    // A bonus period takes its name from the options; any other period reads as "N月分給与".
    return BonusPeriodName(state.OptionRecord, period).value_or(Format(u"%d月分給与", {period}));
}

QString CountText(std::size_t column, int32_t count, bool use2k) {
    // When the 2,000-yen note is not in use, its column shows " - " instead of a count.
    return column == kTwoThousandColumn && !use2k ? QStringLiteral(" - ") : Format(u"%3d", {count});
}

void DrawFrame(const TPayrollState& state, const TInjiState& inji, TPageModel& model, int page) {
    DrawSurface& canvas = *model.PrintCanvas;
    canvas.SetTextColor(Qt::black);
    model.PrintFont = TFontInfo{};
    model.PrintFont.FaceName = QStringLiteral("ＭＳ 明朝");

    model.SetFontSize(16);
    model.PutText(QStringLiteral("給与/賞与支払金種表"), 70, 12);
    model.SetFontSize(12);
    const TSessionInfo& session = state.SessionInfo;
    model.PutText(Format(u"[%s%d年 %s]", {session.EraName, session.EraYear, CashPeriodText(state)}), 127,
                  12.5f);
    model.SetFontSize(10);
    model.PutText(state.PeriodHeader.CompanyName.Text(), 20, 19);
    model.PutText(TodayHeadingText(), 140, 19);
    // It ends before the frame's right side at 191.8 mm, also with two-digit page numbers.
    model.PutTextWithin(Format(u"Page %d / %d", {page, inji.PageCount}), 175, 19, 16.5f);

    // Shades the heading band at 24 mm and every second 5 mm row band after it, down to the band
    // starting at 274 mm. The total row is left unshaded.
    for (int i = 0; i <= 50; i += 2) {
        model.PutShade(18, 24 + 5.0f * i, 191.8f, 29 + 5.0f * i);
    }
    canvas.SetPenWidth(model.ThickPen);
    model.PutRect(18, 24, 191.8f, 284);
    model.PutLine(18, 29, 191.8f, 29);
    model.PutLine(18, 279, 191.8f, 279);
    // Eleven lines at 50, 62, … 170 mm separate the name column, the ten denomination columns and
    // the net pay column.
    for (int i = 0; i <= 10; ++i) {
        model.PutLine(50 + 12.0f * i, 24, 50 + 12.0f * i, 284);
    }

    model.PrintFont.Narrow = WidthMode::Narrow;
    model.PutText(QStringLiteral("社 員 名"), 27, 24.7f);
    static const QString headers[] = {
        QStringLiteral("1万円"), QStringLiteral("5千円"),       QStringLiteral("2千円"),
        QStringLiteral(" 千円"), QStringLiteral("500円"),       QStringLiteral("100円"),
        QStringLiteral(" 50円"), QStringLiteral(" 10円"),       QStringLiteral(" 5円"),
        QStringLiteral(" 1円"),  QStringLiteral(" 支給額合計"),
    };
    for (int k = 0; k <= 10; ++k) {
        model.PutText(headers[k], 53 + 12.0f * k, 24.7f);
    }
}

void DrawCounts(TPageModel& model, const std::array<int32_t, 10>& counts, bool use2k, float y) {
    for (std::size_t k = 0; k < counts.size(); ++k) {
        model.PutText(CountText(k, counts[k], use2k), 55 + 12.0f * k, y);
    }
}

} // namespace

std::vector<int> CashParticipants(const TPayrollState& state) {
    std::vector<int> printed;
    for (int slot = 1; slot <= kMaxMembers; ++slot) {
        const TMemberRecord& m = state.MemberTable[slot];
        if (IsSlotUsed(m) && m.Syugyo == 0 && m.Genkin != 0) {
            printed.push_back(slot);
        }
    }
    return printed;
}

int32_t CashNetPay(const TPayrollState& state, int slot) {
    const TSikyuRecord& s = state.SikyuTable[slot];
    const TKoujoRecord& k = state.KoujoTable[slot];
    // Index 18 of the payment record minus index 15 of the deduction record, then indexes 19 to 21
    // added. Each step is checked, so an overflow throws instead of wrapping.
    int32_t net = CheckedSub(s.Amount[18], k.Amount[15]);
    for (int i : {19, 20, 21}) {
        net = CheckedAdd(net, s.Amount[i]);
    }
    return net;
}

std::array<int32_t, 10> CashDenominations(int32_t amount, bool use2k) {
    std::array<int32_t, 10> counts{};
    // A zero or negative amount leaves every count at 0.
    int32_t rest = amount > 0 ? amount : 0;
    for (std::size_t k = 0; k < kDenominations.size(); ++k) {
        // A skipped 2,000-yen note passes its share to the smaller notes. E.g. 18,765 gives
        // 1×10,000, 1×5,000, 3×1,000, 1×500, 2×100, 1×50, 1×10 and 1×5. With use2k, the 3,765 left
        // after the 5,000 becomes 1×2,000 and 1×1,000.
        if (k == kTwoThousandColumn && !use2k) {
            continue;
        }
        counts[k] = rest / kDenominations[k];
        rest %= kDenominations[k];
    }
    return counts;
}

void DrawCashTable(const TPayrollState& state, const TInjiState& inji, TPageModel& model, int page) {
    DrawFrame(state, inji, model, page);
    const bool use2k = state.OptionRecord.Use2kSatu;
    std::array<int32_t, 10> totals{};
    int32_t grandTotal = 0;
    // y starts on the heading's text line, and each printed row first moves down 5 mm. The fifty
    // rows therefore sit at 29.7 … 274.7 mm, with the totals at 279.7 mm.
    float y = 24.7f;
    const std::vector<int> participants = CashParticipants(state);
    for (std::size_t i = 0; i < participants.size(); ++i) {
        const int slot = participants[i];
        const int32_t net = CashNetPay(state, slot);
        const std::array<int32_t, 10> counts = CashDenominations(net, use2k);
        const int number = static_cast<int>(i) + 1;
        // Running numbers start at 1; page 2 prints numbers 51 to 100.
        if (number > kRowsPerPage * (page - 1) && number <= kRowsPerPage * page) {
            y += 5;
            model.PutText(state.MemberTable[slot].Simei.Text(), 20, y);
            DrawCounts(model, counts, use2k, y);
            model.PutText(FormatAmount(10, net), 174, y);
        }
        // Every participant adds to the totals, whether printed on this page or not.
        for (std::size_t k = 0; k < counts.size(); ++k) {
            totals[k] = CheckedAdd(totals[k], counts[k]);
        }
        // A negative net pay adds no notes and is kept out of the grand total as well.
        if (net > 0) {
            grandTotal = CheckedAdd(grandTotal, net);
        }
    }
    if (page == inji.PageCount) {
        model.PutText(QStringLiteral("合　計"), 22.5f, 279.7f);
        DrawCounts(model, totals, use2k, 279.7f);
        model.PutText(FormatAmount(10, grandTotal), 174, 279.7f);
    }
}

} // namespace payroll
