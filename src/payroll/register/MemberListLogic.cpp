#include "payroll/register/MemberListLogic.h"

#include "formats/MemberTexts.h"
#include "payroll/register/MemberRegister.h"
#include "platform/ListText.h"
#include "platform/NumberFormat.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace payroll {

namespace {

template <std::size_t N>
QString ItemText(const std::array<QString, N>& items, int index) {
    return index >= 0 && index < static_cast<int>(N) ? items[static_cast<std::size_t>(index)] : QString();
}

// The category as the category sort groups it: blank, the five listed ones in their order, then typed.
int KubunSortGroup(int32_t kubun) {
    return kubun >= 0 && kubun < static_cast<int32_t>(kMemberKubunItems.size()) ? kubun : 9;
}

std::vector<int> UsedSlots(const TPayrollState& state) {
    std::vector<int> result;
    for (int slot = 1; slot <= kMaxMembers; ++slot) {
        if (IsSlotUsed(state.MemberTable[slot])) {
            result.push_back(slot);
        }
    }
    return result;
}

// Each slot with its sort text, in the order of the texts.
std::vector<int> SortedByText(const TPayrollState& state, int key) {
    std::vector<std::pair<Cp932String, int>> keyed;
    for (int slot : UsedSlots(state)) {
        const TMemberRecord& m = state.MemberTable[slot];
        const QString text =
            key == mlkName
                ? Format(u"%-19s%3d", {m.Simei.Text(), slot})
                : Format(u"%d%-18s%3d", {KubunSortGroup(m.Kubun), GetMemberKubunText(state, slot), slot});
        keyed.emplace_back(Sjis(text), slot);
    }
    // The slot goes with its text rather than being read back out of it: a name of more than 19 bytes
    // pushes the number out of its place.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        const int c = CompareListText(a.first, b.first);
        return c != 0 ? c < 0 : a.second < b.second;
    });
    std::vector<int> result;
    for (const auto& entry : keyed) {
        result.push_back(entry.second);
    }
    return result;
}

// The result grouped by a field's values in the given order, slot order within each group; values
// outside the list come last rather than dropping the employee from the list.
template <class Field>
std::vector<int> GroupedBy(const TPayrollState& state, Field field, std::initializer_list<int> values) {
    const std::vector<int> used = UsedSlots(state);
    std::vector<int> result;
    for (int value : values) {
        for (int slot : used) {
            if (static_cast<int>(state.MemberTable[slot].*field) == value) {
                result.push_back(slot);
            }
        }
    }
    for (int slot : used) {
        const int value = static_cast<int>(state.MemberTable[slot].*field);
        if (std::find(values.begin(), values.end(), value) == values.end()) {
            result.push_back(slot);
        }
    }
    return result;
}

} // namespace

QString MemberListLine(const TPayrollState& state, int slot) {
    const TMemberRecord& m = state.MemberTable[slot];
    return Format(u" %.2d  %-16s  ", {slot, m.Simei.Text()}) +
           Format(u"%-10s  ", {GetMemberKubunText(state, slot)}) +
           Format(u"%-6s  ", {ItemText(kPayFormItems, ItemIndexFromOne(kPayFormItems, m.Keitai))}) +
           Format(u"%-4s  ", {ItemText(kMemberStatusItems, m.Syugyo)});
}

int SlotOfListLine(const QString& line) {
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (line.size() < 3 || !digit(line[1]) || !digit(line[2])) {
        return 0;
    }
    const int slot = (line[1].unicode() - u'0') * 10 + (line[2].unicode() - u'0');
    return slot >= 1 && slot <= kMaxMembers ? slot : 0;
}

QString NameOfListLine(const QString& line) {
    QString name = Sjis(line).Mid(5).Left(16).ToUnicode();
    while (!name.isEmpty() && name.back() == u' ') {
        name.chop(1);
    }
    return name;
}

std::vector<int> MemberListOrder(const TPayrollState& state, int key) {
    switch (key) {
    case mlkName:
    case mlkKubun:
        return SortedByText(state, key);
    case mlkKeitai:
        return GroupedBy(state, &TMemberRecord::Keitai, {1, 2, 3});
    case mlkSyugyo:
        return GroupedBy(state, &TMemberRecord::Syugyo, {0, 1, 2});
    default:
        return UsedSlots(state);
    }
}

int MemberCount(const TPayrollState& state) {
    return static_cast<int>(UsedSlots(state).size());
}

TMemberListButtons MemberListButtonStates(const TPayrollState& state) {
    const int n = MemberCount(state);
    TMemberListButtons b;
    b.NewEnter = n < kMaxMembers;
    b.Modify = n > 0;
    b.Delete = n > 0;
    b.Print = n > 0;
    if (state.SessionInfo.Period > 12) {
        b.NewEnter = b.Modify = b.Delete = false;
    }
    return b;
}

} // namespace payroll
