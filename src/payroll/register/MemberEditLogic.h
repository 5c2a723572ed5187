#pragma once

#include "formats/MemberRecord.h"

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace payroll {

// The employee editor's form as plain values: the texts and choices of its fields. The window only
// moves these values to and from its widgets; reading them into a record and checking them is here.

// An amount field of the editor: the record field it edits, its format Tag, its limit for typing and
// its object name.
struct TMemberAmountField {
    int32_t TMemberRecord::*Field;
    int Tag;
    int MaxLength;
    const char* Name;
};

inline constexpr std::size_t kMemberAmountCount = 24;
extern const std::array<TMemberAmountField, kMemberAmountCount> kMemberAmountFields;

// The index of a record field in kMemberAmountFields.
std::size_t MemberAmountIndex(int32_t TMemberRecord::*field);

struct TMemberForm {
    QString Simei;
    QString Busyo;
    int KubunIndex = -1; // the listed category shown, -1 none
    QString KubunText;   // the category as shown or typed
    // The chosen items; -1 when the stored value is none of them (it is then kept).
    int SyugyoIndex = -1;
    int KeitaiIndex = -1;
    int SikUnitIndex = -1;
    QString MyNo;
    bool Otsu = false; // tax column 乙欄
    bool Genkin = false;
    QString Fuyou;
    QString Sinzoku;
    std::array<QString, kMemberAmountCount> Amounts; // in the order of kMemberAmountFields
    bool Koyou = false;
    bool Kenkou = false;
    bool Kaigo = false;
    bool NenHoken = false;
    bool NenKikin = false;
};

// The form of a record as the editor shows it: names without surrounding blanks, the category's item
// text for a listed category, counts and amounts formatted by their Tags, the number with its zeros.
TMemberForm MemberFormOf(const TMemberRecord& m);

// Writes the form into a record: every field but the stamp and the grade. A typed category that is one
// of the items counts as that item. A field that holds no number throws ConvertError.
void WriteMemberForm(const TMemberForm& form, TMemberRecord& m);

// What OK refuses, with the field that gets the focus.
enum class TMemberFormField { Simei, MyNo };
struct TMemberFormError {
    QString Message;
    TMemberFormField Field;
};
// A name is required; the individual number is twelve digits or nothing (a pasted text passes no key
// filter).
std::optional<TMemberFormError> CheckMemberForm(const TMemberForm& form);

// The label of the first wage field by the pay-form item: 基本給, 日給 or 時給.
QString WageLabel(int payFormIndex);
// Paid leave pay applies to daily and hourly pay only.
bool PaidLeavePayApplies(int payFormIndex);

// Which insurance fields are open: the nursing-care premium only with health insurance, whose loss also
// clears its check.
struct TInsuranceFields {
    bool KenhoRyo;
    bool KaigoEnabled;
    bool KaigoChecked;
    bool KaigoRyo;
    bool KoseiRyo;
    bool Kakekin;
};
TInsuranceFields InsuranceFieldsOf(bool kenkou, bool kaigo, bool nenHoken, bool nenKikin);

// The dependants counted for the tax table are never fewer than the dependants: the text the Sinzoku
// field takes after the Fuyou field changed, or nothing to leave it. Half-typed text changes nothing.
std::optional<QString> SinzokuAfterFuyou(const QString& fuyou, const QString& sinzoku);

} // namespace payroll
