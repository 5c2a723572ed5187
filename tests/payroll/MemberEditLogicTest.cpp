/*
 * Tests the widget-free logic behind the employee editor. `MemberFormOf` turns a `TMemberRecord`
 * into a `TMemberForm` of display strings and list indexes, and `WriteMemberForm` writes a form
 * back into a record. `CheckMemberForm` returns the first problem with its message and field. The
 * remaining helpers decide labels, enabled fields and the follow-on dependant count. A round trip
 * must reproduce the record byte for byte, which is why records start zero-filled.
 */
#include "payroll/register/MemberEditLogic.h"

#include "payroll/register/MemberRegister.h"
#include "platform/Convert.h"
#include "support/QStringPrinter.h"

#include <climits>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace payroll {

namespace {

// An employee with something in every field the form shows.
TMemberRecord Filled() {
    // Value-initialization zero-fills the record including its padding, so the byte comparison
    // sees only the fields set here.
    TMemberRecord m{};
    m.Simei.Assign(QStringLiteral("山田太郎"));
    m.Busyo.Assign(QStringLiteral("総務部"));
    m.Kubun = 2;
    m.KubunText.Assign(QStringLiteral("一般社員"));
    m.Syugyo = 1;
    m.Keitai = 3;
    m.SikUnit = 2;
    m.MyNo = 12345678;
    m.Zeigaku = 1;
    m.Genkin = 1;
    m.Fuyou = 2;
    m.Sinzoku = 3;
    int32_t value = 1000;
    // Each amount field gets its own value (1000, 2111, 3222, …), so a field written to the wrong
    // member changes the bytes.
    for (const TMemberAmountField& field : kMemberAmountFields) {
        m.*field.Field = value;
        value += 1111;
    }
    m.Chingin1 = 1234567;
    m.Koyou = 1;
    m.Kenkou = 1;
    m.Kaigo = 1;
    m.NenHoken = 1;
    m.NenKikin = 1;
    return m;
}

bool SameRecord(const TMemberRecord& a, const TMemberRecord& b) {
    // Compares every byte, including reserved areas and bytes behind the stored strings, not just
    // the fields the form shows.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(MemberEditLogic, TheFormShowsTheRecordAndWritesItBackUnchanged) {
    const TMemberRecord m = Filled();
    const TMemberForm form = MemberFormOf(m);
    EXPECT_EQ(form.Simei, QStringLiteral("山田太郎"));
    // The category index equals the stored value, but pay form and unit are stored as index plus
    // one. Keitai 3 shows index 2 and SikUnit 2 shows index 1.
    EXPECT_EQ(form.KubunIndex, 2);
    EXPECT_EQ(form.KubunText, QStringLiteral("一般社員"));
    EXPECT_EQ(form.KeitaiIndex, 2);
    EXPECT_EQ(form.SikUnitIndex, 1);
    // The individual number is shown zero-padded to twelve digits.
    EXPECT_EQ(form.MyNo, QStringLiteral("000012345678"));
    EXPECT_TRUE(form.Otsu);
    // The dependants count is right-aligned to two characters.
    EXPECT_EQ(form.Fuyou, QStringLiteral(" 2"));
    EXPECT_EQ(form.Amounts[MemberAmountIndex(&TMemberRecord::Chingin1)], QStringLiteral("1,234,567"));
    EXPECT_EQ(form.Amounts[MemberAmountIndex(&TMemberRecord::Kakekin)], QStringLiteral(" 26,553"));

    TMemberRecord written{};
    // Writing into a zeroed record must restore the original exactly, so the form carries every
    // field the record needs.
    WriteMemberForm(form, written);
    EXPECT_TRUE(SameRecord(written, m));
}

// A record from another program or a damaged file may hold any pay form or unit: no item is shown and
// the stored value is written back, without arithmetic that would overflow on INT_MIN.
TEST(MemberEditLogic, APayFormOrUnitOutOfRangeShowsNoItemAndIsKept) {
    // None of these values is a list item once one is subtracted. The index is -1, and -1 written
    // back means keep the stored value.
    for (int32_t value : {INT32_MIN, -1, 0, 12, INT32_MAX}) {
        SCOPED_TRACE(value);
        TMemberRecord m = Filled();
        m.Keitai = value;
        m.SikUnit = value;
        const TMemberForm form = MemberFormOf(m);
        EXPECT_EQ(form.KeitaiIndex, -1);
        EXPECT_EQ(form.SikUnitIndex, -1);
        // The copy matters because an index of -1 keeps whatever the target record already holds.
        TMemberRecord written = m; // the editor writes the form into the record it shows
        WriteMemberForm(form, written);
        EXPECT_EQ(written.Keitai, value);
        EXPECT_EQ(written.SikUnit, value);
    }
}

TEST(MemberEditLogic, WritingTheForm) {
    struct Case {
        const char* what;
        std::function<void(TMemberForm&)> edit;
        std::function<bool(const TMemberRecord&)> holds;
    };
    const Case cases[] = {
        {"names lose surrounding blanks", [](TMemberForm& f) { f.Simei = QStringLiteral(" 山田 \t"); },
         [](const TMemberRecord& m) { return m.Simei.ToUnicode() == QStringLiteral("山田"); }},
        {"a typed category that is an item counts as the item",
         [](TMemberForm& f) {
             // With no index chosen, typed text equal to a list item is stored as that item's
             // index.
             f.KubunIndex = -1;
             f.KubunText = QStringLiteral("パート");
         },
         [](const TMemberRecord& m) { return m.Kubun == 4; }},
        {"any other typed category is kept as text",
         [](TMemberForm& f) { f.KubunText = QStringLiteral("派遣"); },
         [](const TMemberRecord& m) {
             // A category that is not an item is stored as -1 plus its text.
             return m.Kubun == -1 && m.KubunText.ToUnicode() == QStringLiteral("派遣");
         }},
        {"an empty category is the blank item", [](TMemberForm& f) { f.KubunText.clear(); },
         [](const TMemberRecord& m) { return m.Kubun == 0; }},
        {"lists without a choice keep the stored values",
         [](TMemberForm& f) { f.SyugyoIndex = f.KeitaiIndex = f.SikUnitIndex = -1; },
         [](const TMemberRecord& m) { return m.Syugyo == 1 && m.Keitai == 3 && m.SikUnit == 2; }},
        {"chosen items are stored with their offsets",
         [](TMemberForm& f) {
             // The employment status index is stored as is, while pay form and unit get one added:
             // 0 becomes 1 and 10 becomes 11.
             f.SyugyoIndex = 2;
             f.KeitaiIndex = 0;
             f.SikUnitIndex = 10;
         },
         [](const TMemberRecord& m) { return m.Syugyo == 2 && m.Keitai == 1 && m.SikUnit == 11; }},
        {"an empty individual number is none", [](TMemberForm& f) { f.MyNo.clear(); },
         [](const TMemberRecord& m) { return m.MyNo == 0; }},
        {"amounts are read without their separators",
         [](TMemberForm& f) {
             f.Amounts[MemberAmountIndex(&TMemberRecord::Juumin)] = QStringLiteral(" 12,300");
         },
         [](const TMemberRecord& m) { return m.Juumin == 12300; }},
        {"a blank count is zero", [](TMemberForm& f) { f.Sinzoku = QStringLiteral("  "); },
         [](const TMemberRecord& m) { return m.Sinzoku == 0; }},
    };
    // Each case edits a form made from the filled record and writes it into a fresh filled record,
    // so only the edited field can differ.
    for (const Case& c : cases) {
        TMemberForm form = MemberFormOf(Filled());
        c.edit(form);
        TMemberRecord m = Filled();
        WriteMemberForm(form, m);
        EXPECT_TRUE(c.holds(m)) << c.what;
    }

    TMemberForm bad = MemberFormOf(Filled());
    bad.Amounts[MemberAmountIndex(&TMemberRecord::Yakuin)] = QStringLiteral("12a");
    TMemberRecord m{};
    // An amount that is not a number throws `ConvertError` instead of storing a value.
    EXPECT_THROW(WriteMemberForm(bad, m), ConvertError);
}

TEST(MemberEditLogic, OkNeedsANameAndTwelveDigitsOrNoNumber) {
    const QString noName = QStringLiteral("氏名を入力して下さい。");
    const QString badNumber = QStringLiteral("マイナンバーの入力に誤りがあります。");
    struct Case {
        QString name;
        QString myNo;
        // A default field value stands for no error expected.
        QString message; // empty: accepted
        TMemberFormField field;
    };
    const Case cases[] = {
        {QStringLiteral("山田"), QString(), QString(), {}},
        {QStringLiteral("山田"), QStringLiteral("000012345678"), QString(), {}},
        {QString(), QStringLiteral("000012345678"), noName, TMemberFormField::Simei},
        {QStringLiteral(" 　"), QString(), QString(), {}}, // an ideographic space is text
        {QStringLiteral("  "), QString(), noName, TMemberFormField::Simei},
        {QStringLiteral("山田"), QStringLiteral("12345678901"), badNumber, TMemberFormField::MyNo},
        {QStringLiteral("山田"), QStringLiteral("1234567890123"), badNumber, TMemberFormField::MyNo},
        {QStringLiteral("山田"), QStringLiteral("-23,456,7890"), badNumber, TMemberFormField::MyNo},
        {QStringLiteral("山田"), QStringLiteral("１２３４５６７８９０１２"), badNumber,
         TMemberFormField::MyNo},
    };
    for (const Case& c : cases) {
        TMemberForm form;
        form.Simei = c.name;
        form.MyNo = c.myNo;
        const std::optional<TMemberFormError> error = CheckMemberForm(form);
        SCOPED_TRACE((c.name + u'|' + c.myNo).toStdString());
        if (c.message.isEmpty()) {
            EXPECT_FALSE(error.has_value());
            continue;
        }
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->Message, c.message);
        EXPECT_EQ(error->Field, c.field);
    }
}

TEST(MemberEditLogic, FieldsFollowTheChoices) {
    struct PayForm {
        int index;
        const char16_t* label;
        bool paidLeave;
    };
    // An index of -1, with no pay form chosen, gets the monthly label and no paid-leave pay.
    for (const PayForm p : {PayForm{0, u"基本給", false}, PayForm{1, u"日給", true},
                            PayForm{2, u"時給", true}, PayForm{-1, u"基本給", false}}) {
        EXPECT_EQ(WageLabel(p.index), QString::fromUtf16(p.label)) << p.index;
        EXPECT_EQ(PaidLeavePayApplies(p.index), p.paidLeave) << p.index;
    }

    // Nursing care only with health insurance; the pension fields each by their own check.
    const TInsuranceFields none = InsuranceFieldsOf(false, true, false, false);
    EXPECT_FALSE(none.KenhoRyo || none.KaigoEnabled || none.KaigoChecked || none.KaigoRyo || none.KoseiRyo ||
                 none.Kakekin);
    const TInsuranceFields healthOnly = InsuranceFieldsOf(true, false, false, true);
    EXPECT_TRUE(healthOnly.KenhoRyo && healthOnly.KaigoEnabled && healthOnly.Kakekin);
    EXPECT_FALSE(healthOnly.KaigoChecked || healthOnly.KaigoRyo || healthOnly.KoseiRyo);
    const TInsuranceFields all = InsuranceFieldsOf(true, true, true, true);
    EXPECT_TRUE(all.KenhoRyo && all.KaigoEnabled && all.KaigoChecked && all.KaigoRyo && all.KoseiRyo &&
                all.Kakekin);

    struct Dependants {
        const char16_t* fuyou;
        const char16_t* sinzoku;
        std::optional<QString> after;
    };
    // The dependants count follows only when the new value is larger: 3 over 1 yields "3". Equal,
    // smaller or unparsable input yields nothing to change.
    const Dependants dependants[] = {
        {u"3", u" 1", QStringLiteral("3")},
        {u"2", u" 2", std::nullopt},
        {u"1", u" 4", std::nullopt},
        {u"-", u" 0", std::nullopt}, // half typed
    };
    for (const Dependants& d : dependants) {
        EXPECT_EQ(SinzokuAfterFuyou(QString::fromUtf16(d.fuyou), QString::fromUtf16(d.sinzoku)), d.after)
            << QString::fromUtf16(d.fuyou).toStdString();
    }
}

} // namespace

} // namespace payroll
