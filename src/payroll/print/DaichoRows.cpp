/*
 * Builds the single row list that the ledger and the monthly list share, and reads amounts and
 * sums for those rows. DaichoRows walks the built-in item tables through fixed maps. One map takes
 * each table row to its amount index and the other to its removal position. Rows the user removed
 * are skipped, and the attendance rows the user added go first. RowAmount, AttendanceText and
 * TDaichoSums then read a row's value, either from one period's records or from running totals,
 * keyed by the row's Source and Index. CountLedgerRows and AddFlagsWithin count the same rows, so
 * a page's height can be checked before the list is built.
 */
#include "payroll/print/DaichoRows.h"

#include "payroll/calc/InputHelpers.h"
#include "payroll/settings/ItemTables.h"
#include "platform/CheckedMath.h"
#include "platform/NumberFormat.h"

#include <algorithm>

namespace payroll {

namespace {

// The record index of each row of the built-in tables, by table order; -1 for the empty rows.
constexpr std::array<int, kSikyuRows> kSikyuAmountOfRow = {0, 1,  2,  3,  4,  5,  6,  7,  8,
                                                           9, 10, 11, 15, 16, 12, 13, 14, 17};
// DaichoRows drops the -1 rows before any index is used, so no Amount lookup ever sees -1.
constexpr std::array<int, kKoujoRows> kKoujoAmountOfRow = {0, 4, 1,  2,  3,  5,  6,  -1, 7,
                                                           8, 9, 10, 11, -1, 12, 13, 14, -1};
// Other item r reads Koujo Amount[17 + r], which are the same amounts 17..19 that NetPay adds.
constexpr int kFirstSonotaAmount = 17;

// The removal position (1..15) of a table row, or 0 when the row cannot be removed.
constexpr std::array<int, kSikyuRows> kSikyuRemoval = {0, 0, 0, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 4, 5, 6, 0};
// Positions 1..6 fall on payment rows and 7..12 on deduction rows, matching the groups that
// CountLedgerRows lowers.
constexpr std::array<int, kKoujoRows> kKoujoRemoval = {0, 0, 0, 0, 0, 0,  0,  0,  0,
                                                       0, 7, 8, 9, 0, 10, 11, 12, 0};
// Other item r is removed by position 13 + r, which CountLedgerRows counts under Others.
constexpr int kFirstSonotaRemoval = 13;

// Position 15 of the additions names no item.
constexpr int kAddablePositions = 14;

// Positions are 1-based, so callers must pass 1..15.
bool On(const TDaichoFlags& flags, int position) {
    return flags[static_cast<std::size_t>(position - 1)];
}

QString LabelOf(const TOptionRecord& options, const QString& itemName) {
    return LabelOfItemName(MapCustomItemName(options, itemName));
}

TDaichoRow Total(const QString& label, TDaichoSource source, int index) {
    TDaichoRow row{label, source, index};
    row.Bold = true;
    return row;
}

} // namespace

// For example, "101" turns on positions 1 and 3 and leaves the other thirteen off; any text past
// 15 characters is ignored.
TDaichoFlags DecodeDaichoFlags(const QString& text) {
    TDaichoFlags flags{};
    for (int i = 0; i < kDaichoPositions && i < text.size(); ++i) {
        flags[static_cast<std::size_t>(i)] = text[i] == u'1';
    }
    return flags;
}

QString EncodeDaichoFlags(const TDaichoFlags& flags) {
    QString text;
    for (bool on : flags) {
        text += on ? u'1' : u'0';
    }
    return text;
}

// The count starts from the default 40 less one per removal, and the limit is never below 40, so
// as many additions as removals always fit. With three removals and maxRows 40, rows starts at 37,
// the first three additions in position order are kept and later ones are dropped.
TDaichoFlags AddFlagsWithin(const TDaichoFlags& add, const TDaichoFlags& del, int maxRows) {
    int rows = CountLedgerRows({}, del).All;
    const int allowed = std::max(maxRows, TLedgerRowCounts{}.All);
    TDaichoFlags kept{};
    for (int i = 1; i <= kAddablePositions; ++i) {
        if (On(add, i) && rows < allowed) {
            kept[static_cast<std::size_t>(i - 1)] = true;
            ++rows;
        }
    }
    return kept;
}

// Starts from the default counts and adjusts them: each addition at positions 1..14 raises
// Attendance and All, and each removal lowers All and the group its position falls in.
TLedgerRowCounts CountLedgerRows(const TDaichoFlags& add, const TDaichoFlags& del) {
    TLedgerRowCounts counts;
    for (int i = 1; i <= kDaichoPositions; ++i) {
        if (On(add, i) && i <= kAddablePositions) {
            ++counts.Attendance;
            ++counts.All;
        }
        if (On(del, i)) {
            --counts.All;
            if (i <= 6) {
                --counts.Payments;
            } else if (i <= 12) {
                --counts.Deductions;
            } else {
                --counts.Others;
            }
        }
    }
    return counts;
}

std::vector<TDaichoRow> DaichoRows(const TOptionRecord& options, const TDaichoFlags& add,
                                   const TDaichoFlags& del) {
    std::vector<TDaichoRow> rows;
    for (int i = 1; i <= kAddablePositions; ++i) {
        if (On(add, i)) {
            rows.push_back({LabelOf(options, DefaultKintaiItems[static_cast<std::size_t>(i - 1)]),
                            TDaichoSource::Kintai, i - 1});
        }
    }
    // The separator closes the attendance group only when at least one attendance row was added.
    if (!rows.empty()) {
        rows.back().LineBelow = true;
    }

    for (std::size_t r = 0; r < kSikyuRows; ++r) {
        // A removal position of 0 marks a row that stays whatever the flags say.
        if (kSikyuRemoval[r] == 0 || !On(del, kSikyuRemoval[r])) {
            rows.push_back(
                {LabelOf(options, DefaultSikyuItems[r]), TDaichoSource::Sikyu, kSikyuAmountOfRow[r]});
        }
    }
    // Sikyu Amount[18] is the payment total, the same value NetPay starts from.
    rows.push_back(Total(QStringLiteral("支給項目合計"), TDaichoSource::Sikyu, 18));
    rows.back().Framed = true;

    for (std::size_t r = 0; r < kKoujoRows; ++r) {
        if (kKoujoAmountOfRow[r] >= 0 && (kKoujoRemoval[r] == 0 || !On(del, kKoujoRemoval[r]))) {
            rows.push_back(
                {LabelOf(options, DefaultKoujoItems[r]), TDaichoSource::Koujo, kKoujoAmountOfRow[r]});
        }
    }
    rows.push_back(Total(QStringLiteral("控除項目合計"), TDaichoSource::Koujo, 15));
    rows.back().Framed = true;
    // This is Koujo Amount[16]; its LineBelow closes the deduction group even when every other
    // item is removed.
    rows.push_back(Total(QStringLiteral("社保算定合計"), TDaichoSource::Koujo, 16));
    rows.back().LineBelow = true;

    bool anyOther = false;
    for (std::size_t r = 0; r < kSonotaRows; ++r) {
        if (!On(del, kFirstSonotaRemoval + static_cast<int>(r))) {
            rows.push_back({LabelOf(options, DefaultSonotaItems[r]), TDaichoSource::Koujo,
                            kFirstSonotaAmount + static_cast<int>(r)});
            anyOther = true;
        }
    }
    // When no other item remains, no second separator is set.
    if (anyOther) {
        rows.back().LineBelow = true;
    }
    rows.push_back(Total(QStringLiteral("差引支給額"), TDaichoSource::NetPay, 0));
    return rows;
}

int32_t NetPay(const TSikyuRecord& s, const TKoujoRecord& k) {
    // Checked arithmetic guards each step. For example, S[18] 300000, K[15] 50000, K[17] 1000,
    // K[18] 0 and K[19] -200 give 250800.
    int32_t net = CheckedSub(s.Amount[18], k.Amount[15]);
    for (int i = 17; i <= 19; ++i) {
        net = CheckedAdd(net, k.Amount[i]);
    }
    return net;
}

int32_t RowAmount(const TDaichoRow& row, const TSikyuRecord& s, const TKoujoRecord& k) {
    switch (row.Source) {
    case TDaichoSource::Sikyu:
        return s.Amount[row.Index];
    case TDaichoSource::Koujo:
        return k.Amount[row.Index];
    case TDaichoSource::NetPay:
        return NetPay(s, k);
    // Attendance rows carry no amount and yield 0; their text comes from AttendanceText instead.
    case TDaichoSource::Kintai:
        break;
    }
    return 0;
}

QString AttendanceText(const TDaichoRow& row, const TKintaiRecord& kintai, int timeStyle) {
    const double value = kintai.Value[row.Index];
    // The choice is made on the row's label, which is the user's name after mapping.
    return IsTimeItemName(row.Label) ? FormatHours(value, timeStyle) : Format(u"%6.2f", {value});
}

// Each amount sum uses checked int32 addition, while Net sums the per-period net pays as int64.
void TDaichoSums::Add(const TSikyuRecord& s, const TKoujoRecord& k) {
    for (std::size_t i = 0; i < Sikyu.size(); ++i) {
        Sikyu[i] = CheckedAdd(Sikyu[i], s.Amount[i]);
    }
    for (std::size_t i = 0; i < Koujo.size(); ++i) {
        Koujo[i] = CheckedAdd(Koujo[i], k.Amount[i]);
    }
    Net += NetPay(s, k);
}

// Gives the running total for the row's source, and 0 for attendance rows.
int64_t TDaichoSums::Of(const TDaichoRow& row) const {
    switch (row.Source) {
    case TDaichoSource::Sikyu:
        return Sikyu[static_cast<std::size_t>(row.Index)];
    case TDaichoSource::Koujo:
        return Koujo[static_cast<std::size_t>(row.Index)];
    case TDaichoSource::NetPay:
        return Net;
    case TDaichoSource::Kintai:
        break;
    }
    return 0;
}

} // namespace payroll
