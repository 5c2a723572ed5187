/*
 * Carries out the year-end adjustment of one withholding record. It computes the employment income
 * from the payment total, the spouse special deduction, the total of the income deductions and the
 * annual tax, and stores each one unless its override flag is set. Adjust is a template used by
 * both the old and the Heisei-28 record layouts; small overloads such as HasDeductibleSpouse,
 * SpouseIsElderly and MutualAid bridge the fields that differ. RunYearEndAdjustment first
 * refreshes the annual totals from the year file and then builds the rules from the session's year
 * and the 100-yen cut option.
 */
#include "withholding/yearend/YearEndAdjustment.h"

#include "platform/CheckedMath.h"
#include "platform/Clock.h"
#include "platform/Truncate.h"
#include "withholding/Common.h"
#include "withholding/yearend/AnnualTotals.h"

#include <algorithm>

namespace withholding {

namespace {

struct TaxBracket {
    int32_t Limit;
    double Rate;
    int32_t Subtraction;
};

// Brackets are in ascending order of Limit, and CalcAnnualTax takes the first one whose Limit is
// at least the income. For example, 4,000,000 falls in the 6,950,000 row: 4,000,000 × 0.20 −
// 427,500 = 372,500.
constexpr TaxBracket kTaxBracketTable[] = {
    {1950000, 0.05, 0},      {3300000, 0.10, 97500},    {6950000, 0.20, 427500},
    {9000000, 0.23, 636000}, {16920000, 0.33, 1536000},
};

struct SpouseSpecialRow {
    int32_t Below;
    int32_t Deduction;
};

// The first row whose Below exceeds the income gives the deduction. For example, an income of
// 380,000 gives 0, and 390,000 gives 380,000. An income of 760,000 or more runs past every row and
// gets 0 from the fallback.
constexpr SpouseSpecialRow kSpouseSpecialTable[] = {
    {380001, 0},      {400000, 380000}, {450000, 360000}, {500000, 310000}, {550000, 260000},
    {600000, 210000}, {650000, 160000}, {700000, 110000}, {750000, 60000},  {760000, 30000},
};

constexpr int32_t kSpouse = 380000;
constexpr int32_t kElderlySpouseExtra = 100000;
constexpr int32_t kSpecifiedDependant = 630000;
constexpr int32_t kElderlyParentExtra = 100000;
constexpr int32_t kElderlyDependant = 480000;
constexpr int32_t kGeneralDependant = 380000;
constexpr int32_t kSpeciallyDisabledTogetherExtra = 350000;
constexpr int32_t kSpeciallyDisabled = 400000;
constexpr int32_t kOtherDisabled = 270000;
constexpr int32_t kBasic = 380000;
constexpr int32_t kWidowGeneral = 270000;
constexpr int32_t kWidowSpecial = 350000;
constexpr int32_t kWidower = 270000;
constexpr int32_t kWorkingStudent = 270000;

// Rounds a payment inside the bands of the published table down to the band's step.
int32_t BandRounded(int32_t a) {
    // For example, 1,625,500 in the 4,000 band becomes 1,624,000 + 1,500 / 4,000 × 4,000 =
    // 1,624,000, because the division is integer.
    const auto down = [a](int32_t from, int32_t step) { return from + (a - from) / step * step; };
    if (a >= 1619000 && a <= 1619999) {
        return down(1619000, 1000);
    }
    if (a >= 1620000 && a <= 1623999) {
        return down(1620000, 2000);
    }
    if (a >= 1624000 && a <= 6599999) {
        return down(1624000, 4000);
    }
    return a;
}

bool HasDeductibleSpouse(const TGensenRecordOld& r) {
    return r.KouHaiUmu(1) != 0;
}
bool HasDeductibleSpouse(const TGensenRecord28& r) {
    return r.KouHaiAri != 0;
}
bool SpouseIsElderly(const TGensenRecordOld& r) {
    return r.Roujin != 0;
}
bool SpouseIsElderly(const TGensenRecord28& r) {
    return r.KouHaiRou != 0;
}
// The small-business mutual aid premiums count only where the layout has a field for them.
int32_t MutualAid(const TGensenRecordOld&) {
    return 0;
}
int32_t MutualAid(const TGensenRecord28& r) {
    return r.KyosaGaku;
}

template <class Record>
int32_t TotalDeductions(const Record& r) {
    // Each addition goes through CheckedAdd, so an overflow throws instead of wrapping.
    int32_t sum = CheckedAdd(CheckedAdd(r.SyahoGaku, r.SeihoGaku), CheckedAdd(r.JisinGaku, MutualAid(r)));
    if (HasDeductibleSpouse(r)) {
        // When the spouse deduction applies, HaiTokGak is not added; Adjust also sets it to 0 in
        // that case unless it was set by hand.
        sum = CheckedAdd(sum, SpouseIsElderly(r) ? kSpouse + kElderlySpouseExtra : kSpouse);
    } else {
        sum = CheckedAdd(sum, r.HaiTokGak);
    }
    // Counts are single bytes and the products stay far inside 32 bits.
    sum = CheckedAdd(sum, r.FuyoKazu(1) * kSpecifiedDependant + r.FuyoKazu(3) * kElderlyParentExtra +
                              r.FuyoKazu(4) * kElderlyDependant + r.FuyoKazu(6) * kGeneralDependant);
    sum = CheckedAdd(sum, r.SyouKazu(1) * kSpeciallyDisabledTogetherExtra +
                              r.SyouKazu(2) * kSpeciallyDisabled + r.SyouKazu(3) * kOtherDisabled);
    // The basic amount is always included; each personal flag that is set adds its own amount on
    // top.
    int32_t personal = kBasic;
    const struct {
        int flag;
        int32_t amount;
    } kPersonal[] = {{3, kSpeciallyDisabled}, {4, kOtherDisabled}, {5, kWidowGeneral},
                     {6, kWidowSpecial},      {7, kWidower},       {8, kWorkingStudent}};
    for (const auto& p : kPersonal) {
        if (r.Taisyou(p.flag)) {
            personal += p.amount;
        }
    }
    return CheckedAdd(sum, personal);
}

template <class Record>
void Adjust(Record& r, const TAdjustmentRules& rules) {
    // A 乙欄 record gets no adjustment: the calculated amounts are zeroed and the annual tax equals
    // the tax withheld. CalcStatus is left as it was.
    if (r.Taisyou(GensenTaisyou::Otsuran)) {
        r.HaiTokGak = 0;
        r.SyoKouGak = 0;
        r.KouGakKei = 0;
        r.GensenGak = r.Chousyu;
        return;
    }
    // HaiTokGak must be computed before KouGakKei, because TotalDeductions reads it when there is
    // no deductible spouse.
    if (!r.ManualFlag(GensenManual::HaiTokGak)) {
        r.HaiTokGak = HasDeductibleSpouse(r) ? 0 : CalcSpouseSpecial(r.HaiSyotok);
    }
    if (!r.ManualFlag(GensenManual::SyoKouGak)) {
        r.SyoKouGak = CalcEmploymentIncome(r.Siharai);
    }
    if (!r.ManualFlag(GensenManual::KouGakKei)) {
        r.KouGakKei = TotalDeductions(r);
    }
    // A hand-set tax keeps its value, but the amounts above have already been refreshed and the
    // record counts as calculated.
    if (r.ManualFlag(GensenManual::GensenGak)) {
        r.CalcStatus = GensenStatus::Calculated;
        return;
    }
    // When deductions exceed income, the taxable income is clamped to 0 instead of going negative.
    const int32_t taxable = std::max(CheckedSub(r.SyoKouGak, r.KouGakKei), 0);
    int32_t tax = CalcAnnualTax(taxable, r.JutakGaku, rules.CalendarYear);
    if (tax < 0) {
        r.GensenGak = r.Chousyu;
        r.CalcStatus = GensenStatus::NotSubject;
        return;
    }
    if (rules.HasuuCut) {
        // For example, 123,456 becomes 1,234.56, is truncated to 1,234, and becomes 123,400.
        tax = TruncateAmount(tax / 100.0) * 100;
    }
    r.GensenGak = tax;
    r.CalcStatus = GensenStatus::Calculated;
}

} // namespace

int32_t RoundHalf(long double x) {
    // Adding 0.5 toward the sign before truncating makes 2.5 become 3 and −2.5 become −3.
    return TruncateAmount(x >= 0 ? x + 0.5L : x - 0.5L);
}

int32_t CalcEmploymentIncome(int32_t payment) {
    // Band rounding comes first, so every threshold below is compared with the rounded payment.
    const int32_t a = BandRounded(payment);
    // For example, 1,000,000 gives 350,000, and 2,000,000 gives 2,000,000 × 0.7 − 180,000 =
    // 1,220,000.
    if (a <= 650999) {
        return 0;
    }
    if (a <= 1618999) {
        return a - 650000;
    }
    const long double x = a;
    if (a <= 1619999) {
        return RoundHalf(x * 0.6L - 2400);
    }
    if (a <= 1621999) {
        return RoundHalf(x * 0.6L - 2000);
    }
    if (a <= 1623999) {
        return RoundHalf(x * 0.6L - 1200);
    }
    if (a <= 1627999) {
        return RoundHalf(x * 0.6L - 400);
    }
    if (a <= 1799999) {
        return RoundHalf(x * 0.6L);
    }
    if (a <= 3599999) {
        return RoundHalf(x * 0.7L - 180000);
    }
    if (a <= 6599999) {
        return RoundHalf(x * 0.8L - 540000);
    }
    if (a <= 9999999) {
        // From here on the result is truncated instead of rounded half away from zero.
        return TruncateAmount(x * 0.9L - 1200000);
    }
    if (a <= 14999999) {
        return TruncateAmount(x * 0.95L - 1700000);
    }
    return a - 2450000;
}

int32_t CalcSpouseSpecial(int32_t spouseIncome) {
    for (const SpouseSpecialRow& row : kSpouseSpecialTable) {
        if (row.Below > spouseIncome) {
            return row.Deduction;
        }
    }
    return 0;
}

bool HasSurtax(int calendarYear) {
    return calendarYear >= 2013 && calendarYear <= 2037;
}

int32_t CalcAnnualTax(int32_t taxableIncome, int32_t housingLoanCredit, int calendarYear) {
    // The taxable income is cut down to whole thousands first; for example, 1,234,567 becomes
    // 1,234,000.
    const int32_t d = TruncateAmount(taxableIncome / 1000.0) * 1000;
    const TaxBracket* bracket = std::find_if(std::begin(kTaxBracketTable), std::end(kTaxBracketTable),
                                             [d](const TaxBracket& b) { return b.Limit >= d; });
    if (bracket == std::end(kTaxBracketTable)) {
        return -1;
    }
    double x = d * bracket->Rate - bracket->Subtraction;
    x -= housingLoanCredit;
    if (HasSurtax(calendarYear)) {
        // For example, 100,000 becomes 102,100. The credit has already been taken off, so the
        // surtax applies to the amount after it.
        x = static_cast<double>(x * 1.021L);
    }
    // A credit larger than the tax would make x negative, so the result is clamped to 0; this
    // keeps −1 reserved for the case above the brackets.
    return std::max(TruncateAmount(x), 0);
}

void AdjustYearEnd(TGensenRecordOld& record, const TAdjustmentRules& rules) {
    Adjust(record, rules);
}
void AdjustYearEnd(TGensenRecord28& record, const TAdjustmentRules& rules) {
    Adjust(record, rules);
}

void RunYearEndAdjustment(TWithholdingState& state, int slot) {
    // If summing throws, nothing has been written, because the totals are applied only after the
    // whole file was read.
    LoadAnnualTotals(state, slot);
    const TAdjustmentRules rules{CalendarYearOf(state.SessionInfo.EraName, state.SessionInfo.EraYear),
                                 state.GensenOptions.HasuuCut};
    if (state.NewFormat()) {
        AdjustYearEnd(state.GensenTable28[slot], rules);
    } else {
        AdjustYearEnd(state.GensenTableOld[slot], rules);
    }
}

} // namespace withholding
