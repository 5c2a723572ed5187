#include "withholding/yearend/AnnualTotals.h"

#include "formats/ItemIndexes.h"
#include "formats/YearFile.h"
#include "platform/CheckedMath.h"
#include "withholding/Common.h"

#include <memory>

namespace withholding {

namespace {

bool SameStamp(const TMemberRecord& a, const TMemberRecord& b) {
    return !a.Stamp.Empty() && a.Stamp.Text() == b.Stamp.Text();
}

template <class Record>
void Apply(Record& record, const TAnnualTotals& totals) {
    if (!record.ManualFlag(GensenManual::Siharai)) {
        record.Siharai = totals.Siharai;
    }
    if (!record.ManualFlag(GensenManual::SyahoGaku)) {
        record.SyahoGaku = totals.SyahoGaku;
    }
    if (!record.ManualFlag(GensenManual::Chousyu)) {
        record.Chousyu = totals.Chousyu;
    }
}

void Apply(TWithholdingState& state, int slot, const TAnnualTotals& totals) {
    if (state.NewFormat()) {
        Apply(state.GensenTable28[slot], totals);
    } else {
        Apply(state.GensenTableOld[slot], totals);
    }
}

} // namespace

SlotTable<TAnnualTotals> SumAnnualTotals(const QString& yearFile, const SlotTable<TMemberRecord>& members) {
    SlotTable<TAnnualTotals> totals{};
    auto period = std::make_unique<TPeriodImages>();
    for (int p = 1; p <= kPeriodCount; ++p) {
        LoadPeriod(yearFile, p, *period);
        for (int j = 1; j <= kMaxMembers; ++j) {
            const TMemberRecord& paid = period->MemberTable[j];
            if (paid.Stamp.Empty()) {
                continue;
            }
            const TSikyuRecord& sikyu = period->SikyuTable[j];
            const TKoujoRecord& koujo = period->KoujoTable[j];
            for (int i = 1; i <= kMaxMembers; ++i) {
                if (!SameStamp(members[i], paid)) {
                    continue;
                }
                TAnnualTotals& t = totals[i];
                t.Siharai = CheckedAdd(t.Siharai, sikyu.Amount[SikyuIndex::TaxableTotal]);
                t.SyahoGaku = CheckedAdd(t.SyahoGaku, koujo.Amount[KoujoIndex::SocialInsuranceTotal]);
                t.Chousyu = CheckedAdd(t.Chousyu, koujo.Amount[KoujoIndex::IncomeTax]);
            }
        }
    }
    return totals;
}

void LoadAnnualTotals(TWithholdingState& state, int slot) {
    SlotTable<TMemberRecord> one{};
    one[slot] = state.MemberTable[slot];
    Apply(state, slot, SumAnnualTotals(state.SessionInfo.YearFileName, one)[slot]);
}

void LoadAllAnnualTotals(TWithholdingState& state) {
    const SlotTable<TAnnualTotals> totals =
        SumAnnualTotals(state.SessionInfo.YearFileName, state.MemberTable);
    for (int slot = 1; slot <= kMaxMembers; ++slot) {
        Apply(state, slot, totals[slot]);
    }
}

} // namespace withholding
