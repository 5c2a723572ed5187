#pragma once

#include "formats/ItemIndexes.h"
#include "formats/PeriodRecords.h"

#include <QString>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace payroll {

// Items are known by their label everywhere: the grid rows, the detail entry, the engine and the
// printed reports all find a record value through the one table below.

// The labels of the built-in items; the look-up table below is built from them, and the code compares
// against them. 休日普通残業 and 休日深夜残業 name both an attendance value and a payment.
namespace ItemLabel {
inline const QString ScheduledDays = QStringLiteral("所定労働日数");
inline const QString WorkDays = QStringLiteral("出勤日数");
inline const QString PaidLeaveDays = QStringLiteral("有休日数");
inline const QString AbsenceDays = QStringLiteral("欠勤日数");
inline const QString HolidayWorkDays = QStringLiteral("休日出勤日数");
inline const QString SpecialLeaveDays = QStringLiteral("特別休暇日数");
inline const QString ScheduledHours = QStringLiteral("所定労働時間");
inline const QString WorkHours = QStringLiteral("実働時間");
inline const QString OvertimeHours = QStringLiteral("普通残業時間");
inline const QString LateNightHours = QStringLiteral("深夜残業時間");
inline const QString HolidayOvertime = QStringLiteral("休日普通残業");
inline const QString HolidayLateNight = QStringLiteral("休日深夜残業");
inline const QString LateEarlyCount = QStringLiteral("遅刻早退回数");
inline const QString LateEarlyHours = QStringLiteral("遅刻早退時間");
inline const QString PaidLeaveBalance = QStringLiteral("有休残日数");

inline const QString BasicPay = QStringLiteral("基本給");
inline const QString DailyPayTotal = QStringLiteral("日給計");
inline const QString HourlyPayTotal = QStringLiteral("時給計");
inline const QString Bonus = QStringLiteral("賞与");
inline const QString PositionAllowance = QStringLiteral("役職手当");
inline const QString ExecutivePay = QStringLiteral("役員報酬");
inline const QString FamilyAllowance = QStringLiteral("家族手当");
inline const QString OvertimePay = QStringLiteral("普通残業手当");
inline const QString LateNightPay = QStringLiteral("深夜残業手当");
inline const QString CommutingNonTaxable = QStringLiteral("非課税通勤費");
inline const QString CommutingTaxable = QStringLiteral("課税通勤費");
inline const QString AbsenceReduction = QStringLiteral("欠勤控除");
inline const QString LateEarlyReduction = QStringLiteral("遅刻早退控除");
inline const QString TaxableTotal = QStringLiteral("課税支給合計");
inline const QString PaymentTotal = QStringLiteral("支給合計");

inline const QString HealthInsurance = QStringLiteral("健康保険料");
inline const QString Pension = QStringLiteral("厚生年金保険");
inline const QString PensionFund = QStringLiteral("厚生年金基金");
inline const QString EmploymentInsurance = QStringLiteral("雇用保険料");
inline const QString CareInsurance = QStringLiteral("介護保険料");
inline const QString SocialInsuranceTotal = QStringLiteral("社会保険料計");
inline const QString AfterSocialInsurance = QStringLiteral("社保控除後計");
inline const QString IncomeTax = QStringLiteral("所得税");
inline const QString ResidentTax = QStringLiteral("住民税");
inline const QString DeductionTotal = QStringLiteral("控除合計");
inline const QString SocialInsuranceBase = QStringLiteral("社保算定");
} // namespace ItemLabel

// The labels of the fifteen items the user names, as they stand until he names them.
inline constexpr int kUserItemCount = 15;
inline constexpr std::array<const char16_t*, kUserItemCount> kUserItemLabels{
    u"固定手当１", u"固定手当２", u"固定手当３", u"変動手当１", u"変動手当２",
    u"変動手当３", u"固定控除１", u"固定控除２", u"固定控除３", u"変動控除１",
    u"変動控除２", u"変動控除３", u"その他１",   u"その他２",   u"その他３",
};

// The names the user gave the items that are named in the options; the defaults are the names of a
// settings file without them. An empty name is no label.
struct TUserItemNames {
    QString FixTeate1 = QString::fromUtf16(kUserItemLabels[0]);
    QString FixTeate2 = QString::fromUtf16(kUserItemLabels[1]);
    QString FixTeate3 = QString::fromUtf16(kUserItemLabels[2]);
    QString VarTeate1 = QString::fromUtf16(kUserItemLabels[3]);
    QString VarTeate2 = QString::fromUtf16(kUserItemLabels[4]);
    QString VarTeate3 = QString::fromUtf16(kUserItemLabels[5]);
    QString FixKoujo1 = QString::fromUtf16(kUserItemLabels[6]);
    QString FixKoujo2 = QString::fromUtf16(kUserItemLabels[7]);
    QString FixKoujo3 = QString::fromUtf16(kUserItemLabels[8]);
    QString VarKoujo1 = QString::fromUtf16(kUserItemLabels[9]);
    QString VarKoujo2 = QString::fromUtf16(kUserItemLabels[10]);
    QString VarKoujo3 = QString::fromUtf16(kUserItemLabels[11]);
    QString Sonota1 = QString::fromUtf16(kUserItemLabels[12]);
    QString Sonota2 = QString::fromUtf16(kUserItemLabels[13]);
    QString Sonota3 = QString::fromUtf16(kUserItemLabels[14]);
    QString KintaiFre;

    friend bool operator==(const TUserItemNames&, const TUserItemNames&) = default;
};

// The mapping from item labels to record indexes for one set of user names. Attendance, payments and
// deductions are looked up separately, since 休日普通残業 and 休日深夜残業 name both an attendance value
// and a payment. Every lookup gives -1 for a label that names nothing.
class TItemLabelTable {
public:
    explicit TItemLabelTable(const TUserItemNames& names = {});

    const TUserItemNames& Names() const { return names_; }

    int KintaiIndexOf(const QString& label) const; // 0..15
    int SikyuIndexOf(const QString& label) const; // 0..21 (基本給, 日給計, 時給計 and 賞与 all give 0)
    int KoujoIndexOf(const QString& label) const;  // 0..19
    int SonotaIndexOf(const QString& label) const; // 0..2: which of the three "other" items

    // The manual-flag number that the detail entry switches for a payment or deduction label; 0 when
    // the item has none. The deduction totals 社会保険料計 and 社保控除後計 have slots 6 and 7, which
    // nothing ever sets.
    int SikyuManualSlot(const QString& label) const;
    int KoujoManualSlot(const QString& label) const;

    // The value of a label in a record, 0 for a label that names nothing (as the reports print it).
    double KintaiValue(const TKintaiRecord& record, const QString& label) const;
    int32_t SikyuAmount(const TSikyuRecord& record, const QString& label) const;
    int32_t KoujoAmount(const TKoujoRecord& record, const QString& label) const;

private:
    using Entries = std::vector<std::pair<QString, int>>;
    static int Find(const Entries& entries, const QString& label);

    TUserItemNames names_;
    Entries kintai_;
    Entries sikyu_;
    Entries koujo_;
};

// An "other" amount is kept twice, in the payment record (for the payslip) and in the deduction record
// (for the monthly list); both copies are always written together.
inline void SetOtherAmount(TSikyuRecord& sikyu, TKoujoRecord& koujo, int item, int32_t amount) {
    sikyu.Amount[SikyuIndex::Other1 + item] = amount;
    koujo.Amount[KoujoIndex::Other1 + item] = amount;
}

} // namespace payroll
