#pragma once

#include "payroll/Common.h"
#include "payroll/print/LedgerYear.h"
#include "platform/Cp932.h"
#include "print/PageModel.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace payroll {

// What the report dialog knows about the report it prints, shared with the renderers and the preview:
// the kind, the page and person counts, the selected employees, the groups of the monthly list and the
// dates the pages print. Plain logic, so that counts and pages are tested without a window.

enum TPrintKind : int32_t {
    pkMemberList = 1,
    pkPayslip = 2,
    pkLedger = 4,
    pkMonthlyList = 5,
    pkCashTable = 7,
};

// The order of the monthly list.
enum class TGrouping { None = 0, Category = 1, Department = 2 };

struct TPageGroup {
    Cp932String GroupName;
    Cp932String FirstStamp; // empty on a page that holds only the group's total column
    bool LastPage = false;
};

struct TInjiState {
    int32_t PrintKind = 0;
    int32_t PageCount = 0;
    int32_t PersonCount = 0;
    // Payslips and ledger: the slots of the selected lines of the employee list, in list order.
    std::vector<int> SelectedSlots;
    TGrouping Grouping = TGrouping::None;
    std::vector<Cp932String> GroupNames; // at most 99
    std::vector<TPageGroup> PageGroups;  // page p at index p - 1; at most 99
    // Ledger and monthly list: which rows the user added to and removed from the built-in rows.
    std::array<bool, 15> DaichoAddFlags{};
    std::array<bool, 15> DaichoDelFlags{};
    // Payslips: the memo printed on every slip, at most five lines.
    QString Memo;
    // The date the pages print: era and year, month, day.
    QString PrintDateEra;
    QString PrintDateMonth;
    QString PrintDateDay;
};

constexpr int kMaxGroups = 99;
constexpr int kMaxGroupPages = 99;

// The group of the employee in slot: the category text or the department.
Cp932String GroupKey(const TPayrollState& state, TGrouping grouping, int slot);

// Recomputes PageCount and PersonCount (and the groups of a grouped monthly list) of the kind.
void CountPages(const TPayrollState& state, TInjiState& inji);
// The text of the information panel, e.g. "  3枚 [23名]".
QString PrnInfoText(const TPayrollState& state, const TInjiState& inji);
// The paper text of the kind, e.g. " Ａ４用紙・横  [297mm×210mm]"; and its orientation (1 or 2).
QString PaperText(const TPayrollState& state, int32_t printKind);
int PaperOrientation(int32_t printKind);

// The period as the monthly list names it: "夏期賞与", "冬季賞与", the third bonus's name, "4月分･給与".
QString MonthlyPeriodText(const TPayrollState& state);

// Today's date as the reports print it: "令和 8" and " 4", "14".
void SetTodayPrintDate(TInjiState& inji);
// Today's date in a report heading: "令和 8年 4月 14日".
QString TodayHeadingText();

// The two arguments of DrawPage for page p (1-based) of a print job or the preview.
std::pair<int, int> PageArguments(const TPayrollState& state, const TInjiState& inji, int page);

// Draws one page of the current kind: for payslips a and b are slots (b = 0: no lower slip), for the
// ledger a is a slot, for the other kinds a is the page number. A ledger page draws from ledgerYear when
// it is given, else it reads the employee's year from the year file.
void DrawPage(const TPayrollState& state, const TInjiState& inji, TPageModel& model, int a, int b,
              const TLedgerYear* ledgerYear = nullptr);

// The pages of a print job, page p drawn as PageArguments and DrawPage draw it; the ledgers of the job
// draw from the year file read once, at page 1, rather than once a page.
std::function<void(TPageModel&, int page)> PrintJobPages(const TPayrollState& state, const TInjiState& inji);

// The page model adjustments of the user's options.
PageAdjust OptionAdjust(const TPayrollState& state);

} // namespace payroll
