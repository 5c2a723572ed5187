/*
 * Draws one payslip on a page model. DrawPayslipFrame draws the fixed form with its boxes, shading
 * and headings; DrawPayslip skips it for preprinted form types. It then writes the title, name,
 * memo and print date, and fills four columns (attendance, payments, deductions, others) from the
 * layouts of the employee's pay form. All four columns place row i at RowY(i), so a row the pay
 * form does not use stays empty in its place. Net pay and the others' total are computed here in
 * checked arithmetic, while the payment and deduction totals come from the stored records.
 */
#include "payroll/print/Payslip.h"

#include "formats/MemberTexts.h"
#include "payroll/calc/InputHelpers.h"
#include "payroll/calc/ItemLabels.h"
#include "payroll/print/YearToDate.h"
#include "payroll/settings/OptionLogic.h"
#include "platform/CheckedMath.h"
#include "print/PageModel.h"

namespace payroll {

namespace {

const QString kFrameFace = QStringLiteral("ＭＳ ゴシック");
const QString kDataFace = QStringLiteral("ＭＳ 明朝");

// Row i of the four columns; a row that is not printed keeps its place.
float RowY(int i) {
    // Rows are 4.27 mm apart starting at 54 mm, just under the column headings: row 3 sits at
    // 66.81 mm.
    return static_cast<float>(54 + 4.27 * i);
}

struct Box {
    float x1, y1, x2, y2;
};

// A box of the frame: shades first, then the thick outline, then the thin inner lines.
void DrawBox(TPageModel& model, std::initializer_list<Box> shades, Box outline,
             std::initializer_list<Box> lines) {
    // Shades go first, so the outline and lines drawn afterwards stay visible over them.
    for (const Box& s : shades) {
        model.PutShade(s.x1, s.y1, s.x2, s.y2);
    }
    model.PrintCanvas->SetPenWidth(model.ThickPen);
    model.PutRect(outline.x1, outline.y1, outline.x2, outline.y2);
    for (const Box& l : lines) {
        model.PutLine(l.x1, l.y1, l.x2, l.y2);
    }
}

void SetFont(TPageModel& model, const QString& face, int points) {
    // Every style flag is reset, so nothing set by earlier drawing carries over.
    model.PrintFont.FaceName = face;
    model.PrintFont.Bold = false;
    model.PrintFont.Underline = false;
    model.PrintFont.Italic = false;
    model.PrintFont.Narrow = WidthMode::Normal;
    model.SetFontSize(static_cast<float>(points));
}

void PutAmount(TPageModel& model, int32_t amount, float x, float y) {
    // Every amount on the slip is formatted at the same width of ten.
    model.PutText(FormatAmount(10, amount), x, y);
}

// The label of a layout row when the row is printed for the pay form, else empty.
template <class Items, class Layout>
QString PrintedLabel(const TPayrollState& state, const Items& items, const Layout& layout, int payForm,
                     int row) {
    // A row the pay form does not use gives an empty label, which the callers skip; the user's
    // item names replace the built-in ones before the label is taken.
    if (!items[row].Used[payForm]) {
        return {};
    }
    return LabelOfItemName(MapCustomItemName(state.OptionRecord, layout[payForm][row]));
}

QString BasicPayLabel(int payForm) {
    // Pay forms 2 and 3 rename the basic pay row; any other form keeps the default name.
    switch (payForm) {
    case 2:
        return QStringLiteral("日給計");
    case 3:
        return QStringLiteral("時給計");
    default:
        return QStringLiteral("基本給");
    }
}

} // namespace

void DrawPayslipFrame(TPageModel& model, bool cashPaid) {
    SetFont(model, kFrameFace, 16);
    // The top boxes use the thin pen and must come before the DrawBox calls, which switch to the
    // thick pen and leave it set.
    model.PrintCanvas->SetPenWidth(model.ThinPen);
    model.PutRect(17.5f, 10, 108, 40);
    model.PutRect(114, 13, 178, 35);
    model.PutRect(182, 17, 200, 35);
    model.PutText(QStringLiteral("明細書"), 86, 13);

    model.SetFontSize(9);
    model.PutText(QStringLiteral("氏　名"), 25, 25.2f);
    model.PutText(QStringLiteral("所　属"), 25, 29.7f);
    model.PutLine(127, 40.3f, 178, 40.3f);
    model.PutText(QStringLiteral("支給日"), 129, 36.6f);
    model.PutText(QStringLiteral("年"), 155, 36.6f);
    model.PutText(QStringLiteral("月"), 164, 36.6f);
    model.PutText(QStringLiteral("日"), 173.5f, 36.6f);
    model.PutText(QStringLiteral("受領印"), 190, 36.6f);

    DrawBox(model, {{17.5f, 46.5f, 55, 52}, {17.5f, 46.5f, 40.5f, 123.5f}}, {17.5f, 46.5f, 55, 123.5f},
            {{17.5f, 52, 55, 52}, {40.5f, 52, 40.5f, 123.5f}});
    model.PutText(QStringLiteral("勤　　　　怠"), 27, 48);

    DrawBox(model, {{17.5f, 128.5f, 40.5f, 138}}, {17.5f, 128.5f, 55, 138},
            {{17.5f, 133.5f, 55, 133.5f}, {40.5f, 128.5f, 40.5f, 138}});
    model.PutText(QStringLiteral("税"), 21, 129.5f);
    model.PutText(QStringLiteral("額"), 28.1f, 129.5f);
    model.PutText(QStringLiteral("表"), 35.2f, 129.5f);
    model.PutText(QStringLiteral("扶 養 人 数"), 21, 134);

    DrawBox(model, {{57, 46.5f, 103.5f, 52}, {57, 46.5f, 80, 138}, {57, 133.5f, 103.5f, 138}},
            {57, 46.5f, 103.5f, 138},
            {{57, 52, 103.5f, 52}, {57, 133.5f, 103.5f, 133.5f}, {80, 52, 80, 138}});
    model.PutText(QStringLiteral("支　　　　　給"), 70, 48);
    model.PutText(QStringLiteral("合     計"), 62, 134);

    DrawBox(model, {{105.5f, 46.5f, 152, 52}, {105.5f, 46.5f, 128.5f, 138}, {105.5f, 133.5f, 152, 138}},
            {105.5f, 46.5f, 152, 138},
            {{105.5f, 52, 152, 52}, {105.5f, 133.5f, 152, 133.5f}, {128.5f, 52, 128.5f, 138}});
    model.PutText(QStringLiteral("控　　　　　除"), 118, 48);
    model.PutText(QStringLiteral("合     計"), 110, 134);

    DrawBox(model, {{154, 46.5f, 200.5f, 52}, {154, 46.5f, 177, 74}}, {154, 46.5f, 200.5f, 74},
            {{154, 52, 200.5f, 52}, {154, 69, 200.5f, 69}, {177, 52, 177, 74}});
    model.PutText(QStringLiteral("そ　　の　　他"), 166, 48);
    model.PutText(QStringLiteral("合　　　計"), 158, 70);

    DrawBox(model, {{154, 78, 177, 83}}, {154, 78, 200.5f, 83}, {{177, 78, 177, 83}});
    model.PutText(QStringLiteral("差引支給額"), 157, 79);

    DrawBox(model, {{154, 84, 200.5f, 89.5f}, {154, 84, 177, 107.5f}, {154, 102, 200.5f, 107.5f}},
            {154, 84, 200.5f, 107.5f},
            {{154, 89.5f, 200.5f, 89.5f}, {154, 102, 200.5f, 102}, {177, 89.5f, 177, 107.5f}});
    // The heading follows how the employee is paid: in cash or by transfer.
    model.PutText(cashPaid ? QStringLiteral("現 金 支 給 額") : QStringLiteral("振 込 支 給 額"), 166, 85.5f);
    model.PutText(QStringLiteral("合　　　計"), 158, 103);

    DrawBox(model, {{154, 123.8f, 177, 138}}, {154, 123.8f, 200.5f, 138},
            {{159, 128.5f, 200.5f, 128.5f},
             {159, 133, 200.5f, 133},
             {159, 123.8f, 159, 138},
             {177, 123.8f, 177, 138}});
    model.PutText(QStringLiteral("累"), 155, 127.2f);
    model.PutText(QStringLiteral("計"), 155, 131.4f);
    model.PutText(QStringLiteral("課税支給額"), 160, 125);
    model.PutText(QStringLiteral("社会保険料"), 160, 129.5f);
    model.PutText(QStringLiteral("所　得　税"), 160, 134);
}

QString PayslipTitle(const TPayrollState& state) {
    const TSessionInfo& session = state.SessionInfo;
    // Bonus periods are titled by their name, with no month shift.
    if (std::optional<QString> bonus = BonusPeriodName(state.OptionRecord, session.Period)) {
        return Format(u"%s%d年 %s", {session.EraName, session.EraYear, *bonus});
    }
    int year = session.EraYear;
    int month = session.Period;
    // With a shift of -1, period 1 of year 8 is titled month 12 of year 7.
    if (state.PeriodHeader.PayMonthShift == -1) {
        // The salary of a month paid in the following month names the month it was earned in.
        month -= 1;
        if (month == 0) {
            month = 12;
            year -= 1;
        }
    }
    return Format(u"%s%d年 %d月分給与", {session.EraName, year, month});
}

void DrawPayslip(const TPayrollState& state, const TInjiState& inji, TPageModel& model, int slot) {
    const TMemberRecord& member = state.MemberTable[slot];
    const TOptionRecord& options = state.OptionRecord;
    const bool cashPaid = member.Genkin != 0;
    // Form types 0 and 1 get the frame drawn; any other value is taken as a preprinted form.
    const bool preprinted = options.FormType != 0 && options.FormType != 1;
    if (!preprinted) {
        DrawPayslipFrame(model, cashPaid);
    }

    SetFont(model, kDataFace, 12);
    model.PutText(PayslipTitle(state), 35, 14);
    model.SetFontSize(10);
    model.PutText(state.PeriodHeader.CompanyName.Text(), 25, 20);
    model.PutText(member.Simei.Text() + Sjis(QStringLiteral("  様")), 40, 25);
    Cp932String second = MemberKubunText(member);
    // With a department, the second line reads department, separator, category; without one, it
    // shows the category alone.
    if (!member.Busyo.Empty()) {
        second = member.Busyo.Text() + Sjis(QStringLiteral("・")) + second;
    }
    model.PutText(second, 40, 29.5f);
    // Lines are split on LF and a trailing CR is dropped, so memos with CRLF line ends print
    // without it; only the first five lines print, 3.8 mm apart.
    const QStringList memo = inji.Memo.split(u'\n');
    for (int i = 0; i < memo.size() && i < 5; ++i) {
        QString line = memo[i];
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
        // A long line would run out of the memo box over the stamp box.
        model.PutTextWithin(line, 115, static_cast<float>(15 + 3.8 * i), 62);
    }
    model.PutText(inji.PrintDateEra, 141, 36.6f);
    model.PutText(inji.PrintDateMonth, 159, 36.6f);
    model.PutText(inji.PrintDateDay, 168, 36.6f);

    // The pay form indexes both the Used flags and the layouts, so it decides which rows print and
    // in what order.
    const int f = member.Keitai;
    const TItemLabelTable labels(UserItemNamesOf(options));
    const TKintaiRecord& kintai = state.KintaiTable[slot];
    const TSikyuRecord& sikyu = state.SikyuTable[slot];
    const TKoujoRecord& koujo = state.KoujoTable[slot];
    for (int i = 0; i < kKintaiRows; ++i) {
        const QString label = PrintedLabel(state, state.KintaiItems, state.KintaiLayout, f, i);
        if (label.isEmpty()) {
            continue;
        }
        // Values are looked up by label, so a row shows the item it names whatever its position.
        const double value = labels.KintaiValue(kintai, label);
        model.PutText(label, 18.5f, RowY(i));
        // Time items follow the user's time style; other attendance values print with two
        // decimals.
        model.PutText(IsTimeItemName(label) ? FormatHours(value, options.TimeStyle)
                                            : Format(u"%6.2f", {value}),
                      43.5f, RowY(i));
    }
    for (int i = 0; i < kSikyuRows; ++i) {
        const QString label = PrintedLabel(state, state.SikyuItems, state.SikyuLayout, f, i);
        if (label.isEmpty()) {
            continue;
        }
        // The basic pay row takes the pay form's name for it.
        model.PutText(label == QStringLiteral("基本給") ? BasicPayLabel(f) : label, 58, RowY(i));
        PutAmount(model, labels.SikyuAmount(sikyu, label), 84.5f, RowY(i));
    }
    for (int i = 0; i < kKoujoRows; ++i) {
        const QString label = PrintedLabel(state, state.KoujoItems, state.KoujoLayout, f, i);
        if (label.isEmpty()) {
            continue;
        }
        model.PutText(label, 106.5f, RowY(i));
        PutAmount(model, labels.KoujoAmount(koujo, label), 133, RowY(i));
    }
    // The totals print the stored total fields, not a sum of the rows shown.
    PutAmount(model, sikyu.Amount[SikyuIndex::PaymentTotal], 84.5f, 134);
    PutAmount(model, koujo.Amount[KoujoIndex::DeductionTotal], 133, 134);

    model.PutText(member.Zeigaku == 1 ? QStringLiteral("乙欄") : QStringLiteral("甲欄"), 47, 129.2f);
    model.PutText(Format(u"%2d人", {member.Fuyou}), 47, 134);

    int32_t otherTotal = 0;
    for (int j = 0; j < kSonotaRows; ++j) {
        const QString label = PrintedLabel(state, state.SonotaItems, state.SonotaLayout, f, j);
        // Rows with no label, or with a label that names no other-item, are skipped; item i reads
        // the payment amount at Other1 + i.
        const int item = labels.SonotaIndexOf(label);
        if (label.isEmpty() || item < 0) {
            continue;
        }
        const int32_t amount = sikyu.Amount[SikyuIndex::Other1 + item];
        model.PutText(label, 155, RowY(j));
        PutAmount(model, amount, 181.5f, RowY(j));
        otherTotal = CheckedAdd(otherTotal, amount);
    }
    PutAmount(model, otherTotal, 181.5f, 69.5f);

    // Net pay is payments less deductions plus others: 300000 - 50000 + 10000 = 260000.
    const int32_t netPay = CheckedAdd(
        CheckedSub(sikyu.Amount[SikyuIndex::PaymentTotal], koujo.Amount[KoujoIndex::DeductionTotal]),
        otherTotal);
    PutAmount(model, netPay, 181.5f, 79);
    // A preprinted form paid in cash gets the net amount once, at its own place; otherwise the
    // payment-method label, the amount and its total are written.
    if (preprinted && cashPaid) {
        PutAmount(model, netPay, 181.5f, 109.5f);
    } else {
        model.PutText(cashPaid ? QStringLiteral("現金支給") : QStringLiteral("振込支給"), 155, 90);
        PutAmount(model, netPay, 181.5f, 90);
        PutAmount(model, netPay, 181.5f, 103);
    }

    if (options.PrnRuikei) {
        // Runs only with the year-to-date option on; the print day is parsed to a number and
        // passed on.
        const TYearToDate sums = YearToDateOf(state, slot, ParseInteger(inji.PrintDateDay));
        PutAmount(model, sums.TaxablePay, 181.5f, 124.5f);
        PutAmount(model, sums.SocialInsurance, 181.5f, 129.2f);
        PutAmount(model, sums.IncomeTax, 181.5f, 134);
    }
}

} // namespace payroll
