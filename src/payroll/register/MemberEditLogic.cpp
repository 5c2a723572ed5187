/*
 * Converts between an employee record and the editor's plain form values, and holds the small
 * rules the editor window applies while fields change. MemberFormOf reads a record into texts and
 * zero-based choice indexes. WriteMemberForm writes them back and keeps the stored value wherever
 * an index is -1. Both walk kMemberAmountFields in the same order, so Amounts[i] always pairs with
 * the same record field. CheckMemberForm covers only the name and the individual number; counts
 * and amounts that are not numbers surface as a ConvertError thrown from WriteMemberForm.
 */
#include "payroll/register/MemberEditLogic.h"

#include "formats/MemberTexts.h"
#include "payroll/register/MemberRegister.h"
#include "platform/Convert.h"
#include "platform/NumberFormat.h"
#include "platform/NumericText.h"
#include "platform/TextTrim.h"

#include <algorithm>
#include <stdexcept>

namespace payroll {

// The position of each entry is the index into TMemberForm::Amounts and the order the amounts are
// read and written. The first nine entries take Tag 90 and up to 7 typed characters; the other
// fifteen take Tag 70 and 6.
const std::array<TMemberAmountField, kMemberAmountCount> kMemberAmountFields{{
    {&TMemberRecord::Chingin1, 90, 7, "edChingin1"}, {&TMemberRecord::Chingin2, 90, 7, "edChingin2"},
    {&TMemberRecord::Chingin3, 90, 7, "edChingin3"}, {&TMemberRecord::Chingin4, 90, 7, "edChingin4"},
    {&TMemberRecord::Chingin5, 90, 7, "edChingin5"}, {&TMemberRecord::Yakuin, 90, 7, "edYakuin"},
    {&TMemberRecord::Family, 90, 7, "edFamily"},     {&TMemberRecord::Koutuhi0, 90, 7, "edKoutuhi0"},
    {&TMemberRecord::Koutuhi1, 90, 7, "edKoutuhi1"}, {&TMemberRecord::Teate1, 70, 6, "edTeate1"},
    {&TMemberRecord::Teate2, 70, 6, "edTeate2"},     {&TMemberRecord::Teate3, 70, 6, "edTeate3"},
    {&TMemberRecord::Juumin6, 70, 6, "edJuumin6"},   {&TMemberRecord::Juumin, 70, 6, "edJuumin"},
    {&TMemberRecord::Koujo1, 70, 6, "edKoujo1"},     {&TMemberRecord::Koujo2, 70, 6, "edKoujo2"},
    {&TMemberRecord::Koujo3, 70, 6, "edKoujo3"},     {&TMemberRecord::Yukyu, 70, 6, "edYukyu"},
    {&TMemberRecord::Kekkin, 70, 6, "edKekkin"},     {&TMemberRecord::Chisou, 70, 6, "edChisou"},
    {&TMemberRecord::KenhoRyo, 70, 6, "edKenhoRyo"}, {&TMemberRecord::KaigoRyo, 70, 6, "edKaigoRyo"},
    {&TMemberRecord::KoseiRyo, 70, 6, "edKoseiRyo"}, {&TMemberRecord::Kakekin, 70, 6, "edKakekin"},
}};

namespace {

// Only the array's size N is used. With N of 5, index 4 stays 4, and 5 or -1 give -1.
template <std::size_t N>
int IndexOrNone(const std::array<QString, N>&, int index) {
    return index >= 0 && index < static_cast<int>(N) ? index : -1;
}

// A list's value, or the stored one when the stored value is none of its items.
int32_t ItemValue(int index, int offset, int32_t stored) {
    // Example: KeitaiIndex 2 with offset 1 stores 3, and index -1 returns the stored value
    // unchanged.
    return index < 0 ? stored : index + offset;
}

// Only ASCII digits count, so full-width digits or blanks around the twelve digits fail.
bool IsTwelveDigits(const QString& text) {
    return text.size() == 12 &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

// This is a linear search over the 24 entries. A field pointer that is not in the table throws
// std::out_of_range rather than returning a default index.
std::size_t MemberAmountIndex(int32_t TMemberRecord::*field) {
    for (std::size_t i = 0; i < kMemberAmountFields.size(); ++i) {
        if (kMemberAmountFields[i].Field == field) {
            return i;
        }
    }
    throw std::out_of_range("not an amount of the employee editor");
}

TMemberForm MemberFormOf(const TMemberRecord& m) {
    TMemberForm form;
    form.Simei = TrimBlanks(m.Simei.ToUnicode());
    form.Busyo = TrimBlanks(m.Busyo.ToUnicode());
    // A stored Kubun outside the list, such as -1 for a typed category, gives index -1 while
    // KubunText still shows the category.
    form.KubunIndex = IndexOrNone(kMemberKubunItems, m.Kubun);
    form.KubunText = MemberKubunText(m).ToUnicode();
    form.SyugyoIndex = IndexOrNone(kMemberStatusItems, m.Syugyo);
    form.KeitaiIndex = ItemIndexFromOne(kPayFormItems, m.Keitai);
    form.SikUnitIndex = ItemIndexFromOne(kCommutingUnitItems, m.SikUnit);
    form.MyNo = MyNumberText(m.MyNo);
    form.Otsu = m.Zeigaku == 1;
    form.Genkin = m.Genkin != 0;
    // "%2d" pads to two characters, so 3 becomes " 3".
    form.Fuyou = Format(u"%2d", {m.Fuyou});
    form.Sinzoku = Format(u"%2d", {m.Sinzoku});
    for (std::size_t i = 0; i < kMemberAmountCount; ++i) {
        const TMemberAmountField& amount = kMemberAmountFields[i];
        form.Amounts[i] = FormatAmount(WidthOfTag(amount.Tag), m.*amount.Field);
    }
    form.Koyou = m.Koyou != 0;
    form.Kenkou = m.Kenkou != 0;
    form.Kaigo = m.Kaigo != 0;
    form.NenHoken = m.NenHoken != 0;
    form.NenKikin = m.NenKikin != 0;
    return form;
}

void WriteMemberForm(const TMemberForm& form, TMemberRecord& m) {
    m.Simei.Assign(TrimBlanks(form.Simei));
    m.Busyo.Assign(TrimBlanks(form.Busyo));
    // The category index is taken from the text, not from form.KubunIndex. Typed text equal to an
    // item becomes that item's index; any other text gives -1 and is kept as typed below.
    const auto listed = std::find(kMemberKubunItems.begin(), kMemberKubunItems.end(), form.KubunText);
    m.Kubun =
        listed == kMemberKubunItems.end() ? -1 : static_cast<int32_t>(listed - kMemberKubunItems.begin());
    m.KubunText.Assign(form.KubunText);
    // Syugyo items count from 0, while Keitai and SikUnit count from 1, which matches
    // ItemIndexFromOne in MemberFormOf.
    m.Syugyo = static_cast<uint8_t>(ItemValue(form.SyugyoIndex, 0, m.Syugyo));
    m.Keitai = ItemValue(form.KeitaiIndex, 1, m.Keitai);
    m.SikUnit = ItemValue(form.SikUnitIndex, 1, m.SikUnit);
    // An empty number field stores 0.
    m.MyNo = form.MyNo.isEmpty() ? 0 : StrToMyNumber(form.MyNo);
    // Only the 乙欄 box gives 1, so any other stored Zeigaku value is written back as 0.
    m.Zeigaku = form.Otsu ? 1 : 0;
    m.Genkin = form.Genkin ? 1 : 0;
    // Fields are written one after another. If a ConvertError is thrown here or in the amount
    // loop, the fields before it are already changed in m.
    m.Fuyou = ParseInteger(form.Fuyou);
    m.Sinzoku = ParseInteger(form.Sinzoku);
    for (std::size_t i = 0; i < kMemberAmountCount; ++i) {
        m.*kMemberAmountFields[i].Field = StrToAmount(form.Amounts[i]);
    }
    m.Koyou = form.Koyou ? 1 : 0;
    m.Kenkou = form.Kenkou ? 1 : 0;
    m.Kaigo = form.Kaigo ? 1 : 0;
    m.NenHoken = form.NenHoken ? 1 : 0;
    m.NenKikin = form.NenKikin ? 1 : 0;
}

std::optional<TMemberFormError> CheckMemberForm(const TMemberForm& form) {
    // The name is checked first, so a blank name is reported even when the number is also wrong.
    if (TrimBlanks(form.Simei).isEmpty()) {
        return TMemberFormError{QStringLiteral("氏名を入力して下さい。"), TMemberFormField::Simei};
    }
    if (!form.MyNo.isEmpty() && !IsTwelveDigits(form.MyNo)) {
        return TMemberFormError{QStringLiteral("マイナンバーの入力に誤りがあります。"),
                                TMemberFormField::MyNo};
    }
    return std::nullopt;
}

// payFormIndex is the zero-based pay-form item. Item 1 and item 2 get their own labels, and every
// other value, including -1, gets 基本給.
QString WageLabel(int payFormIndex) {
    switch (payFormIndex) {
    case 1:
        return QStringLiteral("日給");
    case 2:
        return QStringLiteral("時給");
    default:
        return QStringLiteral("基本給");
    }
}

bool PaidLeavePayApplies(int payFormIndex) {
    // These are the same two items that WageLabel names separately.
    return payFormIndex == 1 || payFormIndex == 2;
}

TInsuranceFields InsuranceFieldsOf(bool kenkou, bool kaigo, bool nenHoken, bool nenKikin) {
    // Example: kenkou false with kaigo true gives false for KaigoEnabled, KaigoChecked and
    // KaigoRyo alike.
    const bool kaigoChecked = kenkou && kaigo;
    return {kenkou, kenkou, kaigoChecked, kaigoChecked, nenHoken, nenKikin};
}

// Example: fuyou "3" with sinzoku "1" returns "3". With sinzoku "3" or "4" the result is nullopt.
// The returned text is the Fuyou text exactly as typed.
std::optional<QString> SinzokuAfterFuyou(const QString& fuyou, const QString& sinzoku) {
    try {
        if (ParseInteger(sinzoku) < ParseInteger(fuyou)) {
            return fuyou;
        }
    } catch (const ConvertError&) {
        // Half-typed text: the fields are checked when they are left.
    }
    return std::nullopt;
}

} // namespace payroll
