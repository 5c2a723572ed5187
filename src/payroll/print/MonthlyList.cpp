/*
 * Draws pages of the monthly list from the loaded period's tables. PageOf decides which employees
 * a page shows and whether it carries the total column. Ungrouped pages take consecutive tens of
 * MonthlyListSlots, while grouped pages follow inji.PageGroups, found by group name and starting
 * stamp. The totals sum the whole list or group, not only the page. The grid and the value columns
 * come from the DaichoPage helpers that the ledger also uses.
 */
#include "payroll/print/MonthlyList.h"

#include "payroll/print/DaichoPage.h"
#include "payroll/register/MemberRegister.h"
#include "platform/NumberFormat.h"

namespace payroll {

namespace {

constexpr int kColumns = 10;
constexpr float kRight = 290.0f;
constexpr float kFirstColumn = 35.0f;
constexpr float kColumnWidth = 25.5f;
constexpr int kBonusNameBytes = 8;

// Column is 1-based, and offset picks the name position (35.5) or the amount position (40): column
// 3 at offset 40 gives 91.
float ColumnX(int column, float offset) {
    return offset + kColumnWidth * static_cast<float>(column - 1);
}

// The third bonus's name in four cells for the spread-out title. A cell closes once it holds two
// bytes or more, so a name mixing one- and two-byte characters never has a character cut in half;
// names of one kind of character give cells of exactly two bytes.
QString SpreadBonusName(const QString& name) {
    const Cp932String bytes = Sjis(name).Left(kBonusNameBytes);
    std::array<Cp932String, 4> cells;
    std::size_t cell = 0;
    for (std::size_t i = 0; i < bytes.Size() && cell < cells.size();) {
        // A lead byte in the last position, left by the cut to eight bytes, counts as one byte. A
        // one-byte letter leaves the first cell open at one byte; a following two-byte character
        // brings it to three bytes and closes it.
        const std::size_t length = IsCp932LeadByte(bytes.At(i)) && i + 1 < bytes.Size() ? 2 : 1;
        cells[cell] += bytes.Mid(i, length);
        i += length;
        if (cells[cell].Size() >= 2) {
            ++cell;
        }
    }
    return cells[0].ToUnicode() + u' ' + cells[1].ToUnicode() + u' ' + cells[2].ToUnicode() + u' ' +
           cells[3].ToUnicode();
}

// The employees of page (1-based) and whether the page carries the total column, with the group whose
// employees the totals sum.
struct TListPage {
    std::vector<int> Slots;
    bool Totals = false;
    std::vector<int> Summed;
};

TListPage PageOf(const TPayrollState& state, const TInjiState& inji, int page) {
    TListPage result;
    if (inji.Grouping == TGrouping::None) {
        const std::vector<int> listed = MonthlyListSlots(state);
        // Page 2 takes listed indices 10 to 19; only the page numbered PageCount has totals.
        const std::size_t first = static_cast<std::size_t>((page - 1) * kColumns);
        for (std::size_t i = first; i < listed.size() && i < first + kColumns; ++i) {
            result.Slots.push_back(listed[i]);
        }
        result.Totals = page == inji.PageCount;
        result.Summed = listed;
        return result;
    }
    // A page beyond the groups yields no employees and no totals.
    if (page < 1 || page > static_cast<int>(inji.PageGroups.size())) {
        return result;
    }
    const TPageGroup& pageGroup = inji.PageGroups[static_cast<std::size_t>(page - 1)];
    const std::vector<int> group = MonthlyListSlots(state, inji.Grouping, pageGroup.GroupName);
    auto it = group.begin();
    // Skips to the employee whose stamp is the page's FirstStamp; an empty FirstStamp skips the
    // whole group, leaving a page with only the total column.
    while (it != group.end() &&
           (pageGroup.FirstStamp.Empty() || state.MemberTable[*it].Stamp.Text() != pageGroup.FirstStamp)) {
        ++it;
    }
    for (; it != group.end() && result.Slots.size() < kColumns; ++it) {
        result.Slots.push_back(*it);
    }
    result.Totals = pageGroup.LastPage;
    result.Summed = group;
    return result;
}

} // namespace

std::vector<int> MonthlyListSlots(const TPayrollState& state, TGrouping grouping, const Cp932String& group) {
    std::vector<int> listed;
    // Stops at the first unused slot and keeps only employees with status 0.
    for (int slot = 1; slot <= kMaxMembers && IsSlotUsed(state.MemberTable[slot]); ++slot) {
        if (state.MemberTable[slot].Syugyo == 0 &&
            (grouping == TGrouping::None || GroupKey(state, grouping, slot) == group)) {
            listed.push_back(slot);
        }
    }
    return listed;
}

QString MonthlyListTitle(const TPayrollState& state) {
    const TSessionInfo& session = state.SessionInfo;
    QString title = Format(u"%s%d年  ", {session.EraName, session.EraYear});
    switch (session.Period) {
    case 13:
        title += QStringLiteral("夏 期 賞 与");
        break;
    case 14:
        title += QStringLiteral("冬 季 賞 与");
        break;
    case 15:
        title += SpreadBonusName(state.OptionRecord.TokuSyoyo);
        break;
    default:
        // Any other period is a month: the era and year text is followed by the period number and
        // the words for a month's salary.
        title = Format(u"%s%d 月 分 給 与", {title, session.Period});
        break;
    }
    return title + QStringLiteral(" 一 覧");
}

void DrawMonthlyList(const TPayrollState& state, const TInjiState& inji, TPageModel& model, int page) {
    const TListPage listPage = PageOf(state, inji, page);
    TFontInfo& font = StartDaichoHeading(model);
    model.SetFontSize(16);
    model.PutText(MonthlyListTitle(state), 100, 20);
    model.SetFontSize(10);
    model.PutText(state.PeriodHeader.CompanyName.Text(), 12, 22);
    model.PutText(TodayHeadingText(), 220, 22);
    model.PutText(Format(u"Page %d / %d", {page, inji.PageCount}), 260, 22);
    // The group name appears only on grouped pages that have a PageGroups entry.
    if (inji.Grouping != TGrouping::None && page >= 1 && page <= static_cast<int>(inji.PageGroups.size())) {
        const Cp932String& name = inji.PageGroups[static_cast<std::size_t>(page - 1)].GroupName;
        if (!name.Empty()) {
            // The date follows at 220 mm: a long department name must not run into it.
            model.PutTextWithin(Sjis(QStringLiteral("[")) + name + Sjis(QStringLiteral("]")), 187, 21.5f, 32);
        }
    }

    model.ExtraShiftV = kDaichoTableShift;
    const std::vector<TDaichoRow> rows =
        DaichoPageRows(model, state.OptionRecord, inji.DaichoAddFlags, inji.DaichoDelFlags);
    const float bottom = kDaichoTop + kDaichoRowHeight * static_cast<float>(rows.size() + 1);
    DrawDaichoTable(model, rows, kRight, [&] {
        for (int i = 0; i < kColumns; ++i) {
            const float x = kFirstColumn + kColumnWidth * static_cast<float>(i);
            model.PutLine(x, kDaichoTop, x, bottom);
        }
    });

    // After the loop, column is the first free column, which is where the total column goes.
    int column = 1;
    for (int slot : listPage.Slots) {
        model.PutTextWithin(state.MemberTable[slot].Simei.Text(), ColumnX(column, 35.5f), 29.5f,
                            kColumnWidth - 1);
        DrawDaichoColumn(model, rows, ColumnX(column, 40), &state.KintaiTable[slot],
                         state.OptionRecord.TimeStyle, state.SikyuTable[slot], state.KoujoTable[slot]);
        ++column;
    }
    // A page whose ten columns all hold employees draws no total column.
    if (listPage.Totals && column <= kColumns) {
        TDaichoSums sums;
        // Summed covers the whole list or group, so the last page totals every page before it.
        for (int slot : listPage.Summed) {
            sums.Add(state.SikyuTable[slot], state.KoujoTable[slot]);
        }
        font.Bold = true;
        model.PutText(QStringLiteral("　合　計"), ColumnX(column, 40), 29.5f);
        DrawDaichoTotals(model, rows, ColumnX(column, 40), sums);
    }
    // Reset so that later drawing is not shifted.
    model.ExtraShiftV = 0;
}

} // namespace payroll
