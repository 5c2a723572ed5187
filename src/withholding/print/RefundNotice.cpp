/*
 * Draws one refund notice. It prints a title with the session's era year, the company and employee
 * names, and a ruled table of four amounts taken from the slot's withholding record. The newLayout
 * flag only chooses which table the record is read from. AmountsOf copies the three fields both
 * record types share, so the drawing below follows one path for either layout. Captions use the
 * Gothic face, and names and amounts use the Mincho face.
 */
#include "withholding/print/RefundNotice.h"

#include "platform/NumberFormat.h"
#include "platform/NumericText.h"
#include "withholding/Common.h"

namespace withholding {

namespace {

struct RefundAmounts {
    int32_t Siharai = 0;
    int32_t Chousyu = 0;
    int32_t GensenGak = 0;
};

// Works for either record type because it reads only the three members both declare under the same
// names.
template <class Record>
RefundAmounts AmountsOf(const Record& r) {
    return {r.Siharai, r.Chousyu, r.GensenGak};
}

} // namespace

void DrawRefundNotice(const TFormContext& form, bool newLayout, int slot) {
    TPageModel& m = form.Model;
    const TWithholdingState& state = form.State;
    const RefundAmounts a =
        newLayout ? AmountsOf(state.GensenTable28[slot]) : AmountsOf(state.GensenTableOld[slot]);

    ResetFormFont(m);
    m.SetFontSize(20);
    m.PutText(QStringLiteral("還付金通知書"), 50, 20);
    m.SetFontSize(16);
    m.PutText(Format(u"(%s%d年分)", {state.SessionInfo.EraName, state.SessionInfo.EraYear}), 95, 21);

    m.SetFontSize(10);
    m.PrintFont.FaceName = kGothic;
    m.PutText(QStringLiteral("会社名"), 40, 34);
    m.PutText(QStringLiteral("氏  名"), 40, 42);
    m.PutText(QStringLiteral("殿"), 100, 42);
    m.PrintFont.FaceName = kMincho;
    m.PutText(state.PeriodHeader.CompanyName.Text(), 55, 34);
    m.PutText(state.MemberTable[slot].Simei.Text(), 55, 42);

    // The table spans x 30 to 150 in four cells 30 wide, and the rule at y 62 splits a caption row
    // from an amount row.
    UsePen(m, m.ThinPen);
    m.PutRect(30, 55, 150, 69);
    m.PutLine(30, 62, 150, 62);
    for (float x : {60.0f, 90.0f, 120.0f}) {
        m.PutLine(x, 55, x, 69);
    }

    // The difference keeps its sign: a refund prints with a minus sign.
    const int64_t difference = int64_t(a.GensenGak) - a.Chousyu;
    // For example, GensenGak 100000 and Chousyu 120000 give -20000 in the last column. The
    // subtraction is done in 64 bits, so two int32 amounts cannot overflow it.
    const struct {
        const char16_t* caption;
        float captionX;
        double amount;
        float amountX;
    } columns[] = {{u"総 支 給 額", 35, double(a.Siharai), 38},
                   {u"徴 収 税 額", 65, double(a.Chousyu), 68},
                   {u"確 定 税 額", 95, double(a.GensenGak), 98},
                   {u"過不足税額", 127, double(difference), 128}};
    for (const auto& c : columns) {
        m.PutText(QString::fromUtf16(c.caption), c.captionX, 57);
        m.PutText(FormatAmount(11, c.amount), c.amountX, 64);
    }
}

} // namespace withholding
