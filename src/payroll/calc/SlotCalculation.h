#pragma once

#include "payroll/Common.h"
#include "payroll/calc/LayoutLabels.h"
#include "payroll/calc/PeriodLookup.h"
#include "payroll/calc/Rounding.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace payroll {

// What every slot of one calculation shares, worked out once rather than per employee: whether the
// year is calculated at all (asking the clock), the labels of the three pay forms' layouts and the
// other periods a bonus looks at.
class TCalculationRun {
public:
    explicit TCalculationRun(TPayrollState& state);

    TPayrollState& State() const { return state_; }
    bool Uncalculated() const { return uncalculated_; }
    const TLayoutLabels& Layout(int payForm) const {
        CheckPayForm(payForm);
        return layouts_[static_cast<std::size_t>(payForm - 1)];
    }
    TOtherPeriods& OtherPeriods() { return otherPeriods_; }

private:
    TPayrollState& state_;
    bool uncalculated_;
    std::array<TLayoutLabels, kPayFormCount> layouts_;
    TOtherPeriods otherPeriods_;
};

// An employee on leave or retired gets nothing, and no override survives: true when the slot was
// cleared for that.
bool ZeroIfNotInService(TPayrollState& state, int slot);

// One calculation of one slot: the steps shared by salaries and bonuses.
class TSlotCalculation {
public:
    TSlotCalculation(TCalculationRun& run, int slot);

    const TMemberRecord& Member() const { return m_; }
    double Attendance(int index) const { return a_[index]; }
    const TRoundingModes& Modes() const { return modes_; }
    const TPeriodHeader& Header() const { return state_.PeriodHeader; }

    // A payment with a manual flag (flag index + 1): computed while the flag is off. Not in use: 0, the
    // flag as it is, nothing to count.
    template <class Compute>
    std::optional<int32_t> FlaggedPayment(TPayItem item, int index, Compute compute) {
        if (!layout_.Sikyu(item)) {
            S[index] = 0;
            return std::nullopt;
        }
        if (!sikyu_.ManualFlagOfAmount(index)) {
            S[index] = compute();
        }
        return S[index];
    }
    template <class Compute>
    std::optional<int32_t> FlaggedDeduction(TDeductionItem item, int index, Compute compute) {
        if (!layout_.Koujo(item)) {
            K[index] = 0;
            return std::nullopt;
        }
        if (!koujo_.ManualFlagOfAmount(index)) {
            K[index] = compute();
        }
        return K[index];
    }

    bool PaymentInUse(TPayItem item) const { return layout_.Sikyu(item); }
    bool DeductionInUse(TDeductionItem item) const { return layout_.Koujo(item); }

    void StartPayments();

    // Counts a payment in the payment total and, when taxable, in the taxable total.
    void CountPayment(int32_t amount, bool taxable);
    void CountPayment(std::optional<int32_t> amount, bool taxable) {
        if (amount) {
            CountPayment(*amount, taxable);
        }
    }

    // The three fixed allowances from the register and the three variable allowances as typed. The
    // options say whether each is taxable and whether it stays in the social-insurance base.
    void Allowances();

    void StartDeductions();

    // A premium counts in the social-insurance total and the deduction total.
    void CountPremium(std::optional<int32_t> amount);
    void CountDeduction(std::optional<int32_t> amount);

    // The three fixed deductions from the register and the three variable deductions as typed. The
    // options say whether each counts with the premiums (lowering the taxable amount) and whether it
    // lowers the social-insurance base.
    void Deductions();

    void AfterSocialInsurance();

    bool IncomeTaxOverridden() const { return koujo_.ManualFlagOfAmount(KoujoIndex::IncomeTax); }

    TPayrollState& State() const { return state_; }

private:
    // flag: the allowance's number 1..6 in the options' Kazei and Syaho.
    void CountAllowance(std::optional<int32_t> amount, int flag);
    // flag: the deduction's number 7..12 in the options' Kazei and Syaho.
    void CountUserDeduction(std::optional<int32_t> amount, int flag);

    TPayrollState& state_;
    const TMemberRecord& m_;
    const double* a_;
    TSikyuRecord& sikyu_;
    TKoujoRecord& koujo_;
    const TOptionRecord& o_;
    const TLayoutLabels& layout_;
    TRoundingModes modes_;
    int32_t excludedFromBase_ = 0; // allowances kept out of the social-insurance base

public:
    // The slot's payments and deductions.
    int32_t* const S;
    int32_t* const K;
};

} // namespace payroll
