/*
 * Turns the year's member and withholding tables into the main list. It gives the order of slots
 * for a sort key, the fixed-column text of each row, and the reverse reads that take the slot, key
 * and status back out of a row by byte position in its CP932 form. Rows and sort texts are padded
 * by Format, so those positions hold only while each field fits its width.
 */
#include "withholding/MainLogic.h"

#include "formats/MemberTexts.h"
#include "platform/ListText.h"
#include "platform/NumberFormat.h"
#include "withholding/Common.h"

#include <algorithm>
#include <utility>

namespace withholding {

namespace {

QString PayFormText(int32_t keitai) {
    // Keitai is 1-based; 0 or a value past the list gives an empty text.
    return keitai >= 1 && keitai <= static_cast<int32_t>(kPayFormItems.size())
               ? kPayFormItems[static_cast<std::size_t>(keitai - 1)]
               : QString();
}

template <class Record>
QString StatusOf(const Record& record) {
    // A record marked Otsuran shows 不要 whatever its calculation status is.
    if (record.Taisyou(GensenTaisyou::Otsuran)) {
        return QStringLiteral("不要");
    }
    switch (record.CalcStatus) {
    case GensenStatus::Calculated:
        return QStringLiteral("済み");
    case GensenStatus::NotSubject:
        return QStringLiteral("対象外");
    default:
        return QStringLiteral("未処理");
    }
}

Cp932String Bytes(const QString& row, std::size_t from, std::size_t count) {
    // from is a 1-based byte position in the CP932 bytes, where a full-width character takes two
    // bytes.
    return Sjis(row).Mid(from - 1, count);
}

std::vector<int> UsedSlots(const TWithholdingState& state) {
    std::vector<int> result;
    for (int slot = 1; slot <= kMaxMembers; ++slot) {
        // A slot counts as in use when its Stamp is not empty.
        if (!state.MemberTable[slot].Stamp.Empty()) {
            result.push_back(slot);
        }
    }
    return result;
}

QString SortText(const TWithholdingState& state, int key, int slot) {
    const TMemberRecord& m = state.MemberTable[slot];
    switch (key) {
    case mskName:
        return Format(u"%-19s%3d", {m.Simei.Text(), slot});
    case mskBusyo:
        return Format(u"%-19s%3d", {m.Busyo.Text(), slot});
    default:
        // A negative Kubun sorts as 9, after every other single-digit class.
        return Format(u"%d%-18s%3d", {m.Kubun < 0 ? 9 : m.Kubun, MemberKubunText(m), slot});
    }
}

} // namespace

int SortKeyOfSection(int section) {
    static constexpr int kKeys[] = {mskSlot, mskName, mskBusyo, mskKubun, mskKeitai};
    // Section 5 and beyond have no key.
    return section >= 0 && section < 5 ? kKeys[section] : 0;
}

QString StatusText(const TWithholdingState& state, int slot) {
    return state.NewFormat() ? StatusOf(state.GensenTable28[slot]) : StatusOf(state.GensenTableOld[slot]);
}

QString MainListRow(const TWithholdingState& state, int slot) {
    const TMemberRecord& m = state.MemberTable[slot];
    // Counting widths in bytes, 5 bytes of space, slot and spaces, then 18 + 18 + 12 + 14, put the
    // status at byte 68, where IsDoneRow reads it. The row ends with the slot again as three
    // digits.
    return Format(u" %.2d  %-16s  ", {slot, m.Simei.Text()}) + Format(u"%-16s  ", {m.Busyo.Text()}) +
           Format(u"%-10s  ", {MemberKubunText(m)}) + Format(u"%-6s%8s", {PayFormText(m.Keitai), QString()}) +
           Format(u"%-10s  %.3d", {StatusText(state, slot), slot});
}

int SlotOfRow(const QString& row) {
    const Cp932String digits = Bytes(row, 2, 2);
    // Example: " 07  …" has "07" at bytes 2–3 and gives slot 7. Non-digits, or a slot outside
    // 1..kMaxMembers, give 0.
    if (digits.Size() != 2 || !std::isdigit(digits.At(0)) || !std::isdigit(digits.At(1))) {
        return 0;
    }
    const int slot = (digits.At(0) - '0') * 10 + (digits.At(1) - '0');
    return slot >= 1 && slot <= kMaxMembers ? slot : 0;
}

QString RowKey(const QString& row) {
    return Bytes(row, 1, 3).ToUnicode();
}

bool IsDoneRow(const QString& row) {
    return Bytes(row, 68, 4) == Sjis(QStringLiteral("済み"));
}

std::vector<int> MainListOrder(const TWithholdingState& state, int key) {
    const std::vector<int> used = UsedSlots(state);
    if (key == mskKeitai) {
        std::vector<int> order;
        // Only Keitai 1, 2 and 3 are listed, grouped in that order and in slot order within each
        // group.
        for (int keitai = 1; keitai <= 3; ++keitai) {
            for (int slot : used) {
                if (state.MemberTable[slot].Keitai == keitai) {
                    order.push_back(slot);
                }
            }
        }
        return order;
    }
    // Any other key, including the slot key, keeps slot order.
    if (key != mskName && key != mskBusyo && key != mskKubun) {
        return used;
    }
    std::vector<std::pair<Cp932String, int>> keyed;
    for (int slot : used) {
        keyed.emplace_back(Sjis(SortText(state, key, slot)), slot);
    }
    // The slot goes with its text rather than being read back out of it: a text longer than its column
    // pushes the number out of its place.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        const int c = CompareListText(a.first, b.first);
        // Equal texts fall back to slot order.
        return c != 0 ? c < 0 : a.second < b.second;
    });
    std::vector<int> order;
    for (const auto& entry : keyed) {
        order.push_back(entry.second);
    }
    return order;
}

QString MainCaption(const QString& title, const TWithholdingState& state) {
    return QStringLiteral("%1 【%2 %3】")
        .arg(title, state.PeriodHeader.CompanyName.ToUnicode(), state.YearLabel);
}

} // namespace withholding
