/*
 * Lays out the employee register list. PrintedSlots picks the employees, MemberListLabels and
 * MemberListColumn give the thirty row texts, and DrawMemberList draws the heading, shaded frame,
 * labels and up to ten employee columns. Page p shows printed employees 10(p-1) through 10p-1.
 * Every row sits 5.5 mm below the one before it, in the labels and in the columns alike.
 */
#include "payroll/print/MemberListReport.h"

#include "formats/MemberTexts.h"
#include "payroll/register/MemberRegister.h"
#include "platform/NumberFormat.h"
#include "platform/NumericText.h"

#include <vector>

namespace payroll {

namespace {

constexpr float kRowHeight = 5.5f;
constexpr float kColumnWidth = 25.5f;

// The item of a list by a stored index, or an empty text for an index the list does not have.
template <std::size_t N>
QString ItemOrEmpty(const std::array<QString, N>& items, int64_t index) {
    // An index of -1, which a stored 1-based value of 0 gives, or one past the list prints
    // nothing.
    return index >= 0 && index < static_cast<int64_t>(N) ? items[static_cast<std::size_t>(index)] : QString();
}

QString Amount(int32_t value) {
    return FormatAmount(9, value);
}

QString Premium(uint8_t applies, int32_t value) {
    // An insurance the employee is not enrolled in prints a dash in place of the amount.
    return applies != 0 ? Amount(value) : QStringLiteral("     －");
}

// The register list prints the employees in service or on leave, in slot order.
std::vector<int> PrintedSlots(const TPayrollState& state) {
    std::vector<int> printed;
    // The scan ends at the first unused slot, so slots after a gap are never listed; statuses 0
    // and 1 are printed and any other is skipped.
    for (int slot = 1; slot <= kMaxMembers && IsSlotUsed(state.MemberTable[slot]); ++slot) {
        const uint8_t status = state.MemberTable[slot].Syugyo;
        if (status == 0 || status == 1) {
            printed.push_back(slot);
        }
    }
    return printed;
}

// Writes the rows of one column downwards, 5.5 mm apart.
class RowWriter {
public:
    // Row r of a column lands at y + 5.5 r, the same spacing as the labels drawn at 30 + 5.5 r.
    RowWriter(TPageModel& model, float y) : model_(model), y_(y) {}
    void PutRowText(const QString& text, float x) {
        model_.PutText(text, x, y_);
        y_ += kRowHeight;
    }
    void PutRowTextWithin(const QString& text, float x, float width) {
        model_.PutTextWithin(text, x, y_, width);
        y_ += kRowHeight;
    }

private:
    TPageModel& model_;
    float y_;
};

} // namespace

bool IsMemberListTextRow(int row) {
    // Rows 0 to 6 and row 14 hold words; the other rows hold amounts or marks.
    return row <= 6 || row == 14;
}

std::array<QString, kMemberListRows> MemberListLabels(const TPayrollState& state) {
    const TOptionRecord& o = state.OptionRecord;
    return {
        QStringLiteral("氏　　名"),
        QStringLiteral("部　　署"),
        QStringLiteral("社員区分"),
        QStringLiteral("就業形態"),
        QStringLiteral("支給形態"),
        QStringLiteral("税額表  "),
        QStringLiteral("扶養人数"),
        QStringLiteral("基本給  "),
        QStringLiteral("残業手当(普通)"),
        QStringLiteral("残業手当(深夜)"),
        QStringLiteral("休日残業(普通)"),
        QStringLiteral("休日残業(深夜)"),
        QStringLiteral("交通費(非課税)"),
        QStringLiteral("交通費(課税)"),
        QStringLiteral("　支給単位  "),
        QStringLiteral("住民税(６月)"),
        QStringLiteral("住民税(以外)"),
        QStringLiteral("役職手当  "),
        QStringLiteral("家族手当  "),
        o.FixTeate1,
        o.FixTeate2,
        o.FixTeate3,
        o.FixKoujo1,
        o.FixKoujo2,
        o.FixKoujo3,
        QStringLiteral("雇用保険対象"),
        QStringLiteral("健康保険料"),
        QStringLiteral("介護保険料"),
        QStringLiteral("厚生年金保険料"),
        QStringLiteral("厚生年金掛け金"),
    };
}

std::array<QString, kMemberListRows> MemberListColumn(const TPayrollState& state, int slot) {
    // Entries must stay in the order of MemberListLabels. Keitai and SikUnit are stored from 1,
    // hence the - 1; Syugyo indexes its list directly.
    const TMemberRecord& m = state.MemberTable[slot];
    return {
        m.Simei.ToUnicode(),
        m.Busyo.ToUnicode(),
        GetMemberKubunText(state, slot).ToUnicode(),
        ItemOrEmpty(kMemberStatusItems, m.Syugyo),
        ItemOrEmpty(kPayFormItems, int64_t(m.Keitai) - 1),
        m.Zeigaku == 1 ? QStringLiteral("乙欄") : QStringLiteral("甲欄"),
        Format(u"%2d人 / %2d人", {m.Fuyou, m.Sinzoku}),
        Amount(m.Chingin1),
        Amount(m.Chingin2),
        Amount(m.Chingin3),
        Amount(m.Chingin4),
        Amount(m.Chingin5),
        Amount(m.Koutuhi0),
        Amount(m.Koutuhi1),
        ItemOrEmpty(kCommutingUnitItems, int64_t(m.SikUnit) - 1),
        Amount(m.Juumin6),
        Amount(m.Juumin),
        Amount(m.Yakuin),
        Amount(m.Family),
        Amount(m.Teate1),
        Amount(m.Teate2),
        Amount(m.Teate3),
        Amount(m.Koujo1),
        Amount(m.Koujo2),
        Amount(m.Koujo3),
        m.Koyou != 0 ? QStringLiteral("     ○") : QStringLiteral("     －"),
        Premium(m.Kenkou, m.KenhoRyo),
        Premium(m.Kaigo, m.KaigoRyo),
        Premium(m.NenHoken, m.KoseiRyo),
        Premium(m.NenKikin, m.Kakekin),
    };
}

void DrawMemberList(const TPayrollState& state, const TInjiState& inji, TPageModel& model, int page) {
    DrawSurface& canvas = *model.PrintCanvas;
    canvas.SetTextColor(Qt::black);
    TFontInfo& font = model.PrintFont;
    // The font is reset to its defaults on each page, so nothing set by earlier drawing carries
    // over.
    font = TFontInfo{};
    font.FaceName = QStringLiteral("ＭＳ 明朝");

    model.SetFontSize(16);
    model.PutText(QStringLiteral("社 員 名 簿 一 覧 表"), 100, 20);
    model.SetFontSize(10);
    model.PutText(state.PeriodHeader.CompanyName.Text(), 12, 22);
    model.PutText(TodayHeadingText(), 220, 22);
    model.PutText(Format(u"Page %d / %d", {page, inji.PageCount}), 260, 22);

    for (int r = 0; r < kMemberListRows; r += 2) {
        // Every other row is shaded, starting from row 0: r = 2 shades 40 to 45.5 mm.
        model.PutShade(10, 29 + kRowHeight * r, 288, 34.5f + kRowHeight * r);
    }
    canvas.SetPenWidth(model.ThickPen);
    // Thirty rows of 5.5 mm starting at 29 end exactly at the frame's bottom: 29 + 165 = 194.
    model.PutRect(10, 29, 288, 194);
    model.PutLine(10, 34.5f, 288, 34.5f);
    // Ten lines run from the label column's edge at 33 to 262.5; the frame's right side at 288
    // closes the tenth column.
    for (int q = 0; q <= 9; ++q) {
        model.PutLine(33 + kColumnWidth * q, 29, 33 + kColumnWidth * q, 194);
    }

    font.Narrow = WidthMode::Narrow;
    const std::array<QString, kMemberListRows> labels = MemberListLabels(state);
    for (int r = 0; r < kMemberListRows; ++r) {
        model.PutText(labels[static_cast<std::size_t>(r)], 11, 30 + kRowHeight * r);
    }

    const std::vector<int> printed = PrintedSlots(state);
    // Page 3 starts at printed index 20; the last page may hold fewer than ten.
    const std::size_t first = static_cast<std::size_t>(10 * (page - 1));
    for (std::size_t h = 0; h < 10 && first + h < printed.size(); ++h) {
        const std::array<QString, kMemberListRows> column = MemberListColumn(state, printed[first + h]);
        const float textX = 33.5f + kColumnWidth * h;
        const float amountX = 38 + kColumnWidth * h;
        RowWriter rows(model, 30);
        for (int r = 0; r < kMemberListRows; ++r) {
            const QString& text = column[static_cast<std::size_t>(r)];
            if (IsMemberListTextRow(r)) {
                // Word rows are kept within the column less 1 mm; amount rows start 4.5 mm further
                // right.
                rows.PutRowTextWithin(text, textX, kColumnWidth - 1);
            } else {
                rows.PutRowText(text, amountX);
            }
        }
    }
}

} // namespace payroll
