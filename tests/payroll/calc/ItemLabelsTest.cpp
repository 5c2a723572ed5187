/*
 * Checks TItemLabelTable, which maps an item label to its index in the attendance, payment and
 * deduction records and in the list of other amounts. It answers -1 where a record has no such
 * item. User item names replace placeholder labels. The table also gives the manual flag slot of a
 * label and reads a record's value by label.
 */
#include "payroll/calc/ItemLabels.h"

#include <gtest/gtest.h>

namespace payroll {

namespace {

// 住宅手当 lands on payment index 3 and 報奨金 on payment 13. 社宅費 lands on deduction 11 and 旅行積立 on
// deduction 12. 立替金 lands on payment 20, deduction 18 and other amount 1, and 研修日数 on attendance
// 15.
TUserItemNames UserNames() {
    TUserItemNames names;
    names.FixTeate1 = QStringLiteral("住宅手当");
    names.VarTeate2 = QStringLiteral("報奨金");
    names.FixKoujo3 = QStringLiteral("社宅費");
    names.VarKoujo1 = QStringLiteral("旅行積立");
    names.Sonota2 = QStringLiteral("立替金");
    names.KintaiFre = QStringLiteral("研修日数");
    return names;
}

struct LabelCase {
    const char16_t* label;
    int kintai;
    int sikyu;
    int koujo;
    int sonota;
};

// Attendance, payments and deductions are separate readings of one label.
TEST(ItemLabelTable, FindsEachRecordIndexOfALabel) {
    const TItemLabelTable table(UserNames());
    // One label may hit several records: 休日普通残業 is attendance 10 and payment 8. Several labels may
    // share an index: 基本給, 日給計, 時給計 and 賞与 all mean payment 0.
    const LabelCase cases[] = {
        {u"所定労働日数", 0, -1, -1, -1},
        {u"所定労働時間", 6, -1, -1, -1},
        {u"有休残日数", 14, -1, -1, -1},
        {u"研修日数", 15, -1, -1, -1},
        {u"休日普通残業", 10, 8, -1, -1},
        {u"休日深夜残業", 11, 9, -1, -1},
        {u"基本給", -1, 0, -1, -1},
        {u"日給計", -1, 0, -1, -1},
        {u"時給計", -1, 0, -1, -1},
        {u"賞与", -1, 0, -1, -1},
        {u"役職手当", -1, 1, -1, -1},
        {u"役員報酬", -1, 1, -1, -1},
        {u"住宅手当", -1, 3, -1, -1},
        {u"固定手当２", -1, 4, -1, -1},
        {u"報奨金", -1, 13, -1, -1},
        {u"欠勤控除", -1, 15, -1, -1},
        {u"課税支給合計", -1, 17, -1, -1},
        {u"支給合計", -1, 18, -1, -1},
        {u"その他１", -1, 19, 17, 0},
        {u"立替金", -1, 20, 18, 1},
        {u"健康保険料", -1, -1, 0, -1},
        {u"介護保険料", -1, -1, 4, -1},
        {u"所得税", -1, -1, 7, -1},
        {u"社宅費", -1, -1, 11, -1},
        {u"旅行積立", -1, -1, 12, -1},
        {u"控除合計", -1, -1, 15, -1},
        {u"社保算定", -1, -1, 16, -1},
        // A user's name replaces the placeholder; the placeholder then names nothing.
        {u"固定手当１", -1, -1, -1, -1},
        {u"その他２", -1, -1, -1, -1},
        {u"差引支給額", -1, -1, -1, -1},
    };
    for (const LabelCase& c : cases) {
        const QString label = QString::fromUtf16(c.label);
        SCOPED_TRACE(label.toStdString());
        EXPECT_EQ(table.KintaiIndexOf(label), c.kintai);
        EXPECT_EQ(table.SikyuIndexOf(label), c.sikyu);
        EXPECT_EQ(table.KoujoIndexOf(label), c.koujo);
        EXPECT_EQ(table.SonotaIndexOf(label), c.sonota);
    }
}

// Empty layout rows have an empty label, and the free attendance item is unnamed by default.
TEST(ItemLabelTable, EmptyLabelNamesNothing) {
    // A default-constructed table has no user names.
    const TItemLabelTable table;
    EXPECT_EQ(table.KintaiIndexOf(QString()), -1);
    EXPECT_EQ(table.SikyuIndexOf(QString()), -1);
    EXPECT_EQ(table.KoujoIndexOf(QString()), -1);
}

// For items that carry a flag, the manual slot is the record index + 1: 欠勤控除 at payment 15 gives
// 16, and 所得税 at deduction 7 gives 8. Variable items, other amounts, 課税支給合計, 控除合計 and labels of
// the other record give 0.
TEST(ItemLabelTable, ManualSlotsOfTheDetailEntry) {
    const TItemLabelTable table(UserNames());
    const std::pair<const char16_t*, int> payments[] = {
        {u"時給計", 1},        {u"役員報酬", 2},     {u"住宅手当", 4}, {u"固定手当３", 6},
        {u"休日深夜残業", 10}, {u"課税通勤費", 12},  {u"報奨金", 0},   {u"欠勤控除", 16},
        {u"遅刻早退控除", 17}, {u"課税支給合計", 0}, {u"立替金", 0},   {u"健康保険料", 0},
    };
    for (const auto& [label, slot] : payments) {
        EXPECT_EQ(table.SikyuManualSlot(QString::fromUtf16(label)), slot)
            << QString::fromUtf16(label).toStdString();
    }
    const std::pair<const char16_t*, int> deductions[] = {
        {u"健康保険料", 1}, {u"介護保険料", 5}, {u"社会保険料計", 6}, {u"社保控除後計", 7}, {u"所得税", 8},
        {u"住民税", 9},     {u"社宅費", 12},    {u"旅行積立", 0},     {u"控除合計", 0},     {u"立替金", 0},
    };
    for (const auto& [label, slot] : deductions) {
        EXPECT_EQ(table.KoujoManualSlot(QString::fromUtf16(label)), slot)
            << QString::fromUtf16(label).toStdString();
    }
}

// Reading by label uses the index the label has in the record passed. 休日普通残業 gives 2.5 from
// attendance 10 and 4,200 from payment 8, and a label the record lacks gives 0.
TEST(ItemLabelTable, ValuesByLabelAreZeroForUnknownLabels) {
    const TItemLabelTable table(UserNames());
    TKintaiRecord kintai{};
    kintai.Value[10] = 2.5;
    TSikyuRecord sikyu{};
    sikyu.Amount[8] = 4200;
    sikyu.Amount[0] = 300000;
    TKoujoRecord koujo{};
    koujo.Amount[16] = 280000;

    EXPECT_EQ(table.KintaiValue(kintai, QStringLiteral("休日普通残業")), 2.5);
    EXPECT_EQ(table.SikyuAmount(sikyu, QStringLiteral("休日普通残業")), 4200);
    EXPECT_EQ(table.SikyuAmount(sikyu, QStringLiteral("日給計")), 300000);
    EXPECT_EQ(table.KoujoAmount(koujo, QStringLiteral("社保算定")), 280000);
    EXPECT_EQ(table.SikyuAmount(sikyu, QStringLiteral("差引支給額")), 0);
    EXPECT_EQ(table.KintaiValue(kintai, QStringLiteral("基本給")), 0.0);
}

} // namespace

} // namespace payroll
