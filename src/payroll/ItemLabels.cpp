/*
 * Builds three label-to-index lists, for attendance, payments and deductions, from fixed labels
 * followed by the user's item names. Lookups search a list linearly and take the first match. A
 * user name equal to a fixed label therefore resolves to the fixed item's index, and an empty user
 * name is never added. The manual-slot and value accessors go through the same lookups and turn a
 * miss (-1) into 0.
 */
#include "payroll/ItemLabels.h"

namespace {

// Skipping empty names keeps an unnamed item from having any label.
void AddUserName(std::vector<std::pair<QString, int>>& entries, const QString& name, int index) {
    if (!name.isEmpty()) {
        entries.emplace_back(name, index);
    }
}

} // namespace

TItemLabelTable::TItemLabelTable(const TUserItemNames& names) : names_(names) {
    // Array order is the index: these fifteen labels take 0..14, the positions KintaiValue reads
    // in TKintaiRecord::Value.
    const char16_t* const kintaiLabels[] = {
        u"所定労働日数", u"出勤日数",     u"有休日数",     u"欠勤日数",     u"休日出勤日数",
        u"特別休暇日数", u"所定労働時間", u"実働時間",     u"普通残業時間", u"深夜残業時間",
        u"休日普通残業", u"休日深夜残業", u"遅刻早退回数", u"遅刻早退時間", u"有休残日数",
    };
    int index = 0;
    for (const char16_t* label : kintaiLabels) {
        kintai_.emplace_back(QString::fromUtf16(label), index++);
    }
    // KintaiFre has no default name, so the free attendance item is findable only after the user
    // names it.
    AddUserName(kintai_, names.KintaiFre, KintaiIndex::FreeItem);

    // Several labels may share one index: 基本給, 日給計 and 時給計 all give BasicPay, so whichever of them
    // a screen or report uses finds the same amount.
    const std::pair<const char16_t*, int> sikyuLabels[] = {
        {u"基本給", SikyuIndex::BasicPay},
        {u"日給計", SikyuIndex::BasicPay},
        {u"時給計", SikyuIndex::BasicPay},
        {u"賞与", SikyuIndex::Bonus},
        {u"役職手当", SikyuIndex::PositionAllowance},
        {u"役員報酬", SikyuIndex::ExecutivePay},
        {u"家族手当", SikyuIndex::FamilyAllowance},
        {u"普通残業手当", SikyuIndex::OvertimePay},
        {u"深夜残業手当", SikyuIndex::LateNightPay},
        {u"休日普通残業", SikyuIndex::HolidayOvertimePay},
        {u"休日深夜残業", SikyuIndex::HolidayLateNightPay},
        {u"非課税通勤費", SikyuIndex::CommutingNonTaxable},
        {u"課税通勤費", SikyuIndex::CommutingTaxable},
        {u"欠勤控除", SikyuIndex::AbsenceReduction},
        {u"遅刻早退控除", SikyuIndex::LateEarlyReduction},
        {u"課税支給合計", SikyuIndex::TaxableTotal},
        {u"支給合計", SikyuIndex::PaymentTotal},
    };
    for (const auto& [label, i] : sikyuLabels) {
        sikyu_.emplace_back(QString::fromUtf16(label), i);
    }
    // The three fixed, three variable and three "other" allowances take consecutive indexes from
    // their first index.
    AddUserName(sikyu_, names.FixTeate1, SikyuIndex::FixedAllowance1);
    AddUserName(sikyu_, names.FixTeate2, SikyuIndex::FixedAllowance1 + 1);
    AddUserName(sikyu_, names.FixTeate3, SikyuIndex::FixedAllowance1 + 2);
    AddUserName(sikyu_, names.VarTeate1, SikyuIndex::VariableAllowance1);
    AddUserName(sikyu_, names.VarTeate2, SikyuIndex::VariableAllowance1 + 1);
    AddUserName(sikyu_, names.VarTeate3, SikyuIndex::VariableAllowance1 + 2);
    // The "other" names appear in both the payment and the deduction list, each with that list's
    // own Other1 base, matching the two copies SetOtherAmount writes.
    AddUserName(sikyu_, names.Sonota1, SikyuIndex::Other1);
    AddUserName(sikyu_, names.Sonota2, SikyuIndex::Other1 + 1);
    AddUserName(sikyu_, names.Sonota3, SikyuIndex::Other1 + 2);

    const std::pair<const char16_t*, int> koujoLabels[] = {
        {u"健康保険料", KoujoIndex::HealthInsurance},
        {u"厚生年金保険", KoujoIndex::Pension},
        {u"厚生年金基金", KoujoIndex::PensionFund},
        {u"雇用保険料", KoujoIndex::EmploymentInsurance},
        {u"介護保険料", KoujoIndex::CareInsurance},
        {u"社会保険料計", KoujoIndex::SocialInsuranceTotal},
        {u"社保控除後計", KoujoIndex::AfterSocialInsurance},
        {u"所得税", KoujoIndex::IncomeTax},
        {u"住民税", KoujoIndex::ResidentTax},
        {u"控除合計", KoujoIndex::DeductionTotal},
        {u"社保算定", KoujoIndex::SocialInsuranceBase},
    };
    for (const auto& [label, i] : koujoLabels) {
        koujo_.emplace_back(QString::fromUtf16(label), i);
    }
    AddUserName(koujo_, names.FixKoujo1, KoujoIndex::FixedDeduction1);
    AddUserName(koujo_, names.FixKoujo2, KoujoIndex::FixedDeduction1 + 1);
    AddUserName(koujo_, names.FixKoujo3, KoujoIndex::FixedDeduction1 + 2);
    AddUserName(koujo_, names.VarKoujo1, KoujoIndex::VariableDeduction1);
    AddUserName(koujo_, names.VarKoujo2, KoujoIndex::VariableDeduction1 + 1);
    AddUserName(koujo_, names.VarKoujo3, KoujoIndex::VariableDeduction1 + 2);
    AddUserName(koujo_, names.Sonota1, KoujoIndex::Other1);
    AddUserName(koujo_, names.Sonota2, KoujoIndex::Other1 + 1);
    AddUserName(koujo_, names.Sonota3, KoujoIndex::Other1 + 2);
}

// An empty label returns -1 at once, so an empty search text never matches anything. With
// duplicate labels the earlier entry wins.
int TItemLabelTable::Find(const Entries& entries, const QString& label) {
    if (label.isEmpty()) {
        return -1;
    }
    for (const auto& [name, index] : entries) {
        if (name == label) {
            return index;
        }
    }
    return -1;
}

int TItemLabelTable::KintaiIndexOf(const QString& label) const {
    return Find(kintai_, label);
}
int TItemLabelTable::SikyuIndexOf(const QString& label) const {
    return Find(sikyu_, label);
}
int TItemLabelTable::KoujoIndexOf(const QString& label) const {
    return Find(koujo_, label);
}

// Gives the position among the "other" items by subtracting Other1: index Other1 + 2 gives 2. A
// payment label below Other1 gives -1.
int TItemLabelTable::SonotaIndexOf(const QString& label) const {
    const int index = Find(sikyu_, label);
    return index >= SikyuIndex::Other1 ? index - SikyuIndex::Other1 : -1;
}

// The slot is index + 1 so that 0 can mean "no flag": index 0 gives slot 1. Only BasicPay through
// CommutingTaxable and the two reductions have slots.
int TItemLabelTable::SikyuManualSlot(const QString& label) const {
    const int index = SikyuIndexOf(label);
    const bool flagged = (index >= SikyuIndex::BasicPay && index <= SikyuIndex::CommutingTaxable) ||
                         index == SikyuIndex::AbsenceReduction || index == SikyuIndex::LateEarlyReduction;
    return flagged ? index + 1 : 0;
}

int TItemLabelTable::KoujoManualSlot(const QString& label) const {
    const int index = KoujoIndexOf(label);
    // The range runs from HealthInsurance to the third fixed deduction, so the totals that lie
    // between them get slots too.
    const bool flagged = index >= KoujoIndex::HealthInsurance && index <= KoujoIndex::FixedDeduction1 + 2;
    return flagged ? index + 1 : 0;
}

// The index is used directly as a position in record.Value; only a miss is kept from reading it.
double TItemLabelTable::KintaiValue(const TKintaiRecord& record, const QString& label) const {
    const int index = KintaiIndexOf(label);
    return index < 0 ? 0.0 : record.Value[index];
}

int32_t TItemLabelTable::SikyuAmount(const TSikyuRecord& record, const QString& label) const {
    const int index = SikyuIndexOf(label);
    return index < 0 ? 0 : record.Amount[index];
}

int32_t TItemLabelTable::KoujoAmount(const TKoujoRecord& record, const QString& label) const {
    const int index = KoujoIndexOf(label);
    return index < 0 ? 0 : record.Amount[index];
}
