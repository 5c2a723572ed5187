/*
 * Builds three label-to-index lists for one set of user item names (attendance, payments,
 * deductions) and answers lookups by a linear search over them. The constructor adds the built-in
 * labels first and the user's names after them. Because Find returns the first match, a user name
 * equal to a built-in label resolves to the built-in item. The index lookups feed the manual-slot
 * and value helpers, which turn an unknown label (-1) into slot 0 or a value of 0.
 */
#include "payroll/calc/ItemLabels.h"

namespace payroll {

namespace {

// An empty user name gets no entry, so that item cannot be found by label and a lookup of it falls
// through to -1.
void AddUserName(std::vector<std::pair<QString, int>>& entries, const QString& name, int index) {
    if (!name.isEmpty()) {
        entries.emplace_back(name, index);
    }
}

} // namespace

TItemLabelTable::TItemLabelTable(const TUserItemNames& names) : names_(names) {
    namespace L = ItemLabel;
    for (const QString& label : {L::ScheduledDays, L::WorkDays, L::PaidLeaveDays, L::AbsenceDays,
                                 L::HolidayWorkDays, L::SpecialLeaveDays, L::ScheduledHours, L::WorkHours,
                                 L::OvertimeHours, L::LateNightHours, L::HolidayOvertime, L::HolidayLateNight,
                                 L::LateEarlyCount, L::LateEarlyHours, L::PaidLeaveBalance}) {
        // The attendance index is the label's position in this list, so 所定労働日数 is 0 and 有休残日数 is
        // 14; KintaiValue reads the record's Value array with that same index.
        kintai_.emplace_back(label, static_cast<int>(kintai_.size()));
    }
    // The free attendance item takes its own fixed index rather than the next position, and is
    // added only when the user named it.
    AddUserName(kintai_, names.KintaiFre, KintaiIndex::FreeItem);

    // 日給計 and 時給計 share 基本給's index, so all three read the same payment amount.
    sikyu_ = {
        {L::BasicPay, SikyuIndex::BasicPay},
        {L::DailyPayTotal, SikyuIndex::BasicPay},
        {L::HourlyPayTotal, SikyuIndex::BasicPay},
        {L::Bonus, SikyuIndex::Bonus},
        {L::PositionAllowance, SikyuIndex::PositionAllowance},
        {L::ExecutivePay, SikyuIndex::ExecutivePay},
        {L::FamilyAllowance, SikyuIndex::FamilyAllowance},
        {L::OvertimePay, SikyuIndex::OvertimePay},
        {L::LateNightPay, SikyuIndex::LateNightPay},
        {L::HolidayOvertime, SikyuIndex::HolidayOvertimePay},
        {L::HolidayLateNight, SikyuIndex::HolidayLateNightPay},
        {L::CommutingNonTaxable, SikyuIndex::CommutingNonTaxable},
        {L::CommutingTaxable, SikyuIndex::CommutingTaxable},
        {L::AbsenceReduction, SikyuIndex::AbsenceReduction},
        {L::LateEarlyReduction, SikyuIndex::LateEarlyReduction},
        {L::TaxableTotal, SikyuIndex::TaxableTotal},
        {L::PaymentTotal, SikyuIndex::PaymentTotal},
    };
    // Each group of three user items takes consecutive indexes from its first, e.g. FixTeate2 at
    // FixedAllowance1 + 1.
    AddUserName(sikyu_, names.FixTeate1, SikyuIndex::FixedAllowance1);
    AddUserName(sikyu_, names.FixTeate2, SikyuIndex::FixedAllowance1 + 1);
    AddUserName(sikyu_, names.FixTeate3, SikyuIndex::FixedAllowance1 + 2);
    AddUserName(sikyu_, names.VarTeate1, SikyuIndex::VariableAllowance1);
    AddUserName(sikyu_, names.VarTeate2, SikyuIndex::VariableAllowance1 + 1);
    AddUserName(sikyu_, names.VarTeate3, SikyuIndex::VariableAllowance1 + 2);
    AddUserName(sikyu_, names.Sonota1, SikyuIndex::Other1);
    AddUserName(sikyu_, names.Sonota2, SikyuIndex::Other1 + 1);
    AddUserName(sikyu_, names.Sonota3, SikyuIndex::Other1 + 2);

    koujo_ = {
        {L::HealthInsurance, KoujoIndex::HealthInsurance},
        {L::Pension, KoujoIndex::Pension},
        {L::PensionFund, KoujoIndex::PensionFund},
        {L::EmploymentInsurance, KoujoIndex::EmploymentInsurance},
        {L::CareInsurance, KoujoIndex::CareInsurance},
        {L::SocialInsuranceTotal, KoujoIndex::SocialInsuranceTotal},
        {L::AfterSocialInsurance, KoujoIndex::AfterSocialInsurance},
        {L::IncomeTax, KoujoIndex::IncomeTax},
        {L::ResidentTax, KoujoIndex::ResidentTax},
        {L::DeductionTotal, KoujoIndex::DeductionTotal},
        {L::SocialInsuranceBase, KoujoIndex::SocialInsuranceBase},
    };
    AddUserName(koujo_, names.FixKoujo1, KoujoIndex::FixedDeduction1);
    AddUserName(koujo_, names.FixKoujo2, KoujoIndex::FixedDeduction1 + 1);
    AddUserName(koujo_, names.FixKoujo3, KoujoIndex::FixedDeduction1 + 2);
    AddUserName(koujo_, names.VarKoujo1, KoujoIndex::VariableDeduction1);
    AddUserName(koujo_, names.VarKoujo2, KoujoIndex::VariableDeduction1 + 1);
    AddUserName(koujo_, names.VarKoujo3, KoujoIndex::VariableDeduction1 + 2);
    // The three "other" names are the same ones added to the payments, so each is found in both
    // lists, matching the two copies SetOtherAmount writes.
    AddUserName(koujo_, names.Sonota1, KoujoIndex::Other1);
    AddUserName(koujo_, names.Sonota2, KoujoIndex::Other1 + 1);
    AddUserName(koujo_, names.Sonota3, KoujoIndex::Other1 + 2);
}

// Linear search over the entries. With duplicate labels the earliest entry wins, and an empty
// label returns -1 before any comparison.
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

int TItemLabelTable::SonotaIndexOf(const QString& label) const {
    const int index = Find(sikyu_, label);
    // Any payment index below Other1, including -1, gives -1; otherwise the result is the offset
    // from Other1, so その他２ gives 1.
    return index >= SikyuIndex::Other1 ? index - SikyuIndex::Other1 : -1;
}

// The slot is the payment index plus one, so that 0 can mean "no flag". For example, 日給計 shares
// index 0 and gives slot 1, while an unknown label (-1) lies outside both ranges and gives 0.
int TItemLabelTable::SikyuManualSlot(const QString& label) const {
    const int index = SikyuIndexOf(label);
    const bool flagged = (index >= SikyuIndex::BasicPay && index <= SikyuIndex::CommutingTaxable) ||
                         index == SikyuIndex::AbsenceReduction || index == SikyuIndex::LateEarlyReduction;
    return flagged ? index + 1 : 0;
}

int TItemLabelTable::KoujoManualSlot(const QString& label) const {
    const int index = KoujoIndexOf(label);
    // Variable deductions and other items lie outside this range and give slot 0.
    const bool flagged = index >= KoujoIndex::HealthInsurance && index <= KoujoIndex::FixedDeduction1 + 2;
    return flagged ? index + 1 : 0;
}

double TItemLabelTable::KintaiValue(const TKintaiRecord& record, const QString& label) const {
    const int index = KintaiIndexOf(label);
    // An unknown label yields 0 instead of indexing the record.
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

} // namespace payroll
