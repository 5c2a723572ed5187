/*
 * Checks where the withholding forms put their texts and shapes on a recording surface at 600 dpi.
 * Covered are amount groups, number boxes, the copies of the newer and the earlier slip, and the
 * refund notice. Each case builds a fresh FormsPage, draws one form or copy, and reads texts back
 * by their joined string and millimetre position within 0.01 mm. The copy number decides what a
 * copy prints: copy 1 leaves out the individual and corporate numbers, copy 2 prints them, and
 * copy 3 is the salary payment report with its own header.
 */
#include "FormsFixture.h"

#include "withholding/print/RefundNotice.h"
#include "withholding/print/Slip28.h"
#include "withholding/print/SlipOld.h"

#include <optional>

namespace withholding {

namespace {

using Shape = RecordingSurface::ShapeKind;

// One amount to draw: the mode and left X passed to DrawAmountGroups, and each group text expected
// at its own X on row 49.
struct GroupCase {
    const char* what;
    int mode;
    int32_t amount;
    float x;
    std::vector<std::pair<QString, double>> expected; // text and its X
};

// Amounts split into groups of three from the right, and a short leading group is padded to three
// characters. In mode 1 from 45.5, 1234567 gives "567" at 65, "234" at 56 and "  1" at 47, 9 mm
// apart. Mode 2 steps 9.5 mm. In mode 3 the last group stands 15 mm left of the one before it and
// then 5.5 mm further, with a comma.
TEST(WithholdingSlip28, AmountGroupsStandInTheirBoxes) {
    const GroupCase cases[] = {
        {"millions", 1, 1234567, 45.5, {{"567", 65}, {"234", 56}, {"  1", 47}}},
        {"thousands only", 1, 5000, 45.5, {{"000", 65}, {"  5", 56}}},
        {"zero prints its digit", 1, 0, 45.5, {{"  0", 65}}},
        {"mode 2", 2, 2380000, 41, {{"000", 54.5}, {"380", 45}, {"  2", 35.5}}},
        {"mode 3 with its comma", 3, 12345678, 21, {{"678", 45.5}, {"345", 30.5}, {" 12,", 25}}},
    };
    for (const GroupCase& c : cases) {
        FormsPage page;
        page.model.SetFontSize(8);
        DrawAmountGroups(page.model, c.mode, c.amount, c.x, 49);
        // The count shows that no empty groups are drawn: 5000 gives two texts and 0 gives a
        // single "  0".
        ASSERT_EQ(page.surface.Texts().size(), c.expected.size()) << c.what;
        for (const auto& [text, x] : c.expected) {
            EXPECT_TRUE(page.HasTextAt(text, x, 49)) << c.what << ": " << text.toStdString() << " at " << x;
        }
    }
}

TEST(WithholdingSlip28, NumberBoxesOneDigitABoxAndACorporateNumberRightAligned) {
    FormsPage page;
    page.model.SetFontSize(6);
    DrawNumberBoxes(page.model, 3, 43, 182, 123456789012); // twelve digits: an individual payer
    ASSERT_EQ(page.surface.Texts().size(), 12u);
    // Twelve digits in thirteen right-aligned boxes leave the first box empty, so the first digit
    // lands 3.2 mm right of the left edge at 43.
    EXPECT_NEAR(page.surface.Texts()[0].Chars[0].Mm.x(), 43 + 3.2, 1e-4)
        << "the first of 13 boxes stays empty";
    EXPECT_EQ(page.surface.Texts()[0].Font.FaceName, QStringLiteral("ＭＳ ゴシック"));
    // The digits use a different face from the model's print font, and the print font is unchanged
    // once the boxes are drawn.
    EXPECT_EQ(page.model.PrintFont.FaceName, QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(page.DigitsAtRow(182), QStringLiteral("123456789012"));

    FormsPage zero;
    DrawNumberBoxes(zero.model, 1, 105, 26.5, 0);
    // A zero number draws no digits at all, not a row of zeros.
    EXPECT_TRUE(zero.surface.Texts().empty());
}

// Slot 3 with an individual number, a corporate number, one dependant with a number, one dependant
// under 16 with a number, a reading without a name, and a residence start date stored with era
// code 5.
class Slip28Copies : public testing::Test {
protected:
    FormsPage page;
    void SetUp() override {
        page.AddMember(3, QStringLiteral("山田太郎"), 987654321098);
        page.state.PeriodHeader.CorporateNumber = 1234567890123;
        TGensenRecord28& r = page.state.GensenTable28[3];
        r.Siharai = 1234567;
        r.Fuyou(1).Name.Assign(QStringLiteral("山田花子"));
        r.Fuyou(1).Numb = 111122223333;
        r.Fuyou16(1).Name.Assign(QStringLiteral("山田一郎"));
        r.Fuyou16(1).Numb = 444455556666;
        r.Fuyou(2).Furi.Assign(QStringLiteral("ﾔﾏﾀﾞ")); // a reading without a name prints nothing
        r.KyojuG1 = 5; // the entry window stores 令和 for a residence start
        r.KyojuY1 = 3;
        r.KyojuM1 = 4;
        r.KyojuD1 = 1;
    }
    // Draws slot 3 as the given copy, using the page's state, options and model.
    void Draw(int copy) { DrawWithholdingSlip28(page.Form(), 3, copy); }
};

TEST_F(Slip28Copies, RecipientCopyPrintsThePaymentAndNoNumber) {
    Draw(1);
    // The payment 1234567 lands in the same mode 1 group positions as in the group test.
    for (const auto& [text, x] : {std::pair{"567", 65.0}, {"234", 56.0}, {"  1", 47.0}}) {
        EXPECT_TRUE(page.HasTextAt(QString::fromUtf8(text), x, 49)) << text;
    }
    EXPECT_TRUE(page.DigitsAtRow(26.5).isEmpty()) << "no individual number";
    EXPECT_TRUE(page.DigitsAtRow(182).isEmpty()) << "no corporate number";
    // Row 130 is where copies 2 and 3 print the dependants' numbers.
    EXPECT_TRUE(page.DigitsAtRow(123 + 7).isEmpty()) << "no dependant's number";
    EXPECT_TRUE(page.HasTextAt(QStringLiteral("令和 8 年分"), 46, 17));
    EXPECT_TRUE(page.HasTextAt(QStringLiteral("山田太郎"), 98, 39));
    EXPECT_TRUE(page.HasTextAt(QStringLiteral("山田花子"), 36.5, 126.2));
    EXPECT_TRUE(page.PointsOf(QStringLiteral("ﾔﾏﾀﾞ")).empty());
    EXPECT_TRUE(page.HasTextAt(QStringLiteral("令和 3"), 64, 104)) << "a 令和 residence date keeps its era";
    EXPECT_NE(page.surface.FindText(QStringLiteral("（受給者交付用）")), nullptr);
}

// Copy 2 prints the member's 12 digits at row 26.5 and the 13-digit corporate number at row 182.
// At row 130 it prints only the first dependant's number; the under-16 dependant's number is left
// off.
TEST_F(Slip28Copies, TaxOfficeCopyPrintsEveryNumberButThoseUnder16) {
    Draw(2);
    EXPECT_EQ(page.DigitsAtRow(26.5), QStringLiteral("987654321098"));
    EXPECT_EQ(page.DigitsAtRow(182), QStringLiteral("1234567890123"));
    EXPECT_EQ(page.DigitsAtRow(130), QStringLiteral("111122223333"))
        << "the dependant's and not the one under 16";
    EXPECT_NE(page.surface.FindText(QStringLiteral("整  理  欄")), nullptr);
}

// Copy 3 puts both dependants' numbers one after the other on row 130 and writes its title
// vertically. It prints the year after the session's (8 gives 9) inside its single ellipse, and
// the slip's own title is absent.
TEST_F(Slip28Copies, SalaryPaymentReportPrintsAllNumbersUnderItsHeader) {
    Draw(3);
    EXPECT_EQ(page.DigitsAtRow(130), QStringLiteral("111122223333444455556666"));
    const auto* title = page.surface.FindText(QStringLiteral("給与支払報告書（個人別明細書）"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->Vertical);
    EXPECT_TRUE(page.HasTextAt(QStringLiteral("9"), 16.829, 22)) << "the next year, circled";
    EXPECT_EQ(page.surface.ShapesOf(Shape::Ellipse).size(), 1u);
    EXPECT_EQ(page.surface.FindText(QStringLiteral("給与所得の源泉徴収票")), nullptr);
}

// Slot 0 is not a member, and drawing it records neither texts nor shapes.
TEST(WithholdingSlip28, SlotZeroDrawsNothing) {
    FormsPage page;
    DrawWithholdingSlip28(page.Form(), 0, 1);
    EXPECT_TRUE(page.surface.Texts().empty());
    EXPECT_TRUE(page.surface.Shapes().empty());
}

// Where a text's cells begin and end on the sheet, read back from the recording, and where a circle
// lies, in millimetres.
struct Extent {
    double Left = 0;
    double Right = 0;
    double Middle() const { return (Left + Right) / 2; }
};
// Finds the first recorded text equal to text, or nullopt if none matches. The font size in mm is
// PixelHeight over dots per mm, and a character is taken as half that size per CP932 byte, so a
// one-byte character is half an em and a two-byte one a full em. Right is the last character's X
// plus that width; for example a two-byte last character at 6 mm adds 6.
std::optional<Extent> TextExtent(const FormsPage& page, const QString& text) {
    for (const auto& t : page.surface.Texts()) {
        if (t.Joined() == text) {
            const double size = t.Font.PixelHeight / double(page.model.DotsPerMm.X);
            const int bytes = static_cast<int>(Cp932String::FromUnicode(t.Chars.back().Char).Size());
            return Extent{t.Chars.front().Mm.x(), t.Chars.back().Mm.x() + bytes * size / 2};
        }
    }
    return std::nullopt;
}
// Converts the first ellipse's device X range back to millimetres; at throws if no ellipse was
// recorded.
Extent CircleExtent(const FormsPage& page) {
    const auto e = page.surface.ShapesOf(Shape::Ellipse).at(0);
    return {e.From.x() / double(page.model.DotsPerMm.X), e.To.x() / double(page.model.DotsPerMm.X)};
}

// Captions and marks that would reach a rule or a frame are drawn smaller inside it, where the form
// puts them; the half width of a thick frame is 0.17 mm.
TEST(WithholdingForms, TextsStayInsideTheirRulesAndFrames) {
    FormsPage page;
    page.AddMember(1, QStringLiteral("山田太郎"));
    page.state.GensenTableOld[1].KouHaiUmu(1) = 1;

    DrawWithholdingSlip28(page.Form(), 1, 1);
    const auto pension = TextExtent(page, QStringLiteral("国民年金保険"));
    ASSERT_TRUE(pension);
    EXPECT_NEAR(pension->Left, 97.5, 1e-3);
    EXPECT_LT(pension->Right, 108 - 0.1) << "the rule at 108 mm";
    const auto relatives = TextExtent(page, QStringLiteral("親族の数"));
    ASSERT_TRUE(relatives);
    EXPECT_NEAR(relatives->Left, 136.2, 1e-3);
    EXPECT_LT(relatives->Right, 143.5 - 0.17) << "the frame at 143.5 mm";

    // Clearing the recorder makes TextExtent and CircleExtent see only the next copy's drawing.
    page.surface = RecordingSurface();
    DrawWithholdingSlip28(page.Form(), 1, 3);
    const Extent circle = CircleExtent(page);
    // The circle must clear the frame's half width plus a 0.1 mm margin.
    EXPECT_LT(circle.Right, 21 - 0.17 - 0.1) << "the salary payment report's frame at 21 mm";
    const auto year = TextExtent(page, QStringLiteral("9"));
    ASSERT_TRUE(year);
    EXPECT_NEAR(year->Middle(), circle.Middle(), 0.05) << "a one-digit year in the middle of its circle";

    page.surface = RecordingSurface();
    DrawWithholdingSlipOld(page.Form(), 1, 1);
    const auto spouse = TextExtent(page, QStringLiteral("○"));
    ASSERT_TRUE(spouse);
    EXPECT_GT(spouse->Left, 34 + 0.17 + 0.1) << "the thick frame at 34 mm";
    // The mark's cell starts at 34.2 and is 6/2.8 ≈ 2.14 mm wide, so its middle is about 35.27 mm,
    // and the mark must be centred there within 0.05 mm.
    EXPECT_NEAR(spouse->Middle(), 34.2 + 6 / 2.8 / 2, 0.05) << "the middle of the mark's cell";
}

// Copies 1 and 2 put the postal code at y 18, and copies 3 and 4 put it at y 21. Only copies 3 and
// 4 draw the two triangle marks, and they leave out the slip title. Only copy 1 draws the bottom
// strip with its office number caption.
TEST(WithholdingSlipOld, CopiesDifferInHeaderStripAddressAndBottomStrip) {
    struct Case {
        int copy;
        double postalY;
        bool header;
        bool bottom;
    };
    for (const Case& c : {Case{1, 18, false, true}, Case{2, 18, false, false}, Case{3, 21, true, false},
                          Case{4, 21, true, false}}) {
        FormsPage page;
        page.AddMember(1, QStringLiteral("佐藤"));
        TGensenRecordOld& r = page.state.GensenTableOld[1];
        r.YubinNo.Assign(QStringLiteral("100-0001"));
        DrawWithholdingSlipOld(page.Form(), 1, c.copy);
        EXPECT_TRUE(page.HasTextAt(QStringLiteral("100-0001"), 46.5, c.postalY)) << c.copy;
        EXPECT_EQ(page.surface.FindText(QStringLiteral("▼")) != nullptr, c.header) << c.copy;
        EXPECT_EQ(page.surface.FindText(QStringLiteral("▽")) != nullptr, c.header) << c.copy;
        EXPECT_EQ(page.surface.FindText(QStringLiteral("署番号")) != nullptr, c.bottom) << c.copy;
        EXPECT_EQ(page.surface.FindText(QStringLiteral("給与所得の源泉徴収票")) != nullptr, !c.header)
            << c.copy;
    }
}

TEST(WithholdingSlipOld, AmountsBlankUnlessAboveZeroAndTheRemarksMoveUpWithoutAResidenceDate) {
    FormsPage page;
    page.AddMember(1, QStringLiteral("佐藤"));
    TGensenRecordOld& r = page.state.GensenTableOld[1];
    // With the spouse's income unset, the deduction of 380000 is not printed, and the negative
    // social insurance amount is not printed either.
    r.HaiTokGak = 380000; // no spouse income: not printed
    r.SyahoGaku = -5;
    r.Tekiyou(1).Assign(QStringLiteral("前職分加算"));
    DrawWithholdingSlipOld(page.Form(), 1, 2);
    EXPECT_TRUE(page.HasTextAt(QStringLiteral("          0"), 58, 38.5)) << "the payment prints 0";
    EXPECT_TRUE(page.PointsOf(QStringLiteral("380,000")).empty());
    EXPECT_TRUE(page.PointsOf(QStringLiteral("     -5")).empty());
    EXPECT_TRUE(page.HasTextAt(QStringLiteral("前職分加算"), 34.5, 61));
    // The payer's address is a single line at y 85.5.
    EXPECT_TRUE(page.HasTextAt(QStringLiteral("東京都千代田区1-1"), 55, 85.5)) << "one address line";

    FormsPage withDate;
    withDate.AddMember(1, QStringLiteral("佐藤"));
    TGensenRecordOld& d = withDate.state.GensenTableOld[1];
    // UseKyojuu turns on the residence date, which takes the remarks' first line at y 61 and
    // pushes the remark 2.5 mm down to 63.5.
    d.UseKyojuu = 1;
    d.KyojuG = 5;
    d.KyojuY = 2;
    d.KyojuM = 10;
    d.KyojuD = 1;
    d.Tekiyou(1).Assign(QStringLiteral("前職分加算"));
    DrawWithholdingSlipOld(withDate.Form(), 1, 2);
    EXPECT_TRUE(withDate.HasTextAt(QStringLiteral("居住開始年月日  令和  2年 10月  1日"), 34.5, 61));
    EXPECT_TRUE(withDate.HasTextAt(QStringLiteral("前職分加算"), 34.5, 63.5));
}

// Both layouts read payment, collected tax and tax due from their own table and print them in
// columns 30 mm apart on row 64. The fourth column is tax due minus tax collected, 50000 - 62000 =
// -12000, with its minus sign.
TEST(RefundNotice, DifferenceKeepsItsSignAndBothLayoutsPrintTheSame) {
    for (const bool newLayout : {true, false}) {
        FormsPage page;
        page.AddMember(2, QStringLiteral("鈴木"));
        if (newLayout) {
            page.state.GensenTable28[2].Siharai = 4000000;
            page.state.GensenTable28[2].Chousyu = 62000;
            page.state.GensenTable28[2].GensenGak = 50000;
        } else {
            page.state.GensenTableOld[2].Siharai = 4000000;
            page.state.GensenTableOld[2].Chousyu = 62000;
            page.state.GensenTableOld[2].GensenGak = 50000;
        }
        DrawRefundNotice(page.Form(), newLayout, 2);
        EXPECT_TRUE(page.HasTextAt(QStringLiteral("  4,000,000"), 38, 64)) << newLayout;
        EXPECT_TRUE(page.HasTextAt(QStringLiteral("     62,000"), 68, 64)) << newLayout;
        EXPECT_TRUE(page.HasTextAt(QStringLiteral("     50,000"), 98, 64)) << newLayout;
        EXPECT_TRUE(page.HasTextAt(QStringLiteral("    -12,000"), 128, 64)) << newLayout;
        EXPECT_TRUE(page.HasTextAt(QStringLiteral("(令和8年分)"), 95, 21));
        EXPECT_TRUE(page.HasTextAt(QStringLiteral("鈴木"), 55, 42));
    }
    // Slot 5 has no member and no data, and its four amount columns each print a zero.
    FormsPage empty;
    DrawRefundNotice(empty.Form(), true, 5);
    EXPECT_EQ(empty.PointsOf(QStringLiteral("          0")).size(), 4u) << "no year-end data: four zeros";
}

} // namespace

} // namespace withholding
