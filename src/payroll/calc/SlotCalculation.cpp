/*
 * Holds the values shared by a run and the counting steps of one slot, writing straight into the
 * slot's payment (S) and deduction (K) amount arrays in the payroll state. The calls must come in
 * order. First StartPayments, the counted payments and Allowances. Then StartDeductions, which
 * takes the social-insurance base from the payment total less the allowances kept out of it. Then
 * premiums and deductions with Deductions, and last AfterSocialInsurance, which needs the final
 * social-insurance total. Every sum goes through CheckedAdd or CheckedSub.
 */
#include "payroll/calc/SlotCalculation.h"

#include "payroll/calc/TaxLookup.h"
#include "platform/CheckedMath.h"

#include <cstring>

namespace payroll {

namespace {

void Add(int32_t& total, int32_t amount) {
    total = CheckedAdd(total, amount);
}

} // namespace

// Member initializers run in declaration order. The layout labels are built once for pay forms 1,
// 2 and 3, and each slot takes them by reference.
TCalculationRun::TCalculationRun(TPayrollState& state)
    : state_(state), uncalculated_(IsUncalculatedYear(state.SessionInfo.EraName, state.SessionInfo.EraYear)),
      layouts_{TLayoutLabels(state, 1), TLayoutLabels(state, 2), TLayoutLabels(state, 3)},
      otherPeriods_(state) {}

bool ZeroIfNotInService(TPayrollState& state, int slot) {
    // Syugyo 0 returns false and the slot is calculated; any other value zeroes the slot.
    if (state.MemberTable[slot].Syugyo == 0) {
        return false;
    }
    // The whole records are cleared, not only their amounts.
    std::memset(&state.SikyuTable[slot], 0, sizeof(TSikyuRecord));
    std::memset(&state.KoujoTable[slot], 0, sizeof(TKoujoRecord));
    return true;
}

// The references into the slot's records rely on the declaration order: state_ is initialized
// before them, and sikyu_ and koujo_ before S and K.
TSlotCalculation::TSlotCalculation(TCalculationRun& run, int slot)
    : state_(run.State()), m_(state_.MemberTable[slot]), a_(state_.KintaiTable[slot].Value),
      sikyu_(state_.SikyuTable[slot]), koujo_(state_.KoujoTable[slot]), o_(state_.OptionRecord),
      layout_(run.Layout(m_.Keitai)), modes_{o_.HasuuSik, o_.HasuuGen, o_.HasuuKou}, S(sikyu_.Amount),
      K(koujo_.Amount) {}

void TSlotCalculation::StartPayments() {
    S[SikyuIndex::TaxableTotal] = 0;
    S[SikyuIndex::PaymentTotal] = 0;
    // Must run before any payment is counted, because the totals start from zero, not from saved
    // values.
    excludedFromBase_ = 0;
}

void TSlotCalculation::CountPayment(int32_t amount, bool taxable) {
    if (taxable) {
        Add(S[SikyuIndex::TaxableTotal], amount);
    }
    Add(S[SikyuIndex::PaymentTotal], amount);
}

void TSlotCalculation::Allowances() {
    constexpr std::array<TPayItem, 3> fixedItems{TPayItem::FixedAllowance1, TPayItem::FixedAllowance2,
                                                 TPayItem::FixedAllowance3};
    const std::array<int32_t, 3> fixedAmounts{m_.Teate1, m_.Teate2, m_.Teate3};
    for (int i = 0; i < 3; ++i) {
        const int index = SikyuIndex::FixedAllowance1 + i;
        CountAllowance(FlaggedPayment(fixedItems[i], index, [&] { return fixedAmounts[i]; }), 1 + i);
    }
    constexpr std::array<TPayItem, 3> variableItems{
        TPayItem::VariableAllowance1, TPayItem::VariableAllowance2, TPayItem::VariableAllowance3};
    for (int i = 0; i < 3; ++i) {
        if (PaymentInUse(variableItems[i])) {
            // A variable allowance is the amount typed into S. When it is not in use it is neither
            // counted nor reset.
            CountAllowance(S[SikyuIndex::VariableAllowance1 + i], 4 + i);
        }
    }
}

void TSlotCalculation::StartDeductions() {
    // Example: a payment total of 300,000 with a 20,000 allowance whose Syaho flag is off gives a
    // base of 280,000.
    K[KoujoIndex::SocialInsuranceBase] = CheckedSub(S[SikyuIndex::PaymentTotal], excludedFromBase_);
    K[KoujoIndex::SocialInsuranceTotal] = 0;
    K[KoujoIndex::DeductionTotal] = 0;
}

void TSlotCalculation::CountPremium(std::optional<int32_t> amount) {
    if (amount) {
        Add(K[KoujoIndex::SocialInsuranceTotal], *amount);
        Add(K[KoujoIndex::DeductionTotal], *amount);
    }
}

void TSlotCalculation::CountDeduction(std::optional<int32_t> amount) {
    if (amount) {
        Add(K[KoujoIndex::DeductionTotal], *amount);
    }
}

void TSlotCalculation::Deductions() {
    constexpr std::array<TDeductionItem, 3> fixedItems{
        TDeductionItem::FixedDeduction1, TDeductionItem::FixedDeduction2, TDeductionItem::FixedDeduction3};
    const std::array<int32_t, 3> fixedAmounts{m_.Koujo1, m_.Koujo2, m_.Koujo3};
    for (int i = 0; i < 3; ++i) {
        const int index = KoujoIndex::FixedDeduction1 + i;
        CountUserDeduction(FlaggedDeduction(fixedItems[i], index, [&] { return fixedAmounts[i]; }), 7 + i);
    }
    constexpr std::array<TDeductionItem, 3> variableItems{TDeductionItem::VariableDeduction1,
                                                          TDeductionItem::VariableDeduction2,
                                                          TDeductionItem::VariableDeduction3};
    for (int i = 0; i < 3; ++i) {
        if (DeductionInUse(variableItems[i])) {
            // Variable deductions take the typed K amount as it is.
            CountUserDeduction(K[KoujoIndex::VariableDeduction1 + i], 10 + i);
        }
    }
}

void TSlotCalculation::AfterSocialInsurance() {
    K[KoujoIndex::AfterSocialInsurance] =
        CheckedSub(S[SikyuIndex::TaxableTotal], K[KoujoIndex::SocialInsuranceTotal]);
}

void TSlotCalculation::CountAllowance(std::optional<int32_t> amount, int flag) {
    if (!amount) {
        return;
    }
    // A non-taxable allowance still enters the payment total below.
    if (o_.Kazei[flag]) {
        Add(S[SikyuIndex::TaxableTotal], *amount);
    }
    if (!o_.Syaho[flag]) {
        Add(excludedFromBase_, *amount);
    }
    Add(S[SikyuIndex::PaymentTotal], *amount);
}

void TSlotCalculation::CountUserDeduction(std::optional<int32_t> amount, int flag) {
    if (!amount) {
        return;
    }
    if (o_.Kazei[flag]) {
        // A deduction flagged Kazei joins the social-insurance total, so AfterSocialInsurance
        // subtracts it from the taxable total.
        Add(K[KoujoIndex::SocialInsuranceTotal], *amount);
    }
    if (o_.Syaho[flag]) {
        // A deduction flagged Syaho lowers the base set in StartDeductions, so Deductions must
        // come after that call.
        K[KoujoIndex::SocialInsuranceBase] = CheckedSub(K[KoujoIndex::SocialInsuranceBase], *amount);
    }
    Add(K[KoujoIndex::DeductionTotal], *amount);
}

} // namespace payroll
