#pragma once

// What each index of the period records holds; both programs read the records by these indexes.

// Indexes of TKintaiRecord::Value.
namespace KintaiIndex {
constexpr int ScheduledDays = 0;
constexpr int WorkDays = 1;
constexpr int PaidLeaveDays = 2;
constexpr int AbsenceDays = 3;
constexpr int HolidayWorkDays = 4;
constexpr int SpecialLeaveDays = 5;
constexpr int ScheduledHours = 6;
constexpr int WorkHours = 7;
constexpr int OvertimeHours = 8;
constexpr int LateNightHours = 9;
constexpr int HolidayOvertimeHours = 10;
constexpr int HolidayLateNightHours = 11;
constexpr int LateEarlyCount = 12;
constexpr int LateEarlyHours = 13;
constexpr int PaidLeaveBalance = 14;
constexpr int FreeItem = 15;
} // namespace KintaiIndex

// Indexes of TSikyuRecord::Amount.
namespace SikyuIndex {
constexpr int BasicPay = 0; // the bonus amount in bonus periods
constexpr int Bonus = 0;
constexpr int PositionAllowance = 1; // executive remuneration in bonus periods
constexpr int ExecutivePay = 1;
constexpr int FamilyAllowance = 2;
constexpr int FixedAllowance1 = 3; // ..5
constexpr int OvertimePay = 6;
constexpr int LateNightPay = 7;
constexpr int HolidayOvertimePay = 8;
constexpr int HolidayLateNightPay = 9;
constexpr int CommutingNonTaxable = 10;
constexpr int CommutingTaxable = 11;
constexpr int VariableAllowance1 = 12; // ..14
constexpr int AbsenceReduction = 15;
constexpr int LateEarlyReduction = 16;
constexpr int TaxableTotal = 17;
constexpr int PaymentTotal = 18;
constexpr int Other1 = 19; // ..21, the same values as KoujoIndex::Other1..
} // namespace SikyuIndex

// Indexes of TKoujoRecord::Amount.
namespace KoujoIndex {
constexpr int HealthInsurance = 0;
constexpr int Pension = 1;
constexpr int PensionFund = 2;
constexpr int EmploymentInsurance = 3;
constexpr int CareInsurance = 4;
constexpr int SocialInsuranceTotal = 5;
constexpr int AfterSocialInsurance = 6;
constexpr int IncomeTax = 7;
constexpr int ResidentTax = 8;
constexpr int FixedDeduction1 = 9;     // ..11
constexpr int VariableDeduction1 = 12; // ..14
constexpr int DeductionTotal = 15;
constexpr int SocialInsuranceBase = 16;
constexpr int Other1 = 17; // ..19
} // namespace KoujoIndex
