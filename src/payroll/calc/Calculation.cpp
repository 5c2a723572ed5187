#include "payroll/calc/Calculation.h"

#include "payroll/calc/GridCollect.h"
#include "payroll/calc/GridItems.h"
#include "payroll/calc/ItemLabels.h"
#include "payroll/calc/PeriodLookup.h"
#include "payroll/calc/Rounding.h"
#include "payroll/calc/TaxLookup.h"
#include "payroll/settings/OptionLogic.h"
#include "platform/CheckedMath.h"
#include "platform/IoError.h"
#include "platform/Messages.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

namespace payroll {

const QString kRangeErrorMessage = QStringLiteral("範囲チェックエラー");

const QString kManualTaxQuestion =
    kManualTaxReasons + QStringLiteral("該当する社員の所得税を手入力モードに変更しますか？");
const QString kManualTaxNotice = QStringLiteral("該当社員の所得税計算を手入力モードに変更しました。\n"
                                                "詳細入力画面にて該当社員の確認と入力を行って下さい。");

namespace {

namespace Label = ItemLabel;

constexpr int32_t kStandardBonusUnit = 1000;
constexpr int32_t kPensionBonusCap = 1500000;

void CheckPayForm(int payForm) {
    if (payForm < 1 || payForm > kPayFormCount) {
        throw std::out_of_range("pay form out of range");
    }
}

template <class Layout>
bool LayoutHolds(const TPayrollState& state, const Layout& layout, const QString& label, int payForm) {
    CheckPayForm(payForm);
    if (label.isEmpty()) {
        return false;
    }
    for (const QString& entry : layout[payForm]) {
        if (LabelOfItemName(MapCustomItemName(state.OptionRecord, entry)) == label) {
            return true;
        }
    }
    return false;
}

// The labels of one pay form's payment and deduction layouts, mapped once per calculation: the
// calculation asks for some forty items of every employee.
class TLayoutLabels {
public:
    TLayoutLabels(const TPayrollState& state, int payForm) {
        CheckPayForm(payForm);
        for (int i = 0; i < kSikyuRows; ++i) {
            Add(sikyu_,
                LabelOfItemName(MapCustomItemName(state.OptionRecord, state.SikyuLayout[payForm][i])));
        }
        for (int i = 0; i < kKoujoRows; ++i) {
            Add(koujo_,
                LabelOfItemName(MapCustomItemName(state.OptionRecord, state.KoujoLayout[payForm][i])));
        }
    }
    bool Sikyu(const QString& label) const { return sikyu_.contains(label); }
    bool Koujo(const QString& label) const { return koujo_.contains(label); }

private:
    static void Add(QSet<QString>& labels, const QString& label) {
        if (!label.isEmpty()) {
            labels.insert(label);
        }
    }
    QSet<QString> sikyu_;
    QSet<QString> koujo_;
};

// What every slot of one calculation shares, worked out once rather than per employee: whether the
// year is calculated at all (asking the clock), the labels of the three pay forms' layouts and the
// other periods a bonus looks at.
class TCalculationRun {
public:
    explicit TCalculationRun(TPayrollState& state)
        : state_(state),
          uncalculated_(IsUncalculatedYear(state.SessionInfo.EraName, state.SessionInfo.EraYear)),
          layouts_{TLayoutLabels(state, 1), TLayoutLabels(state, 2), TLayoutLabels(state, 3)},
          otherPeriods_(state) {}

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

// The periods in which a commuting pay unit other than per day pays its amount.
bool CommutingPaidIn(int32_t unit, int32_t period) {
    switch (unit) {
    case 2:
        return true;
    case 3: // January, April, July, October
    case 4:
    case 5:
        return (period - (unit - 2)) % 3 == 0;
    case 6: // January and July
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
        return (period - (unit - 5)) % 6 == 0;
    default:
        return false;
    }
}

constexpr int32_t kPerDayCommuting = 1;

// One calculation of one slot: the steps shared by salaries and bonuses.
class TSlotCalculation {
public:
    TSlotCalculation(TCalculationRun& run, int slot)
        : state_(run.State()), m_(state_.MemberTable[slot]), a_(state_.KintaiTable[slot].Value),
          sikyu_(state_.SikyuTable[slot]), koujo_(state_.KoujoTable[slot]), o_(state_.OptionRecord),
          layout_(run.Layout(m_.Keitai)), modes_{o_.HasuuSik, o_.HasuuGen, o_.HasuuKou}, S(sikyu_.Amount),
          K(koujo_.Amount) {}

    const TMemberRecord& Member() const { return m_; }
    double Attendance(int index) const { return a_[index]; }
    const TRoundingModes& Modes() const { return modes_; }
    const TPeriodHeader& Header() const { return state_.PeriodHeader; }

    // A payment with a manual flag (flag index + 1): computed while the flag is off. Not in use: 0, the
    // flag as it is, nothing to count.
    template <class Compute>
    std::optional<int32_t> FlaggedPayment(const QString& label, int index, Compute compute) {
        if (!layout_.Sikyu(label)) {
            S[index] = 0;
            return std::nullopt;
        }
        if (!sikyu_.ManualFlagOfAmount(index)) {
            S[index] = compute();
        }
        return S[index];
    }
    template <class Compute>
    std::optional<int32_t> FlaggedDeduction(const QString& label, int index, Compute compute) {
        if (!layout_.Koujo(label)) {
            K[index] = 0;
            return std::nullopt;
        }
        if (!koujo_.ManualFlagOfAmount(index)) {
            K[index] = compute();
        }
        return K[index];
    }

    bool PaymentInUse(const QString& label) const { return layout_.Sikyu(label); }
    bool DeductionInUse(const QString& label) const { return layout_.Koujo(label); }

    void StartPayments() {
        S[SikyuIndex::TaxableTotal] = 0;
        S[SikyuIndex::PaymentTotal] = 0;
        excludedFromBase_ = 0;
    }

    // Counts a payment in the payment total and, when taxable, in the taxable total.
    void CountPayment(int32_t amount, bool taxable) {
        if (taxable) {
            Add(S[SikyuIndex::TaxableTotal], amount);
        }
        Add(S[SikyuIndex::PaymentTotal], amount);
    }
    void CountPayment(std::optional<int32_t> amount, bool taxable) {
        if (amount) {
            CountPayment(*amount, taxable);
        }
    }

    // The three fixed allowances from the register and the three variable allowances as typed. The
    // options say whether each is taxable and whether it stays in the social-insurance base.
    void Allowances() {
        const std::array<const QString*, 3> fixedNames{&o_.FixTeate1, &o_.FixTeate2, &o_.FixTeate3};
        const std::array<int32_t, 3> fixedAmounts{m_.Teate1, m_.Teate2, m_.Teate3};
        for (int i = 0; i < 3; ++i) {
            const int index = SikyuIndex::FixedAllowance1 + i;
            CountAllowance(FlaggedPayment(*fixedNames[i], index, [&] { return fixedAmounts[i]; }), 1 + i);
        }
        const std::array<const QString*, 3> variableNames{&o_.VarTeate1, &o_.VarTeate2, &o_.VarTeate3};
        for (int i = 0; i < 3; ++i) {
            if (PaymentInUse(*variableNames[i])) {
                CountAllowance(S[SikyuIndex::VariableAllowance1 + i], 4 + i);
            }
        }
    }

    void StartDeductions() {
        K[KoujoIndex::SocialInsuranceBase] = CheckedSub(S[SikyuIndex::PaymentTotal], excludedFromBase_);
        K[KoujoIndex::SocialInsuranceTotal] = 0;
        K[KoujoIndex::DeductionTotal] = 0;
    }

    // A premium counts in the social-insurance total and the deduction total.
    void CountPremium(std::optional<int32_t> amount) {
        if (amount) {
            Add(K[KoujoIndex::SocialInsuranceTotal], *amount);
            Add(K[KoujoIndex::DeductionTotal], *amount);
        }
    }
    void CountDeduction(std::optional<int32_t> amount) {
        if (amount) {
            Add(K[KoujoIndex::DeductionTotal], *amount);
        }
    }

    // The three fixed deductions from the register and the three variable deductions as typed. The
    // options say whether each counts with the premiums (lowering the taxable amount) and whether it
    // lowers the social-insurance base.
    void Deductions() {
        const std::array<const QString*, 3> fixedNames{&o_.FixKoujo1, &o_.FixKoujo2, &o_.FixKoujo3};
        const std::array<int32_t, 3> fixedAmounts{m_.Koujo1, m_.Koujo2, m_.Koujo3};
        for (int i = 0; i < 3; ++i) {
            const int index = KoujoIndex::FixedDeduction1 + i;
            CountUserDeduction(FlaggedDeduction(*fixedNames[i], index, [&] { return fixedAmounts[i]; }),
                               7 + i);
        }
        const std::array<const QString*, 3> variableNames{&o_.VarKoujo1, &o_.VarKoujo2, &o_.VarKoujo3};
        for (int i = 0; i < 3; ++i) {
            if (DeductionInUse(*variableNames[i])) {
                CountUserDeduction(K[KoujoIndex::VariableDeduction1 + i], 10 + i);
            }
        }
    }

    void AfterSocialInsurance() {
        K[KoujoIndex::AfterSocialInsurance] =
            CheckedSub(S[SikyuIndex::TaxableTotal], K[KoujoIndex::SocialInsuranceTotal]);
    }

    bool IncomeTaxOverridden() const { return koujo_.ManualFlagOfAmount(KoujoIndex::IncomeTax); }

    TPayrollState& State() const { return state_; }

private:
    static void Add(int32_t& total, int32_t amount) { total = CheckedAdd(total, amount); }

    // flag: the allowance's number 1..6 in the options' Kazei and Syaho.
    void CountAllowance(std::optional<int32_t> amount, int flag) {
        if (!amount) {
            return;
        }
        if (o_.Kazei[flag]) {
            Add(S[SikyuIndex::TaxableTotal], *amount);
        }
        if (!o_.Syaho[flag]) {
            Add(excludedFromBase_, *amount);
        }
        Add(S[SikyuIndex::PaymentTotal], *amount);
    }

    // flag: the deduction's number 7..12 in the options' Kazei and Syaho.
    void CountUserDeduction(std::optional<int32_t> amount, int flag) {
        if (!amount) {
            return;
        }
        if (o_.Kazei[flag]) {
            Add(K[KoujoIndex::SocialInsuranceTotal], *amount);
        }
        if (o_.Syaho[flag]) {
            K[KoujoIndex::SocialInsuranceBase] = CheckedSub(K[KoujoIndex::SocialInsuranceBase], *amount);
        }
        Add(K[KoujoIndex::DeductionTotal], *amount);
    }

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

// An employee on leave or retired gets nothing, and no override survives.
bool ZeroIfNotInService(TPayrollState& state, int slot) {
    if (state.MemberTable[slot].Syugyo == 0) {
        return false;
    }
    std::memset(&state.SikyuTable[slot], 0, sizeof(TSikyuRecord));
    std::memset(&state.KoujoTable[slot], 0, sizeof(TKoujoRecord));
    return true;
}

// Monthly paid employees get their salary whatever the days; daily and hourly paid ones their days or
// hours worked and their paid-leave days.
int32_t BasicPay(const TSlotCalculation& c) {
    const TMemberRecord& m = c.Member();
    const TRoundingModes& modes = c.Modes();
    switch (m.Keitai) {
    case 2:
        return CheckedAdd(RoundPayment(modes, m.Chingin1, c.Attendance(KintaiIndex::WorkDays)),
                          RoundPayment(modes, m.Yukyu, c.Attendance(KintaiIndex::PaidLeaveDays)));
    case 3:
        return CheckedAdd(RoundPayment(modes, m.Chingin1, c.Attendance(KintaiIndex::WorkHours)),
                          RoundPayment(modes, m.Yukyu, c.Attendance(KintaiIndex::PaidLeaveDays)));
    default:
        return m.Chingin1;
    }
}

void SalaryPayments(TSlotCalculation& c, int32_t period) {
    const TMemberRecord& m = c.Member();
    const TRoundingModes& modes = c.Modes();
    c.StartPayments();

    c.CountPayment(c.FlaggedPayment(Label::BasicPay, SikyuIndex::BasicPay, [&] { return BasicPay(c); }),
                   true);
    c.CountPayment(
        c.FlaggedPayment(Label::PositionAllowance, SikyuIndex::PositionAllowance, [&] { return m.Yakuin; }),
        true);
    c.CountPayment(
        c.FlaggedPayment(Label::FamilyAllowance, SikyuIndex::FamilyAllowance, [&] { return m.Family; }),
        true);
    c.Allowances();

    struct Overtime {
        const QString& label;
        int index;
        int32_t rate;
        int hours;
    };
    const Overtime overtime[] = {
        {Label::OvertimePay, SikyuIndex::OvertimePay, m.Chingin2, KintaiIndex::OvertimeHours},
        {Label::LateNightPay, SikyuIndex::LateNightPay, m.Chingin3, KintaiIndex::LateNightHours},
        {Label::HolidayOvertime, SikyuIndex::HolidayOvertimePay, m.Chingin4,
         KintaiIndex::HolidayOvertimeHours},
        {Label::HolidayLateNight, SikyuIndex::HolidayLateNightPay, m.Chingin5,
         KintaiIndex::HolidayLateNightHours},
    };
    for (const Overtime& o : overtime) {
        c.CountPayment(c.FlaggedPayment(o.label, o.index,
                                        [&] { return RoundPayment(modes, o.rate, c.Attendance(o.hours)); }),
                       true);
    }

    // In a period in which the pay unit pays nothing, both commuting amounts stay as they are and
    // count nowhere.
    if (m.SikUnit == kPerDayCommuting) {
        const double days = c.Attendance(KintaiIndex::WorkDays);
        c.CountPayment(c.FlaggedPayment(Label::CommutingNonTaxable, SikyuIndex::CommutingNonTaxable,
                                        [&] { return RoundPayment(modes, m.Koutuhi0, days); }),
                       false);
        c.CountPayment(c.FlaggedPayment(Label::CommutingTaxable, SikyuIndex::CommutingTaxable,
                                        [&] { return RoundPayment(modes, m.Koutuhi1, days); }),
                       true);
    } else if (CommutingPaidIn(m.SikUnit, period)) {
        c.CountPayment(c.FlaggedPayment(Label::CommutingNonTaxable, SikyuIndex::CommutingNonTaxable,
                                        [&] { return m.Koutuhi0; }),
                       false);
        c.CountPayment(c.FlaggedPayment(Label::CommutingTaxable, SikyuIndex::CommutingTaxable,
                                        [&] { return m.Koutuhi1; }),
                       true);
    }

    c.CountPayment(c.FlaggedPayment(Label::AbsenceReduction, SikyuIndex::AbsenceReduction,
                                    [&] {
                                        return RoundReduction(modes, -double(m.Kekkin),
                                                              c.Attendance(KintaiIndex::AbsenceDays));
                                    }),
                   true);
    c.CountPayment(c.FlaggedPayment(Label::LateEarlyReduction, SikyuIndex::LateEarlyReduction,
                                    [&] {
                                        return RoundReduction(modes, -double(m.Chisou),
                                                              c.Attendance(KintaiIndex::LateEarlyHours));
                                    }),
                   true);
}

void SalaryDeductions(TSlotCalculation& c, int32_t period) {
    const TMemberRecord& m = c.Member();
    int32_t* S = c.S;
    c.StartDeductions();

    c.CountPremium(c.FlaggedDeduction(Label::HealthInsurance, KoujoIndex::HealthInsurance,
                                      [&] { return m.Kenkou ? m.KenhoRyo : 0; }));
    c.CountPremium(
        c.FlaggedDeduction(Label::Pension, KoujoIndex::Pension, [&] { return m.NenHoken ? m.KoseiRyo : 0; }));
    c.CountPremium(c.FlaggedDeduction(Label::PensionFund, KoujoIndex::PensionFund,
                                      [&] { return m.NenKikin ? m.Kakekin : 0; }));
    // The base is the whole payment total, non-taxable commuting and reductions included.
    c.CountPremium(c.FlaggedDeduction(Label::EmploymentInsurance, KoujoIndex::EmploymentInsurance, [&] {
        return m.Koyou
                   ? RoundEmploymentInsurance(S[SikyuIndex::PaymentTotal] * (c.Header().EmploymentRate / 100))
                   : 0;
    }));
    c.CountPremium(c.FlaggedDeduction(Label::CareInsurance, KoujoIndex::CareInsurance,
                                      [&] { return m.Kaigo ? m.KaigoRyo : 0; }));
    // The salary paid in June takes the resident tax of the new fiscal year's first month.
    c.CountDeduction(c.FlaggedDeduction(Label::ResidentTax, KoujoIndex::ResidentTax,
                                        [&] { return period == 6 ? m.Juumin6 : m.Juumin; }));
    c.Deductions();
    c.AfterSocialInsurance();

    int32_t* K = c.K;
    if (c.DeductionInUse(Label::IncomeTax)) {
        if (!c.IncomeTaxOverridden()) {
            K[KoujoIndex::IncomeTax] =
                MonthlyWithholdingTax(c.State().Tables, c.Modes().HasuuKou,
                                      K[KoujoIndex::AfterSocialInsurance], m.Zeigaku, m.Sinzoku);
        }
        c.CountDeduction(K[KoujoIndex::IncomeTax]);
    } else {
        K[KoujoIndex::IncomeTax] = 0;
    }
}

} // namespace

bool IsSikyuItemInUse(const TPayrollState& state, const QString& label, int payForm) {
    return LayoutHolds(state, state.SikyuLayout, label, payForm);
}

bool IsKoujoItemInUse(const TPayrollState& state, const QString& label, int payForm) {
    return LayoutHolds(state, state.KoujoLayout, label, payForm);
}

namespace {

void SalaryOfSlot(TCalculationRun& run, int slot) {
    TPayrollState& state = run.State();
    if (run.Uncalculated() || ZeroIfNotInService(state, slot)) {
        return;
    }
    TSlotCalculation c(run, slot);
    SalaryPayments(c, state.SessionInfo.Period);
    SalaryDeductions(c, state.SessionInfo.Period);
}

bool BonusOfSlot(TCalculationRun& run, int slot) {
    TPayrollState& state = run.State();
    if (state.SessionInfo.Period < 13 || state.SessionInfo.Period > kPeriodCount) {
        throw std::out_of_range("not a bonus period");
    }
    if (run.Uncalculated() || ZeroIfNotInService(state, slot)) {
        return true;
    }
    TSlotCalculation c(run, slot);
    const TMemberRecord& m = c.Member();
    int32_t* S = c.S;
    int32_t* K = c.K;
    const TPeriodHeader& rates = state.PeriodHeader;

    c.StartPayments();
    // The bonus and the executive remuneration are typed in the grid; nothing overrides them.
    const bool bonusInUse = c.PaymentInUse(ItemLabel::Bonus);
    if (bonusInUse) {
        c.CountPayment(S[SikyuIndex::Bonus], true);
    }
    const bool executivePayInUse = c.PaymentInUse(ItemLabel::ExecutivePay);
    if (executivePayInUse) {
        c.CountPayment(S[SikyuIndex::ExecutivePay], true);
    }
    c.Allowances();
    c.StartDeductions();

    // The standard bonus amount is the taxable total in whole thousands.
    const int32_t standard = S[SikyuIndex::TaxableTotal] / kStandardBonusUnit * kStandardBonusUnit;
    const int32_t healthBase = run.OtherPeriods().CapHealthBonusBase(slot, standard);
    const int32_t pensionBase = std::min(standard, kPensionBonusCap);

    c.CountPremium(c.FlaggedDeduction(Label::HealthInsurance, KoujoIndex::HealthInsurance, [&] {
        return m.Kenkou ? RoundSocialInsurance(healthBase * (rates.HealthRate / 100)) : 0;
    }));
    c.CountPremium(c.FlaggedDeduction(Label::Pension, KoujoIndex::Pension, [&] {
        return m.NenHoken ? RoundSocialInsurance(pensionBase * (rates.PensionRate / 100)) : 0;
    }));
    c.CountPremium(c.FlaggedDeduction(Label::PensionFund, KoujoIndex::PensionFund, [&] {
        return m.NenKikin ? RoundSocialInsurance(pensionBase * (rates.FundRate / 100)) : 0;
    }));
    // Executive remuneration pays no employment insurance; only what was counted is taken out again.
    const int32_t employmentBase = executivePayInUse
                                       ? CheckedSub(S[SikyuIndex::PaymentTotal], S[SikyuIndex::ExecutivePay])
                                       : S[SikyuIndex::PaymentTotal];
    c.CountPremium(c.FlaggedDeduction(Label::EmploymentInsurance, KoujoIndex::EmploymentInsurance, [&] {
        return m.Koyou ? RoundEmploymentInsurance(employmentBase * (rates.EmploymentRate / 100)) : 0;
    }));
    // The care premium is the combined premium less the health premium as it stands, typed or not.
    c.CountPremium(c.FlaggedDeduction(Label::CareInsurance, KoujoIndex::CareInsurance, [&] {
        return m.Kaigo ? CheckedSub(
                             RoundSocialInsurance(((rates.HealthRate + rates.CareRate) / 100) * healthBase),
                             K[KoujoIndex::HealthInsurance])
                       : 0;
    }));
    c.Deductions();
    c.AfterSocialInsurance();

    bool computed = true;
    if (!c.DeductionInUse(Label::IncomeTax)) {
        K[KoujoIndex::IncomeTax] = 0;
        return computed;
    }
    if (!c.IncomeTaxOverridden()) {
        const int32_t previousMonth = state.YearHeader.BonusMonth(state.SessionInfo.Period) - 1;
        const int32_t previous = run.OtherPeriods().PreviousMonthIncome(previousMonth, m.Stamp);
        const int32_t afterInsurance = K[KoujoIndex::AfterSocialInsurance];
        // The bonus table applies only with a salary in the previous month and a bonus of at most ten
        // times that salary; otherwise the user works the tax out with the monthly table.
        computed = previous != 0 && int64_t(afterInsurance) <= 10 * int64_t(previous);
        K[KoujoIndex::IncomeTax] = computed ? BonusWithholdingTax(state.Tables, c.Modes().HasuuKou, previous,
                                                                  afterInsurance, m.Zeigaku, m.Sinzoku)
                                            : 0;
    }
    c.CountDeduction(K[KoujoIndex::IncomeTax]);
    return computed;
}

} // namespace

void CalculateSalary(TPayrollState& state, int slot) {
    TCalculationRun run(state);
    SalaryOfSlot(run, slot);
}

bool CalculateBonus(TPayrollState& state, int slot) {
    TCalculationRun run(state);
    return BonusOfSlot(run, slot);
}

namespace {

void OfferManualTax(TPayrollState& state, const std::vector<int>& untaxed) {
    if (ShowMessage(MsgKind::Warning, kManualTaxQuestion, mbYesNo) != mrYes) {
        return;
    }
    for (int slot : untaxed) {
        state.KoujoTable[slot].ManualFlagOfAmount(KoujoIndex::IncomeTax) = 1;
    }
    ShowMessage(MsgKind::Information, kManualTaxNotice);
}

void CollectAndCalculate(TPayrollState& state, const TGridText& grid) {
    const int32_t period = state.SessionInfo.Period;
    if (period < 1 || period > kPeriodCount) {
        return;
    }
    const TItemLabelTable labels(UserItemNamesOf(state.OptionRecord));
    const TGridItemLabels gridItems(state);
    const TGridColumnSource source{
        grid, labels, [&](int payForm, const QString& label) { return gridItems.Contains(payForm, label); }};
    TCalculationRun run(state);
    if (period <= 12) {
        for (int slot = 1; slot <= kMaxMembers; ++slot) {
            if (CollectSalaryColumn(state, source, slot) == TColumnCollect::Collected) {
                SalaryOfSlot(run, slot);
            }
        }
        return;
    }
    std::vector<int> untaxed;
    for (int slot = 1; slot <= kMaxMembers; ++slot) {
        switch (CollectBonusColumn(state, source, slot)) {
        case TColumnCollect::FreeSlot:
            break;
        case TColumnCollect::NotInService:
            state.BonusTaxComputed[slot] = true;
            break;
        case TColumnCollect::Collected:
            state.BonusTaxComputed[slot] = BonusOfSlot(run, slot);
            break;
        }
        if (!state.MemberTable[slot].Stamp.Empty() && !state.BonusTaxComputed[slot]) {
            untaxed.push_back(slot);
        }
    }
    if (!untaxed.empty()) {
        OfferManualTax(state, untaxed);
    }
}

} // namespace

bool CollectAndCalculateAll(TPayrollState& state, const TGridText& grid,
                            const std::function<void()>& finishCellEdit) {
    if (finishCellEdit) {
        finishCellEdit();
    }
    return ReportCalculationErrors([&] { CollectAndCalculate(state, grid); });
}

bool ReportCalculationErrors(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const OverflowError&) {
        ShowMessage(MsgKind::Error, OverflowError::Message());
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, e.Message());
    } catch (const std::out_of_range&) {
        ShowMessage(MsgKind::Error, kRangeErrorMessage);
    }
    return false;
}

} // namespace payroll
