/*
 * Works out what each report prints: how many persons and pages, the info and paper texts, and
 * which member slot or page number each page draws. CountPages fills TInjiState's counts from the
 * member table and the selected slots. PageArguments maps a page number to the two arguments that
 * DrawPage passes to the kind's renderer. PrintJobPages wraps this into a print job's per-page
 * callback, loading the ledger's year data once per pass. The callbacks built here hold state and
 * inji by reference, so both must outlive them.
 */
#include "payroll/print/InjiModel.h"

#include "formats/MemberTexts.h"
#include "payroll/print/CashTable.h"
#include "payroll/print/Ledger.h"
#include "payroll/print/MemberListReport.h"
#include "payroll/print/MonthlyList.h"
#include "payroll/print/Payslip.h"
#include "payroll/register/MemberRegister.h"
#include "platform/Clock.h"
#include "platform/NumberFormat.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace payroll {

namespace {

constexpr int kMembersPerPage = 10;
constexpr int kCashRowsPerPage = 50;

// Division truncating toward zero, as the page counts have always been computed (so no one gives 1).
int32_t PagesFor(int32_t persons, int32_t perPage) {
    // For example, 25 persons give 24 / 10 + 1 = 3 pages and 20 persons give 19 / 10 + 1 = 2.
    return (persons - 1) / perPage + 1;
}

bool IsActive(const TMemberRecord& m) {
    // Syugyo 0 counts as active; the member list additionally prints members with Syugyo 1.
    return m.Syugyo == 0;
}

// The used slots in slot order, up to the first free one: the register is kept without holes.
template <class Visit>
void ForEachUsedSlot(const TPayrollState& state, Visit visit) {
    // Slots are 1-based, and the walk ends at the first unused slot or at kMaxMembers.
    for (int slot = 1; slot <= kMaxMembers && IsSlotUsed(state.MemberTable[slot]); ++slot) {
        visit(slot, state.MemberTable[slot]);
    }
}

void AddGroupName(std::vector<Cp932String>& names, const Cp932String& name) {
    // Names past kMaxGroups and repeated names are dropped, so a group's first occurrence fixes
    // its position.
    if (names.size() < kMaxGroups && std::find(names.begin(), names.end(), name) == names.end()) {
        names.push_back(name);
    }
}

void CountGroups(const TPayrollState& state, TInjiState& inji) {
    inji.GroupNames.clear();
    inji.PageGroups.clear();
    // For categories, the fixed category names (skipping entry 0) come first, then the empty name,
    // so their order follows the table. Other keys found in the register follow in slot order.
    if (inji.Grouping == TGrouping::Category) {
        for (std::size_t i = 1; i < kMemberKubunItems.size(); ++i) {
            AddGroupName(inji.GroupNames, Sjis(kMemberKubunItems[i]));
        }
        AddGroupName(inji.GroupNames, Cp932String());
    }
    ForEachUsedSlot(state, [&](int slot, const TMemberRecord&) {
        AddGroupName(inji.GroupNames, GroupKey(state, inji.Grouping, slot));
    });

    for (const Cp932String& group : inji.GroupNames) {
        std::vector<Cp932String> stamps;
        ForEachUsedSlot(state, [&](int slot, const TMemberRecord& m) {
            if (IsActive(m) && GroupKey(state, inji.Grouping, slot) == group) {
                stamps.push_back(m.Stamp.Text());
            }
        });
        // A group without active members gets no page.
        if (stamps.empty()) {
            continue;
        }
        inji.PersonCount += static_cast<int32_t>(stamps.size());
        // As in the ungrouped monthly list, a group gets one page more than its full tens. So 10
        // members take 2 pages, and the second page starts with an empty stamp.
        const int pages = static_cast<int>(stamps.size()) / kMembersPerPage + 1;
        for (int j = 1; j <= pages && inji.PageGroups.size() < kMaxGroupPages; ++j) {
            const std::size_t first = static_cast<std::size_t>((j - 1) * kMembersPerPage);
            // Each page keeps its group, the stamp of its first member and whether it is the
            // group's last page; pages beyond kMaxGroupPages are dropped.
            inji.PageGroups.push_back(
                {group, first < stamps.size() ? stamps[first] : Cp932String(), j == pages});
        }
    }
    inji.PageCount = static_cast<int32_t>(inji.PageGroups.size());
}

} // namespace

Cp932String GroupKey(const TPayrollState& state, TGrouping grouping, int slot) {
    // Category grouping uses the member's category text, and every other grouping the department
    // text.
    return grouping == TGrouping::Category ? GetMemberKubunText(state, slot)
                                           : state.MemberTable[slot].Busyo.Text();
}

void CountPages(const TPayrollState& state, TInjiState& inji) {
    inji.PageCount = 0;
    inji.PersonCount = 0;
    const int32_t selected = static_cast<int32_t>(inji.SelectedSlots.size());
    // A grouped monthly list counts per group and returns early.
    if (inji.PrintKind == pkMonthlyList && inji.Grouping != TGrouping::None) {
        CountGroups(state, inji);
        return;
    }
    // The active count found here is the base; the cases below replace whatever does not fit their
    // kind.
    ForEachUsedSlot(state, [&](int, const TMemberRecord& m) {
        if (IsActive(m) || (inji.PrintKind == pkMemberList && m.Syugyo == 1)) {
            ++inji.PersonCount;
        }
    });
    inji.PageCount = PagesFor(inji.PersonCount, kMembersPerPage);
    switch (inji.PrintKind) {
    case pkPayslip:
        inji.PersonCount = selected;
        // FormType 0 prints one payslip per page and any other type prints two, so 5 selected
        // persons take 3 pages.
        inji.PageCount = state.OptionRecord.FormType == 0 ? selected : PagesFor(selected, 2);
        break;
    case pkLedger:
        // One ledger page per selected person.
        inji.PageCount = selected;
        break;
    case pkMonthlyList:
        // The total column takes one of the ten columns.
        inji.PageCount = inji.PersonCount / kMembersPerPage + 1;
        break;
    case pkCashTable:
        inji.PersonCount = static_cast<int32_t>(CashParticipants(state).size());
        inji.PageCount = PagesFor(inji.PersonCount, kCashRowsPerPage);
        break;
    default:
        break;
    }
}

QString PrnInfoText(const TPayrollState& state, const TInjiState& inji) {
    switch (inji.PrintKind) {
    case pkPayslip:
        return Format(u" %d枚 [%d名]", {inji.PageCount, inji.PersonCount});
    case pkLedger:
        return Format(u" %d枚", {inji.PageCount});
    case pkMonthlyList:
        return Format(u" %2d枚 [%d名、%s]", {inji.PageCount, inji.PersonCount, MonthlyPeriodText(state)});
    default:
        return Format(u" %2d枚 [%d名]", {inji.PageCount, inji.PersonCount});
    }
}

QString PaperText(const TPayrollState& state, int32_t printKind) {
    if (printKind == pkPayslip) {
        switch (state.OptionRecord.FormType) {
        case 0:
            return QStringLiteral(" A4用紙(1名/枚)  [210mm×297mm]");
        case 1:
            return QStringLiteral(" A4用紙(2名/枚)  [210mm×297mm]");
        default:
            return QStringLiteral(" HISAGO GB1150   [210mm×297mm]");
        }
    }
    if (printKind == pkCashTable) {
        return QStringLiteral(" Ａ４用紙・縦  [210mm×297mm]");
    }
    return QStringLiteral(" Ａ４用紙・横  [297mm×210mm]");
}

int PaperOrientation(int32_t printKind) {
    // Gives 1 for payslips and the cash table and 2 for every other kind; FormShow passes the
    // value to SetOrientation.
    return printKind == pkPayslip || printKind == pkCashTable ? 1 : 2;
}

QString MonthlyPeriodText(const TPayrollState& state) {
    // Periods 13 and 14 have fixed bonus names, 15 uses the TokuSyoyo text, and any other period
    // shows its month.
    switch (state.SessionInfo.Period) {
    case 13:
        return QStringLiteral("夏期賞与");
    case 14:
        return QStringLiteral("冬季賞与");
    case 15:
        return state.OptionRecord.TokuSyoyo;
    default:
        return Format(u"%d月分･給与", {state.SessionInfo.Period});
    }
}

void SetTodayPrintDate(TInjiState& inji) {
    const QDate today = Clock::Today();
    const EraYear era = EraOf(today);
    // The era name and the year go into one string, separated by a space.
    inji.PrintDateEra = Format(u"%s %d", {era.EraName, era.Year});
    inji.PrintDateMonth = Format(u"%2d", {today.month()});
    inji.PrintDateDay = Format(u"%2d", {today.day()});
}

QString TodayHeadingText() {
    const QDate today = Clock::Today();
    const EraYear era = EraOf(today);
    return Format(u"%s %d年 %d月 %d日", {era.EraName, era.Year, today.month(), today.day()});
}

std::pair<int, int> PageArguments(const TPayrollState& state, const TInjiState& inji, int page) {
    // Slots are numbered from 1; a position outside the selection gives 0.
    const auto slotAt = [&](int i) {
        return i >= 1 && i <= static_cast<int>(inji.SelectedSlots.size()) ? inji.SelectedSlots[i - 1] : 0;
    };
    switch (inji.PrintKind) {
    case pkPayslip:
        if (state.OptionRecord.FormType == 0) {
            return {slotAt(page), 0};
        }
        // Page 3 pairs the fifth and sixth selected slots. An odd last page gets 0 as its second
        // slot, which DrawPage treats as no second payslip.
        return {slotAt(2 * page - 1), slotAt(2 * page)};
    case pkLedger:
        return {slotAt(page), 0};
    default:
        // Every other kind gets the page number itself.
        return {page, 0};
    }
}

void DrawPage(const TPayrollState& state, const TInjiState& inji, TPageModel& model, int a, int b,
              const TLedgerYear* ledgerYear) {
    // A slot from a damaged list line stops the page before any renderer reads a record.
    if ((inji.PrintKind == pkPayslip || inji.PrintKind == pkLedger) &&
        (a < 1 || a > kMaxMembers || b < 0 || b > kMaxMembers)) {
        throw std::out_of_range("employee slot out of range");
    }
    // Reset for every page, since the model may still carry the previous page's offsets.
    model.PrintOrigin = {0, 0};
    model.ExtraShiftV = 0;
    switch (inji.PrintKind) {
    case pkMemberList:
        DrawMemberList(state, inji, model, a);
        break;
    case pkPayslip:
        model.PrintOrigin.Y = -0.5f;
        DrawPayslip(state, inji, model, a);
        if (b != 0) {
            // The second payslip is drawn on the same page with its origin moved to 148.
            model.PrintOrigin.Y = 148.0f;
            DrawPayslip(state, inji, model, b);
        }
        break;
    case pkLedger:
        // Year data from PrintJobPages is used when given; otherwise DrawLedger runs without it.
        if (ledgerYear != nullptr) {
            DrawLedger(state, inji, model, a, *ledgerYear);
        } else {
            DrawLedger(state, inji, model, a);
        }
        break;
    case pkMonthlyList:
        DrawMonthlyList(state, inji, model, a);
        break;
    case pkCashTable:
        DrawCashTable(state, inji, model, a);
        break;
    default:
        break;
    }
}

std::function<void(TPageModel&, int page)> PrintJobPages(const TPayrollState& state, const TInjiState& inji) {
    if (inji.PrintKind != pkLedger) {
        // The callback captures state and inji by reference, so pages reflect their values at draw
        // time.
        return [&state, &inji](TPageModel& model, int page) {
            const auto [a, b] = PageArguments(state, inji, page);
            DrawPage(state, inji, model, a, b);
        };
    }
    // The shared vector caches the year data across calls and across copies of the callback.
    auto years = std::make_shared<std::vector<TLedgerYear>>();
    return [&state, &inji, years](TPageModel& model, int page) {
        // The data is read again at page 1, so each pass of the job starts from the current
        // selection and files.
        if (page == 1 || years->empty()) {
            std::vector<Cp932String> stamps;
            for (int slot : inji.SelectedSlots) {
                // Invalid slots keep an empty stamp, so the vector stays aligned with the page
                // numbers.
                stamps.push_back(slot >= 1 && slot <= kMaxMembers ? state.MemberTable[slot].Stamp.Text()
                                                                  : Cp932String());
            }
            *years = ReadLedgerYears(state.SessionInfo.YearFileName, stamps);
        }
        const auto [a, b] = PageArguments(state, inji, page);
        const auto at = static_cast<std::size_t>(page - 1);
        // Page p uses entry p - 1, which is the same selected slot PageArguments chose.
        DrawPage(state, inji, model, a, b, at < years->size() ? &(*years)[at] : nullptr);
    };
}

PageAdjust OptionAdjust(const TPayrollState& state) {
    PageAdjust adjust;
    adjust.PrAdjustH = state.OptionRecord.PrAdjustH;
    adjust.PrAdjustV = state.OptionRecord.PrAdjustV;
    adjust.NoBakCol = state.OptionRecord.NoBakCol;
    // Lines are always drawn thin, whatever the options say.
    adjust.Lines = LinePen::AlwaysThin;
    return adjust;
}

} // namespace payroll
