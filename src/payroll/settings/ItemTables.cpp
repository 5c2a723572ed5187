/*
 * Defines the built-in item tables and their default used flags, which ItemSettings falls back on
 * for missing keys and for a reset, and derives the placeholder names of the user items from
 * kOptionNames. MapCustomItemName turns one of those placeholders into the text shown to the user,
 * while the tables themselves keep placeholders.
 */
#include "payroll/settings/ItemTables.h"

namespace payroll {

// Entry i is the default for the settings key of row i, e.g. index 7 stands for "Kintai07".
const std::array<QString, kKintaiRows> DefaultKintaiItems = {
    QStringLiteral("F所定労働日数"), QStringLiteral("V出勤日数"),     QStringLiteral("V有休日数"),
    QStringLiteral("V欠勤日数"),     QStringLiteral("V休日出勤日数"), QStringLiteral("V特別休暇日数"),
    QStringLiteral("F所定労働時間"), QStringLiteral("V実働時間"),     QStringLiteral("V普通残業時間"),
    QStringLiteral("V深夜残業時間"), QStringLiteral("V休日普通残業"), QStringLiteral("V休日深夜残業"),
    QStringLiteral("V遅刻早退回数"), QStringLiteral("V遅刻早退時間"), QStringLiteral("F"),
    QStringLiteral("V有休残日数"),
};

const std::array<QString, kSikyuRows> DefaultSikyuItems = {
    QStringLiteral("F基本給"),       QStringLiteral("F役職手当"),     QStringLiteral("F家族手当"),
    QStringLiteral("F固定手当１"),   QStringLiteral("F固定手当２"),   QStringLiteral("F固定手当３"),
    QStringLiteral("F普通残業手当"), QStringLiteral("F深夜残業手当"), QStringLiteral("F休日普通残業"),
    QStringLiteral("F休日深夜残業"), QStringLiteral("F非課税通勤費"), QStringLiteral("F課税通勤費"),
    QStringLiteral("F欠勤控除"),     QStringLiteral("F遅刻早退控除"), QStringLiteral("V変動手当１"),
    QStringLiteral("V変動手当２"),   QStringLiteral("V変動手当３"),   QStringLiteral("F課税支給合計"),
};

const std::array<QString, kKoujoRows> DefaultKoujoItems = {
    QStringLiteral("F健康保険料"),   QStringLiteral("F介護保険料"), QStringLiteral("F厚生年金保険"),
    QStringLiteral("F厚生年金基金"), QStringLiteral("F雇用保険料"), QStringLiteral("F社会保険料計"),
    QStringLiteral("F社保控除後計"), QStringLiteral("F"),           QStringLiteral("F所得税"),
    QStringLiteral("F住民税"),       QStringLiteral("F固定控除１"), QStringLiteral("F固定控除２"),
    QStringLiteral("F固定控除３"),   QStringLiteral("F"),           QStringLiteral("V変動控除１"),
    QStringLiteral("V変動控除２"),   QStringLiteral("V変動控除３"), QStringLiteral("F"),
};

const std::array<QString, kSonotaRows> DefaultSonotaItems = {
    QStringLiteral("Vその他１"),
    QStringLiteral("Vその他２"),
    QStringLiteral("Vその他３"),
};

const std::array<QString, kSikyuRows> DefaultBonusSikyuItems = {
    QStringLiteral("V賞与"),       QStringLiteral("V役員報酬"),   QStringLiteral("F"),
    QStringLiteral("F固定手当１"), QStringLiteral("F固定手当２"), QStringLiteral("F固定手当３"),
    QStringLiteral("F"),           QStringLiteral("V変動手当１"), QStringLiteral("V変動手当２"),
    QStringLiteral("V変動手当３"), QStringLiteral("F"),           QStringLiteral("F課税支給合計"),
    QStringLiteral("F"),           QStringLiteral("F"),           QStringLiteral("F"),
    QStringLiteral("F"),           QStringLiteral("F"),           QStringLiteral("F"),
};

// Bonus payslips have no resident tax row; otherwise the salary deductions.
const std::array<QString, kKoujoRows> DefaultBonusKoujoItems = [] {
    std::array<QString, kKoujoRows> items = DefaultKoujoItems;
    // Index 9 is the resident-tax row of the salary deductions; "F" alone makes it an empty row.
    items[9] = QStringLiteral("F");
    return items;
}();

// One TDefaultFlags per pay form 1..3; each string has one character per row of its table, so the
// lengths are 16, 18, 18 and 3.
const OneBasedArray<TDefaultFlags, kPayFormCount> DefaultSalaryFlags = {{{
    {QStringLiteral("1111011111001111"), QStringLiteral("111000110011110001"),
     QStringLiteral("111111111100010001"), QStringLiteral("000")},
    {QStringLiteral("0110010100001111"), QStringLiteral("111000000011010001"),
     QStringLiteral("111111111100010001"), QStringLiteral("000")},
    {QStringLiteral("0110010100000011"), QStringLiteral("111000000011000001"),
     QStringLiteral("111111111100010001"), QStringLiteral("000")},
}}};

// All three pay forms share the same bonus flags; attendance is empty because bonus loads and
// resets never read or set attendance flags.
const OneBasedArray<TDefaultFlags, kPayFormCount> DefaultBonusFlags = {{{
    {QString(), QStringLiteral("111000100011111111"), QStringLiteral("111111111100010001"),
     QStringLiteral("000")},
    {QString(), QStringLiteral("111000100011111111"), QStringLiteral("111111111100010001"),
     QStringLiteral("000")},
    {QString(), QStringLiteral("111000100011111111"), QStringLiteral("111111111100010001"),
     QStringLiteral("000")},
}}};

// Each placeholder is its item's kind letter followed by its caption, in the order of
// kOptionNames, so index k here and there name the same item.
const std::array<QString, kUserItemCount> UserItemPlaceholders = [] {
    std::array<QString, kUserItemCount> names;
    for (int k = 0; k < kUserItemCount; ++k) {
        const TOptionName& option = kOptionNames[static_cast<std::size_t>(k)];
        names[static_cast<std::size_t>(k)] =
            QChar::fromLatin1(option.Kind) + QString::fromUtf16(option.Caption);
    }
    return names;
}();

QString MapCustomItemName(const TOptionRecord& options, const QString& name) {
    // A linear search over all user items, each compared with the full name.
    for (int k = 0; k < kUserItemCount; ++k) {
        if (name == UserItemPlaceholders[k]) {
            // The whole name equals the placeholder, so left(1) is the placeholder's own kind
            // letter; an empty user's name leaves that letter alone, which for an F item reads as
            // an empty row.
            return name.left(1) + options.*kOptionNames[k].Field;
        }
    }
    return name;
}

} // namespace payroll
