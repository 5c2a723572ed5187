#pragma once

#include "formats/MemberRecord.h"
#include "platform/Cp932.h"

#include <QString>
#include <array>

// The item texts of the employee editor's lists. The register list, the printed reports and the exports
// show the same words, so they are defined once here rather than read from the widgets.

// Category (Kubun): the item index is the stored value; item 0 is the blank category.
inline const std::array<QString, 6> kMemberKubunItems{
    QString(),
    QStringLiteral("役員"),
    QStringLiteral("一般社員"),
    QStringLiteral("臨時社員"),
    QStringLiteral("パート"),
    QStringLiteral("アルバイト"),
};

// Pay form (Keitai): the stored value is the item index + 1.
inline const std::array<QString, 3> kPayFormItems{
    QStringLiteral("月給"),
    QStringLiteral("日給"),
    QStringLiteral("時間給"),
};

// Employment status (Syugyo): the stored value is the item index.
inline const std::array<QString, 3> kMemberStatusItems{
    QStringLiteral("在職"),
    QStringLiteral("休職"),
    QStringLiteral("退職"),
};

// Commuting pay unit (SikUnit): the stored value is the item index + 1.
inline const std::array<QString, 11> kCommutingUnitItems{
    QStringLiteral("１日毎"),     QStringLiteral("毎月"),       QStringLiteral("1,4,7,10月"),
    QStringLiteral("2,5,8,11月"), QStringLiteral("3,6,9,12月"), QStringLiteral("1, 7月"),
    QStringLiteral("2, 8月"),     QStringLiteral("3, 9月"),     QStringLiteral("4,10月"),
    QStringLiteral("5,11月"),     QStringLiteral("6,12月"),
};

// The item index of a stored value that counts from 1 (pay form, commuting unit), or -1 for a value
// outside the list. The value comes from a file and may be anything (INT_MIN included), so it is
// compared before any arithmetic.
template <std::size_t N>
int ItemIndexFromOne(const std::array<QString, N>&, int32_t value) {
    return value >= 1 && value <= static_cast<int32_t>(N) ? static_cast<int>(value - 1) : -1;
}

// The category text of a record: the item text for a listed category, else the stored text (what the
// user typed, or empty for the blank category).
inline Cp932String MemberKubunText(const TMemberRecord& member) {
    if (member.Kubun > 0 && member.Kubun < static_cast<int32_t>(kMemberKubunItems.size())) {
        return Sjis(kMemberKubunItems[static_cast<std::size_t>(member.Kubun)]);
    }
    return member.KubunText.Text();
}
