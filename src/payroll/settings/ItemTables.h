#pragma once

#include "payroll/settings/OptionRecord.h"
#include "platform/OneBasedArray.h"

#include <QString>
#include <array>
#include <cstdint>

namespace payroll {

// Payslip items. An item name is a kind letter and a label: "F" for a fixed or calculated item, "V" for
// a value typed each period; "F" alone is an empty row. Tables and layouts keep the placeholder names of
// the user's items ("F固定手当１", ...); the user's names are put in only for showing them.

inline constexpr int kPayFormCount = 3; // 1 月給, 2 日給, 3 時間給
inline constexpr int kKintaiRows = 16;
inline constexpr int kSikyuRows = 18;
inline constexpr int kKoujoRows = 18;
inline constexpr int kSonotaRows = 3;

// One configured row: which item stands there and for which pay forms it is printed, shown and calculated.
struct TEditItems {
    QString ItemName;
    OneBasedArray<bool, kPayFormCount> Used;

    friend bool operator==(const TEditItems&, const TEditItems&) = default;
};

template <int Rows>
using TItemTable = std::array<TEditItems, Rows>;

// Entry [f][i]: the name of row i when it is used for pay form f, otherwise "F".
template <int Rows>
using TItemLayout = OneBasedArray<std::array<QString, Rows>, kPayFormCount>;

// The built-in tables, row by row.
extern const std::array<QString, kKintaiRows> DefaultKintaiItems;
extern const std::array<QString, kSikyuRows> DefaultSikyuItems;
extern const std::array<QString, kKoujoRows> DefaultKoujoItems;
extern const std::array<QString, kSonotaRows> DefaultSonotaItems;
extern const std::array<QString, kSikyuRows> DefaultBonusSikyuItems;
extern const std::array<QString, kKoujoRows> DefaultBonusKoujoItems;

// The default "used" flags of one pay form, one character per row ("1" used).
struct TDefaultFlags {
    QString Kintai; // empty for bonuses
    QString Sikyu;
    QString Koujo;
    QString Sonota;
};
extern const OneBasedArray<TDefaultFlags, kPayFormCount> DefaultSalaryFlags;
extern const OneBasedArray<TDefaultFlags, kPayFormCount> DefaultBonusFlags;

// The placeholder names of the fifteen user items, in the order of kOptionNames.
extern const std::array<QString, kUserItemCount> UserItemPlaceholders;

// The label of an item name: the name without its kind letter.
inline QString LabelOfItemName(const QString& name) {
    return name.mid(1);
}

// A placeholder name becomes its kind letter followed by the user's name of that item; every other name
// comes back as it is. The comparison is on the whole name, kind letter included.
QString MapCustomItemName(const TOptionRecord& options, const QString& name);

// Windows colour values (0x00BBGGRR) of the item dialogs. Unused or automatic items are painted in
// kDisabledItemColor everywhere (the workbook grid and the detail window use it as well).
inline constexpr uint32_t kDisabledItemColor = 13167103;
inline constexpr uint32_t kFixedColumnColor = 2004735;
inline constexpr uint32_t kDisabledTextColor = 8421504;

} // namespace payroll
