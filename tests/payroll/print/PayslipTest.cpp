/*
 * Checks the drawing of one payslip on PayslipPage's recording surface: where each text lands in
 * millimetres, what it reads, and which fonts and pens the frame uses. Parameterised suites cover
 * the basic-pay label per pay form, the department and category line, the title per period, and
 * the payment method per form type and cash. Single tests cover the memo, attendance rows, bonus
 * slips, other items and a negative net pay. The year-to-date tests check which earlier periods
 * count, and that figures for earlier periods come from the year file while the open period's come
 * from memory. The sheet test checks two slips per page.
 */
#include "payroll/print/PayslipFixture.h"

#include "payroll/calc/ItemLabels.h"
#include "payroll/print/YearToDate.h"
#include "platform/IoError.h"
#include "platform/NumericText.h"
#include "support/CaseName.h"
#include "support/QStringPrinter.h"

#include <QFile>
#include <gtest/gtest.h>

namespace payroll {

namespace {

using Shape = RecordingSurface::ShapeKind;

// Width in mm of one single-byte cell of a size-10 text: 10 / 2.8 is the text height in mm, and a
// half-width cell is half of that, about 1.786 mm.
constexpr double kCell10 = 10 / 2.8 / 2; // one byte of a size-10 text

struct BasicPayCase {
    int keitai;
    const char* label;
    int32_t amount;
    const char* printed;
};

void PrintTo(const BasicPayCase& c, std::ostream* out) {
    *out << "pay form " << c.keitai;
}

class PayslipBasicPay : public testing::TestWithParam<BasicPayCase> {};

TEST_P(PayslipBasicPay, LabelFollowsThePayFormAndTheAmountEndsAtTheColumnEdge) {
    const BasicPayCase& c = GetParam();
    PayslipPage page(4);
    page.State().OptionRecord.PrnRuikei = false;
    page.AddMember(1, c.keitai);
    page.State().SikyuTable[1].Amount[SikyuIndex::BasicPay] = c.amount;
    page.Draw(1);

    EXPECT_EQ(page.TextAt(58, PayslipRowY(0)), QString::fromUtf8(c.label));
    EXPECT_EQ(page.AmountAt(84.5, PayslipRowY(0)), QString::fromUtf8(c.printed));
    // The recorder holds the amount padded to ten cells, as FormatAmount(10, …) gives it; AmountAt
    // trims those blanks.
    const auto* amount = page.surface.FindText(FormatAmount(10, c.amount));
    ASSERT_NE(amount, nullptr);
    // Whatever the number's length, the last character of a ten-cell amount starts nine cells
    // right of 84.5: 84.5 + 9 × 1.786 ≈ 100.57 mm.
    EXPECT_NEAR(amount->Chars.back().Mm.x(), 84.5 + 9 * kCell10, 0.005) << "right-aligned in ten cells";
}

// Pay form 1 prints 基本給, form 2 prints 日給計 and form 3 prints 時給計, each amount with thousands
// separators.
INSTANTIATE_TEST_SUITE_P(Payslip, PayslipBasicPay,
                         testing::Values(BasicPayCase{1, "基本給", 250000, "250,000"},
                                         BasicPayCase{2, "日給計", 9000, "9,000"},
                                         BasicPayCase{3, "時給計", 1234567, "1,234,567"}),
                         [](const testing::TestParamInfo<BasicPayCase>& info) {
                             return "PayForm" + std::to_string(info.param.keitai);
                         });

struct SecondLineCase {
    const char* what;
    const char* department;
    int32_t kubun;
    const char* typedKubun;
    const char* expected;
};

void PrintTo(const SecondLineCase& c, std::ostream* out) {
    *out << c.what;
}

class PayslipSecondLine : public testing::TestWithParam<SecondLineCase> {};

TEST_P(PayslipSecondLine, DepartmentAndCategory) {
    const SecondLineCase& c = GetParam();
    PayslipPage page(4);
    page.State().OptionRecord.PrnRuikei = false;
    TMemberRecord& m = page.AddMember(1, 1);
    m.Simei.Assign(QStringLiteral("山田太郎"));
    m.Busyo.Assign(QString::fromUtf8(c.department));
    // Kubun 2 gives 一般社員, -1 takes the typed KubunText, and 0 prints nothing after the dot.
    m.Kubun = c.kubun;
    m.KubunText.Assign(QString::fromUtf8(c.typedKubun));
    page.Draw(1);

    EXPECT_EQ(page.TextAt(40, 25), QStringLiteral("山田太郎  様"));
    // The second line sits 4.5 mm below the name. Without a department the dot is dropped, but a
    // blank category keeps it.
    EXPECT_EQ(page.TextAt(40, 29.5), QString::fromUtf8(c.expected)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Payslip, PayslipSecondLine,
    testing::Values(SecondLineCase{"department and category", "総務部", 2, "", "総務部・一般社員"},
                    SecondLineCase{"no department: the category alone", "", 2, "", "一般社員"},
                    SecondLineCase{"typed category", "営業", -1, "嘱託", "営業・嘱託"},
                    SecondLineCase{"blank category", "営業", 0, "", "営業・"}),
    NameFromWhat());

struct TitleCase {
    int period;
    int32_t shift;
    const char* expected;
};

// Builds the test name from the period and whether the pay month is shifted back.
std::string TitleCaseName(const TitleCase& c) {
    return "Period" + std::to_string(c.period) + (c.shift == 0 ? "" : "PaidForTheMonthBefore");
}

void PrintTo(const TitleCase& c, std::ostream* out) {
    *out << "period " << c.period << (c.shift == 0 ? "" : " paid for the month before");
}

class PayslipTitleOf : public testing::TestWithParam<TitleCase> {};

// A negative PayMonthShift moves the month back one: period 1 becomes 12 of era year 27, and
// period 4 becomes 3. Bonus periods show the bonus name and ignore the shift, as period 13 with -1
// shows. Months are padded to two places, so 1 prints as " 1月".
TEST_P(PayslipTitleOf, EraYearMonthOrBonus) {
    const TitleCase& c = GetParam();
    auto state = std::make_unique<TPayrollState>();
    state->SessionInfo.EraName = QStringLiteral("平成");
    state->SessionInfo.EraYear = 28;
    state->SessionInfo.Period = c.period;
    state->PeriodHeader.PayMonthShift = c.shift;
    state->OptionRecord.TokuSyoyo = QStringLiteral("決算賞与");
    EXPECT_EQ(PayslipTitle(*state), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Payslip, PayslipTitleOf,
    testing::Values(TitleCase{1, 0, "平成28年 1月分給与"}, TitleCase{1, -1, "平成27年 12月分給与"},
                    TitleCase{4, -1, "平成28年 3月分給与"}, TitleCase{12, 0, "平成28年 12月分給与"},
                    TitleCase{13, -1, "平成28年 夏期賞与"}, TitleCase{14, 0, "平成28年 冬期賞与"},
                    TitleCase{15, 0, "平成28年 決算賞与"}),
    [](const testing::TestParamInfo<TitleCase>& info) { return TitleCaseName(info.param); });

TEST(Payslip, HeadingMemoAndDateInTheirPlaces) {
    PayslipPage page(4);
    page.State().OptionRecord.PrnRuikei = false;
    page.State().PeriodHeader.CompanyName.Assign(QStringLiteral("株式会社テスト"));
    page.AddMember(1, 1);
    page.inji.Memo = QStringLiteral("一行目\n\n三行目");
    // A month of " 0" is printed as given.
    page.inji.PrintDateMonth = QStringLiteral(" 0");
    page.Draw(1);

    const auto* title = page.surface.FindText(QStringLiteral("令和8年 4月分給与"));
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->Chars[0].Mm.x(), 35, 1e-4);
    // Size 12 is 12 / 2.8 mm, which at 600 dpi is 12 / 2.8 × 600 / 25.4 ≈ 101.2, rounded to 101
    // pixels.
    EXPECT_EQ(title->Font.PixelHeight, qRound(12 / 2.8 * 600 / 25.4));
    EXPECT_EQ(title->Font.FaceName, QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(page.TextAt(25, 20), QStringLiteral("株式会社テスト"));
    EXPECT_EQ(page.TextAt(115, 15), QStringLiteral("一行目"));
    // The empty memo line still takes its 3.8 mm, so the third line sits two line steps below the
    // first.
    EXPECT_EQ(page.TextAt(115, 15 + 3.8 * 2), QStringLiteral("三行目"));
    EXPECT_EQ(page.TextAt(141, 36.6), QStringLiteral("令和 8"));
    EXPECT_EQ(page.TextAt(159, 36.6), QStringLiteral(" 0"));
    EXPECT_EQ(page.TextAt(168, 36.6), QStringLiteral("25"));
}

TEST(Payslip, ALongMemoLineStaysInsideTheMemoBox) {
    PayslipPage page(4);
    page.AddMember(1, 1);
    const QString longLine = QStringLiteral("来月より通勤手当の支給方法が変わりますのでご確認下さい");
    page.inji.Memo = QStringLiteral("短い行\n") + longLine;
    page.Draw(1);

    const auto* line = page.surface.FindText(longLine);
    ASSERT_NE(line, nullptr);
    const auto& chars = line->Chars;
    // The end of the last character is estimated by adding the pitch between the last two
    // characters; it must stay within 177 mm, a millimetre inside the box's 178 mm edge.
    const double end = chars.back().Mm.x() + (chars.back().Mm.x() - chars[chars.size() - 2].Mm.x());
    EXPECT_LE(end, 177 + 1e-3) << "the box ends at 178 mm";
    // The short line keeps the full size 10, which is 84 pixels at 600 dpi.
    EXPECT_EQ(page.surface.FindText(QStringLiteral("短い行"))->Font.PixelHeight,
              qRound(10 / 2.8 * 600 / 25.4));
}

TEST(Payslip, AttendanceRowsKeepTheirPlacesAndFormatHoursByTheTimeStyle) {
    PayslipPage page(4);
    page.State().OptionRecord.PrnRuikei = false;
    // TimeStyle 1 prints hours as hours:minutes, so 1.75 becomes 1:45; days keep two decimals, all
    // in six cells.
    page.State().OptionRecord.TimeStyle = 1;
    page.AddMember(1, 1);
    TKintaiRecord& k = page.State().KintaiTable[1];
    k.Value[KintaiIndex::ScheduledDays] = 21;
    k.Value[KintaiIndex::HolidayWorkDays] = 2; // not used by monthly payslips
    k.Value[KintaiIndex::SpecialLeaveDays] = 1.5;
    k.Value[KintaiIndex::OvertimeHours] = 1.75;
    page.Draw(1);

    EXPECT_EQ(page.TextAt(18.5, PayslipRowY(0)), QStringLiteral("所定労働日数"));
    EXPECT_EQ(page.TextAt(43.5, PayslipRowY(0)), QStringLiteral(" 21.00"));
    // Row 4 stays blank while row 5 is still the special-leave row, so rows keep fixed places.
    EXPECT_EQ(page.TextAt(18.5, PayslipRowY(4)), QStringLiteral("(none)")) << "unused row left empty";
    EXPECT_EQ(page.TextAt(18.5, PayslipRowY(5)), QStringLiteral("特別休暇日数"))
        << "rows below do not move up";
    EXPECT_EQ(page.TextAt(43.5, PayslipRowY(5)), QStringLiteral("  1.50"));
    EXPECT_EQ(page.TextAt(18.5, PayslipRowY(8)), QStringLiteral("普通残業時間"));
    EXPECT_EQ(page.TextAt(43.5, PayslipRowY(8)), QStringLiteral("  1:45"));
    EXPECT_EQ(page.TextAt(18.5, PayslipRowY(14)), QStringLiteral("(none)")) << "the empty item row";
}

TEST(Payslip, BonusPayslipHasNoAttendanceRows) {
    // Period 13 is a bonus: no attendance row is drawn, and the first pay row is 賞与.
    PayslipPage page(13);
    page.State().OptionRecord.PrnRuikei = false;
    page.AddMember(1, 1);
    page.State().SikyuTable[1].Amount[SikyuIndex::Bonus] = 300000;
    page.Draw(1);

    for (int i = 0; i < kKintaiRows; ++i) {
        EXPECT_EQ(page.TextAt(18.5, PayslipRowY(i)), QStringLiteral("(none)")) << i;
    }
    EXPECT_EQ(page.TextAt(58, PayslipRowY(0)), QStringLiteral("賞与"));
    EXPECT_EQ(page.AmountAt(84.5, PayslipRowY(0)), QStringLiteral("300,000"));
}

TEST(Payslip, OtherItemCountsOnlyWhenInTheLayout) {
    PayslipPage page(4);
    page.State().OptionRecord.PrnRuikei = false;
    // With その他２ taken out of the layout, its row stays blank and its 5000 adds to nothing. The net
    // is 300,000 − 50,000 − 3,000 = 247,000, printed at y 79, 90 and 103.
    page.Calc().SetUsed(QStringLiteral("その他２"), false);
    page.AddMember(1, 1);
    TSikyuRecord& s = page.State().SikyuTable[1];
    TKoujoRecord& k = page.State().KoujoTable[1];
    s.Amount[SikyuIndex::PaymentTotal] = 300000;
    k.Amount[KoujoIndex::DeductionTotal] = 50000;
    SetOtherAmount(s, k, 0, -3000);
    SetOtherAmount(s, k, 1, 5000); // その他２, not in the layout
    page.Draw(1);

    EXPECT_EQ(page.TextAt(155, PayslipRowY(0)), QStringLiteral("立替金"));
    EXPECT_EQ(page.AmountAt(181.5, PayslipRowY(0)), QStringLiteral("-3,000"));
    EXPECT_EQ(page.TextAt(155, PayslipRowY(1)), QStringLiteral("(none)"));
    EXPECT_EQ(page.TextAt(155, PayslipRowY(2)), QStringLiteral("その他３"));
    // Payment and deduction totals sit on the row at y 134.
    EXPECT_EQ(page.AmountAt(84.5, 134), QStringLiteral("300,000"));
    EXPECT_EQ(page.AmountAt(133, 134), QStringLiteral("50,000"));
    EXPECT_EQ(page.AmountAt(181.5, 69.5), QStringLiteral("-3,000"));
    EXPECT_EQ(page.AmountAt(181.5, 79), QStringLiteral("247,000"));
    EXPECT_EQ(page.AmountAt(181.5, 90), QStringLiteral("247,000"));
    EXPECT_EQ(page.AmountAt(181.5, 103), QStringLiteral("247,000"));
}

TEST(Payslip, NegativeNetPayKeepsItsSign) {
    PayslipPage page(4);
    page.State().OptionRecord.PrnRuikei = false;
    page.AddMember(1, 1);
    page.State().SikyuTable[1].Amount[SikyuIndex::PaymentTotal] = 10000;
    page.State().KoujoTable[1].Amount[KoujoIndex::DeductionTotal] = 12500;
    page.Draw(1);
    // 10,000 − 12,500 = −2,500, printed with its minus sign.
    EXPECT_EQ(page.AmountAt(181.5, 79), QStringLiteral("-2,500"));
}

struct PaymentMethodCase {
    const char* what;
    int32_t formType;
    bool cash;
    bool frame;
    const char* method; // at (155, 90), "" for none
    bool netAt90And103;
    bool netAt109_5;
};

void PrintTo(const PaymentMethodCase& c, std::ostream* out) {
    *out << c.what;
}

class PayslipPaymentMethod : public testing::TestWithParam<PaymentMethodCase> {};

TEST_P(PayslipPaymentMethod, FrameAndNetPayByFormTypeAndCash) {
    // Form types 0 and 1 draw the frame with its 差引支給額 caption, and form 2 draws no shapes. The
    // method text is printed except for cash on form 2, where the net moves from y 90 and 103 to y
    // 109.5.
    const PaymentMethodCase& c = GetParam();
    PayslipPage page(4);
    page.State().OptionRecord.PrnRuikei = false;
    page.State().OptionRecord.FormType = c.formType;
    page.AddMember(1, 1).Genkin = c.cash ? 1 : 0;
    page.State().SikyuTable[1].Amount[SikyuIndex::PaymentTotal] = 200000;
    page.Draw(1);

    EXPECT_EQ(!page.surface.Shapes().empty(), c.frame) << c.what;
    EXPECT_EQ(page.surface.FindText(QStringLiteral("差引支給額")) != nullptr, c.frame) << c.what;
    if (c.frame) {
        // The caption over the net reads cash or transfer according to Genkin.
        EXPECT_EQ(page.TextAt(166, 85.5),
                  c.cash ? QStringLiteral("現 金 支 給 額") : QStringLiteral("振 込 支 給 額"));
    }
    EXPECT_EQ(page.TextAt(155, 90), *c.method ? QString::fromUtf8(c.method) : QStringLiteral("(none)"))
        << c.what;
    const QString net = QStringLiteral("200,000");
    // The net at y 79 is printed in every case.
    EXPECT_EQ(page.AmountAt(181.5, 79), net);
    EXPECT_EQ(page.AmountAt(181.5, 90) == net, c.netAt90And103) << c.what;
    EXPECT_EQ(page.AmountAt(181.5, 103) == net, c.netAt90And103) << c.what;
    EXPECT_EQ(page.AmountAt(181.5, 109.5) == net, c.netAt109_5) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Payslip, PayslipPaymentMethod,
    testing::Values(PaymentMethodCase{"plain paper, transfer", 0, false, true, "振込支給", true, false},
                    PaymentMethodCase{"plain paper, cash", 1, true, true, "現金支給", true, false},
                    PaymentMethodCase{"pre-printed form, transfer", 2, false, false, "振込支給", true, false},
                    PaymentMethodCase{"pre-printed form, cash", 2, true, false, "", false, true}),
    NameFromWhat());

TEST(PayslipFrame, ShadesUnderThickOutlinesUnderThinLines) {
    PayslipPage page(4);
    // The thin pen is 3 and the thick pen 8, as PayslipPage sets them. The first three rectangles
    // are thin areas, the next eight are thick boxes, and every line is thin.
    DrawPayslipFrame(page.model, false);
    const auto& shapes = page.surface.Shapes();

    std::vector<int> rectPens;
    for (const auto& s : shapes) {
        if (s.Kind == Shape::Rect) {
            rectPens.push_back(s.PenWidth);
        }
        if (s.Kind == Shape::Line) {
            EXPECT_EQ(s.PenWidth, 3);
        }
    }
    EXPECT_EQ(rectPens, (std::vector<int>{3, 3, 3, 8, 8, 8, 8, 8, 8, 8, 8}))
        << "three thin areas, eight thick boxes";

    // Within a box, nothing drawn after its outline may cover it: every shade inside a box comes before
    // the box's outline, every inner line after it.
    auto inside = [](const RecordingSurface::RecordedShape& s, const RecordingSurface::RecordedShape& box) {
        // A shape is inside a box when both of its end points fall within the box's normalised
        // rectangle.
        const QRect r = QRect(box.From, box.To).normalized();
        return r.contains(s.From) && r.contains(s.To);
    };
    int fills = 0;
    for (std::size_t b = 0; b < shapes.size(); ++b) {
        if (shapes[b].Kind != Shape::Rect || shapes[b].PenWidth != 8) {
            continue;
        }
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            if (shapes[i].Kind == Shape::Fill && inside(shapes[i], shapes[b])) {
                EXPECT_LT(i, b);
                ++fills;
            }
            if (shapes[i].Kind == Shape::Line && inside(shapes[i], shapes[b])) {
                EXPECT_GT(i, b);
            }
        }
    }
    // Each shade is counted once for every thick box that holds it.
    EXPECT_EQ(fills, 16) << "every shade lies in a box";
}

TEST(PayslipFrame, NoShadingKeepsOutlinesAndCaptions) {
    PayslipPage page(4);
    page.model.Adjust.NoBakCol = true;
    // NoBakCol drops every fill but keeps all eleven rectangles; passing true draws the cash
    // caption.
    DrawPayslipFrame(page.model, true);
    EXPECT_TRUE(page.surface.ShapesOf(Shape::Fill).empty());
    EXPECT_EQ(page.surface.ShapesOf(Shape::Rect).size(), 11u);
    EXPECT_EQ(page.TextAt(166, 85.5), QStringLiteral("現 金 支 給 額"));
    const auto* caption = page.surface.FindText(QStringLiteral("氏　名"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Font.FaceName, QStringLiteral("ＭＳ ゴシック"));
    // Size 9 is 9 / 2.8 mm, about 76 pixels at 600 dpi.
    EXPECT_EQ(caption->Font.PixelHeight, qRound(9 / 2.8 * 600 / 25.4));
}

// Year-to-date: which earlier periods count.

struct PeriodsCase {
    const char* what;
    int period;
    int bonusMonth13, bonusDay13, bonusMonth14, bonusDay14;
    int paymentDay;
    int companyPayDay;
    std::vector<int> expected;
};

void PrintTo(const PeriodsCase& c, std::ostream* out) {
    *out << c.what;
}

class YearToDatePeriodsOf : public testing::TestWithParam<PeriodsCase> {};

// The cases show these rules. Months before the period's month count, and so do bonuses of earlier
// months. In the same month, a bonus counts for a salary when its day is on or before paymentDay,
// and a salary counts for a bonus when companyPayDay is on or before paymentDay. Two bonuses on
// one day do not count each other. Month 0 counts before every month.
TEST_P(YearToDatePeriodsOf, EarlierPaymentsOnly) {
    const PeriodsCase& c = GetParam();
    TPayrollYearHeader header{};
    header.BonusMonth(13) = c.bonusMonth13;
    header.BonusDay(13) = c.bonusDay13;
    header.BonusMonth(14) = c.bonusMonth14;
    header.BonusDay(14) = c.bonusDay14;
    header.BonusMonth(15) = 13; // a third bonus never paid within the months
    EXPECT_EQ(YearToDatePeriods(header, c.period, c.paymentDay, c.companyPayDay), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    YearToDate, YearToDatePeriodsOf,
    testing::Values(
        PeriodsCase{"July salary paid on the 25th, summer bonus July 10",
                    7,
                    7,
                    10,
                    12,
                    10,
                    25,
                    25,
                    {1, 2, 3, 4, 5, 6, 13}},
        PeriodsCase{
            "July salary paid on the 5th, summer bonus July 10", 7, 7, 10, 12, 10, 5, 25, {1, 2, 3, 4, 5, 6}},
        PeriodsCase{"same day counts for a salary", 7, 7, 10, 12, 10, 10, 25, {1, 2, 3, 4, 5, 6, 13}},
        PeriodsCase{"summer bonus June 30, pay day 25", 13, 6, 30, 12, 10, 30, 25, {1, 2, 3, 4, 5, 6}},
        PeriodsCase{"summer bonus June 20, pay day 25", 13, 6, 20, 12, 10, 20, 25, {1, 2, 3, 4, 5}},
        PeriodsCase{"winter bonus after the summer one",
                    14,
                    7,
                    10,
                    12,
                    10,
                    10,
                    25,
                    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13}},
        PeriodsCase{
            "two bonuses on one day do not count each other", 13, 7, 10, 7, 10, 10, 25, {1, 2, 3, 4, 5, 6}},
        PeriodsCase{"a bonus month never set counts before every month", 1, 0, 0, 12, 10, 25, 25, {13}},
        PeriodsCase{"a bonus of its own month never set takes no salary", 14, 0, 0, 0, 5, 25, 25, {13}}),
    NameFromWhat());

// Year-to-date through the year file: a July payslip of the employee in slot 2, stamp "S2".
class PayslipYearToDate : public testing::Test {
protected:
    // The July slip adds June and the July 10 bonus (period 13) from the file to the open July
    // from memory; August is later and never counts.
    PayslipYearToDate() : page(7) {
        TPayrollState& s = page.State();
        page.AddMember(2, 1);
        stamp = s.MemberTable[2].Stamp.ToUnicode();
        s.YearHeader.BonusMonth(13) = 7;
        s.YearHeader.BonusDay(13) = 10;
        s.PeriodHeader.PayDay = 25;

        YearFileBuilder& year = page.Year();
        year.Header() = s.YearHeader;
        // June: the employee sits in another slot; another employee in slot 2 must not count.
        Values(year, 5, stamp, 300000, 40000, 6000);
        // June's slot 2 holds another stamp, so the match goes by stamp, not by slot: the
        // employee's June figures are found in slot 5.
        Values(year, 2, QStringLiteral("260101_000000"), 999999, 99999, 9999);
        year.Save(6);
        // August, later in the year: never counts in July.
        Values(year, 2, stamp, 777777, 77777, 7777);
        year.Save(8);
        Values(year, 2, stamp, 500000, 70000, 20000);
        // Period 13 is the July 10 bonus; it counts only when the print day is on or after the
        // 10th.
        year.Save(13);

        // The open July, with an edit not yet saved.
        s.SikyuTable[2].Amount[SikyuIndex::TaxableTotal] = 310000;
        s.KoujoTable[2].Amount[KoujoIndex::SocialInsuranceTotal] = 41000;
        s.KoujoTable[2].Amount[KoujoIndex::IncomeTax] = 6100;
    }

    static void Values(YearFileBuilder& year, int slot, const QString& stampText, int32_t taxable,
                       int32_t social, int32_t tax) {
        year.AddMember(slot, stampText);
        year.Block().SikyuTable[slot].Amount[SikyuIndex::TaxableTotal] = taxable;
        year.Block().KoujoTable[slot].Amount[KoujoIndex::SocialInsuranceTotal] = social;
        year.Block().KoujoTable[slot].Amount[KoujoIndex::IncomeTax] = tax;
    }

    PayslipPage page;
    QString stamp;
};

TEST_F(PayslipYearToDate, EarlierPeriodsOfTheEmployeeAndTheOpenPeriodFromMemory) {
    struct Case {
        const char* day;
        const char* taxable;
        const char* social;
        const char* tax;
    };
    for (const Case& c :
         {Case{"25", "1,110,000", "151,000", "32,100"}, Case{" 5", "610,000", "81,000", "12,100"}}) {
        // A fresh recorder for each round, so TextAt finds only this drawing.
        page.surface = RecordingSurface();
        page.inji.PrintDateDay = QString::fromUtf8(c.day);
        page.Draw(2);
        EXPECT_EQ(page.AmountAt(181.5, 124.5), QString::fromUtf8(c.taxable)) << c.day;
        EXPECT_EQ(page.AmountAt(181.5, 129.2), QString::fromUtf8(c.social)) << c.day;
        EXPECT_EQ(page.AmountAt(181.5, 134), QString::fromUtf8(c.tax)) << c.day;
    }
    // The earlier blocks were read beside the open period, not into it.
    EXPECT_EQ(page.State().MemberTable[2].Stamp.ToUnicode(), stamp);
    // Slot 5 of the open period stays empty, though June had the employee there.
    EXPECT_TRUE(page.State().MemberTable[5].Stamp.Empty());
    EXPECT_EQ(page.State().SikyuTable[2].Amount[SikyuIndex::TaxableTotal], 310000);
}

TEST_F(PayslipYearToDate, UnreadableYearFileIsAnErrorAndOffMeansTheFileIsNotRead) {
    // Without the year file, drawing with year-to-date on throws IoError. With PrnRuikei off, the
    // same missing file causes no error: the three amounts are left out, but the box and its
    // caption are drawn.
    ASSERT_TRUE(QFile::remove(page.State().SessionInfo.YearFileName));
    EXPECT_THROW(page.Draw(2), IoError);

    page.State().OptionRecord.PrnRuikei = false;
    page.surface = RecordingSurface();
    EXPECT_NO_THROW(page.Draw(2));
    for (double y : {124.5, 129.2, 134.0}) {
        EXPECT_EQ(page.TextAt(181.5, y), QStringLiteral("(none)")) << y;
    }
    EXPECT_EQ(page.TextAt(160, 125), QStringLiteral("課税支給額")) << "the box itself is printed";
}

} // namespace

namespace {

TEST(PayslipSheet, TwoPerSheetAndTheLastSheetHoldsOnlyTheUpperSlip) {
    PayslipPage page(4);
    TPayrollState& s = page.State();
    s.OptionRecord.PrnRuikei = false;
    s.OptionRecord.FormType = 1;
    for (int slot = 1; slot <= 5; ++slot) {
        page.AddMember(slot, 1).Simei.Assign(QStringLiteral("社員%1").arg(slot));
    }
    page.inji.PrintKind = pkPayslip;
    // Five slots at two per sheet make three sheets, filled in selection order 5, 4, 3, 2, 1, so
    // the third sheet has only the upper slip.
    page.inji.SelectedSlots = {5, 4, 3, 2, 1};
    CountPages(s, page.inji);
    ASSERT_EQ(page.inji.PageCount, 3);

    auto names = [&](int sheet) {
        page.surface = RecordingSurface();
        // PageArguments gives the pair of arguments that DrawPage takes for the numbered sheet.
        const auto [a, b] = PageArguments(s, page.inji, sheet);
        DrawPage(s, page.inji, page.model, a, b);
        // Names are looked up at 24.5 mm for the upper slip and at 173 mm for the lower one, 148
        // mm apart.
        return QStringList{page.TextAt(40, 25 - 0.5), page.TextAt(40, 25 + 148)};
    };
    EXPECT_EQ(names(1), (QStringList{QStringLiteral("社員5  様"), QStringLiteral("社員4  様")}));
    EXPECT_EQ(names(3), (QStringList{QStringLiteral("社員1  様"), QStringLiteral("(none)")}));
    // The last sheet drawn has a single frame of eleven rectangles, with none for the missing
    // lower slip.
    EXPECT_EQ(page.surface.ShapesOf(Shape::Rect).size(), 11u) << "one frame only";
}

} // namespace

} // namespace payroll
