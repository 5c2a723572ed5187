/*
 * Checks the employee register report, which draws employees side by side, one to a column 25.5 mm
 * wide, with one field of the employee's record in each row. The tests add employees through
 * ReportFixture and draw page 1 onto the recording surface, then find texts by position through
 * ColumnTexts. They also call MemberListColumn directly, which returns one employee's row texts.
 * They pin who is listed (retired employees are left out, those on leave stay), row positions and
 * fonts, the shading and frame, long names kept inside their column, and empty texts for list
 * values out of range.
 */
#include "ReportFixture.h"

#include "payroll/print/MemberListReport.h"

namespace payroll {

namespace {

using MemberListReport = ReportFixture;

// The texts drawn at a column's text or amount position, from the top row down.
QStringList ColumnTexts(const RecordingSurface& surface, int column) {
    QStringList texts;
    for (const auto& t : surface.Texts()) {
        // Texts with no characters are skipped, because front() needs at least one.
        if (t.Chars.empty()) {
            continue;
        }
        const double x = t.Chars.front().Mm.x();
        if (qAbs(x - (33.5 + 25.5 * column)) < 0.01 || qAbs(x - (38 + 25.5 * column)) < 0.01) {
            texts << t.Joined();
        }
    }
    return texts;
}

TEST_F(MemberListReport, PageShowsTenEmployeesInServiceOrOnLeaveWithoutTheRetired) {
    // Eleven employees, two of them retired; the other nine fill exactly one page, in the order
    // they were added.
    AddMany(4, {.busyo = QStringLiteral("営業")});
    Add({.name = QStringLiteral("退職者"), .status = 2});
    AddMany(6, {.status = 1, .busyo = QStringLiteral("総務")});
    Add({.name = QStringLiteral("退職二"), .status = 2});
    const TInjiState inji = Counted(pkMemberList);
    ASSERT_EQ(inji.PageCount, 1);
    Draw(inji, 1);
    EXPECT_EQ(surface.FindText(QStringLiteral("退職者")), nullptr);
    // The tenth column holds the last employee on leave, whose row 3 reads 休職.
    EXPECT_EQ(ColumnTexts(surface, 9).value(0), QStringLiteral("社員6"));
    EXPECT_EQ(ColumnTexts(surface, 9).value(3), QStringLiteral("休職"));
    ASSERT_NE(surface.FindText(QStringLiteral("Page 1 / 1")), nullptr);
    ASSERT_NE(surface.FindText(QStringLiteral("社 員 名 簿 一 覧 表")), nullptr);
    const auto* date = surface.FindText(QStringLiteral("令和 8年 4月 14日"));
    ASSERT_NE(date, nullptr) << surface.TextList().join(u"|").toStdString();
    EXPECT_EQ(date->Chars.front().Mm, QPointF(220, 22));
}

TEST_F(MemberListReport, ColumnRowsAndTheirPositions) {
    const int slot = Add({.name = QStringLiteral("山田太郎"), .busyo = QStringLiteral("営業")});
    TMemberRecord& m = state.MemberTable[slot];
    m.Fuyou = 2;
    m.Sinzoku = 3;
    m.Chingin1 = 250000;
    m.Koyou = 1;
    m.Kenkou = 0;
    m.KenhoRyo = 12345; // stored, but health insurance is off
    m.Kaigo = 1;
    m.KaigoRyo = 2000;
    m.SikUnit = 3;
    state.OptionRecord.FixTeate1 = QStringLiteral("資格手当");
    Draw(Counted(pkMemberList), 1);

    const QStringList column = ColumnTexts(surface, 0);
    ASSERT_EQ(column.size(), kMemberListRows);
    EXPECT_EQ(column[0], QStringLiteral("山田太郎"));
    EXPECT_EQ(column[2], QStringLiteral("一般社員"));
    EXPECT_EQ(column[4], QStringLiteral("月給"));
    EXPECT_EQ(column[5], QStringLiteral("甲欄"));
    // Row 6 is Fuyou and Sinzoku side by side.
    EXPECT_EQ(column[6], QStringLiteral(" 2人 /  3人"));
    EXPECT_EQ(column[7], QStringLiteral("  250,000"));
    EXPECT_EQ(column[14], QStringLiteral("1,4,7,10月"));
    // 介護 on gives ○ in row 25 and its premium in row 27. Health insurance off gives － in row 26
    // even though a premium is stored.
    EXPECT_EQ(column[25], QStringLiteral("     ○"));
    EXPECT_EQ(column[26], QStringLiteral("     －"));
    EXPECT_EQ(column[27], QStringLiteral("    2,000"));

    // Row r at y = 30 + 5.5 r; rows 0..6 and 14 at the text position, the others at the amounts'.
    for (const int row : {0, 6, 7, 14, 25, 27}) {
        // For example, row 27 lies at 30 + 5.5 × 27 = 178.5 mm.
        const auto* t = surface.FindText(column[row]);
        ASSERT_NE(t, nullptr) << row;
        EXPECT_NEAR(t->Chars.front().Mm.y(), 30 + 5.5 * row, 1e-4) << row;
        EXPECT_NEAR(t->Chars.front().Mm.x(), IsMemberListTextRow(row) ? 33.5 : 38, 1e-4) << row;
        // Every checked row, the name included, uses a font with a set pixel width.
        EXPECT_EQ(t->Font.PixelWidth != 0, true) << "narrow from the row labels on";
    }
    const auto* label = surface.FindText(QStringLiteral("資格手当"));
    ASSERT_NE(label, nullptr) << "the user's name of the first fixed allowance";
    // The label row 19 lies at 30 + 104.5 = 134.5 mm and carries the option's name for the
    // allowance.
    EXPECT_NEAR(label->Chars.front().Mm.y(), 30 + 5.5 * 19, 1e-4);
}

TEST_F(MemberListReport, FrameAndShading) {
    AddMany(1, {});
    Draw(Counted(pkMemberList), 1);
    const auto fills = surface.ShapesOf(RecordingSurface::ShapeKind::Fill);
    // Shapes are in tenths of a millimetre. The last of the 15 shaded bands runs from 10 to 288 mm
    // across and from 183 to 188.5 mm down, which is one 5.5 mm row.
    ASSERT_EQ(fills.size(), 15u);
    EXPECT_EQ(fills.back().From, QPoint(100, 1830));
    EXPECT_EQ(fills.back().To, QPoint(2880, 1885));
    const auto rects = surface.ShapesOf(RecordingSurface::ShapeKind::Rect);
    // One thick outer frame ending at 288 mm, 194 mm, with 11 lines inside it.
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].PenWidth, model.ThickPen);
    EXPECT_EQ(rects[0].To, QPoint(2880, 1940));
    EXPECT_EQ(surface.ShapesOf(RecordingSurface::ShapeKind::Line).size(), 11u);
}

TEST_F(MemberListReport, LongNamesAndDepartmentsStayInTheirColumn) {
    Add({.name = QStringLiteral("長谷川左衛門之助太郎"), .busyo = QStringLiteral("第一営業本部販売推進")});
    Add({.name = QStringLiteral("山田")});
    Draw(Counted(pkMemberList), 1);
    for (const QString& text :
         {QStringLiteral("長谷川左衛門之助太郎"), QStringLiteral("第一営業本部販売推進")}) {
        const auto* drawn = surface.FindText(text);
        ASSERT_NE(drawn, nullptr) << text.toStdString();
        const auto& chars = drawn->Chars;
        // The drawn end is taken as the last character's x plus the advance between the last two
        // characters. It must stay 1 mm short of the next column at 33.5 + 25.5 = 59 mm.
        const double end = chars.back().Mm.x() + (chars.back().Mm.x() - chars[chars.size() - 2].Mm.x());
        EXPECT_LE(end, 33.5 + 25.5 - 1 + 1e-3) << text.toStdString();
    }
}

TEST_F(MemberListReport, DamagedListValuesGiveEmptyTexts) {
    const int slot = Add({.name = QStringLiteral("壊れた")});
    state.MemberTable[slot].Keitai = 9;
    state.MemberTable[slot].SikUnit = -3;
    state.MemberTable[slot].Syugyo = 1;
    // Keitai 9 and SikUnit -3 lie outside their lists, so rows 4 and 14 come back empty.
    const auto column = MemberListColumn(state, slot);
    EXPECT_EQ(column[4], QString());
    EXPECT_EQ(column[14], QString());
    // Syugyo 7 likewise empties row 3.
    state.MemberTable[slot].Syugyo = 7;
    EXPECT_EQ(MemberListColumn(state, slot)[3], QString());
}

} // namespace

} // namespace payroll
