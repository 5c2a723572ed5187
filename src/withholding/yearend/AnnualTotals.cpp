/*
 * Sums each employee's taxable pay, social insurance and income tax over every period of a payroll
 * year file, and writes those sums into the withholding records except where the user has set an
 * amount by hand. SumAnnualTotals reads one period at a time into a single heap buffer. A
 * StampIndex is built once from the register and maps each paid slot's creation stamp to the
 * register slots that share it. LoadAnnualTotals runs the same sum over a register holding only
 * one slot, so all other slots match nothing. Apply writes to the Heisei-28 or the older record
 * table, following the state's layout.
 */
#include "withholding/yearend/AnnualTotals.h"

#include "formats/ItemIndexes.h"
#include "formats/YearFile.h"
#include "platform/CheckedMath.h"
#include "withholding/Common.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace withholding {

namespace {

// The stored length is capped at the size of Data, so a length field larger than the buffer still
// gives a view that stays inside it.
std::string_view StampOf(const TMemberRecord& member) {
    return {member.Stamp.Data, std::min<std::size_t>(member.Stamp.Length, sizeof member.Stamp.Data)};
}

// The register's slots ordered by creation stamp, so that each paid slot of a period finds its
// employees by a binary search instead of a comparison with all eighty. Several slots may hold the same
// stamp, and each of them collects the pay; free slots are left out.
class StampIndex {
public:
    // Slots are numbered from 1 to kMaxMembers, as in every loop of these files.
    explicit StampIndex(const SlotTable<TMemberRecord>& members) {
        for (int slot = 1; slot <= kMaxMembers; ++slot) {
            if (!members[slot].Stamp.Empty()) {
                entries_.push_back({StampOf(members[slot]), slot});
            }
        }
        // Sorting by stamp and then by slot puts equal stamps next to each other, in slot order;
        // ForEachSlotOf depends on this. The views point into members' records, so the index must
        // not outlive that table.
        std::sort(entries_.begin(), entries_.end());
    }

    // Calls f with every slot of the register that holds the stamp.
    template <class F>
    void ForEachSlotOf(std::string_view stamp, F&& f) const {
        // Slot 0 sorts below every real slot, so {stamp, 0} lands on the first entry with that
        // stamp. For example, with entries (A,3), (B,1), (B,7) and stamp B, the search starts at
        // (B,1) and calls f with 1 and then 7.
        auto it = std::lower_bound(entries_.begin(), entries_.end(), Entry{stamp, 0});
        for (; it != entries_.end() && it->stamp == stamp; ++it) {
            f(it->slot);
        }
    }

private:
    struct Entry {
        std::string_view stamp;
        int slot;
        // The defaulted comparison compares the stamp first and then the slot, which gives the
        // order the constructor sorts by.
        auto operator<=>(const Entry&) const = default;
    };
    std::vector<Entry> entries_;
};

template <class Record>
void Apply(Record& record, const TAnnualTotals& totals) {
    // Each amount is refreshed only when its override flag is clear, so a hand-set amount survives
    // every reload.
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
    // Value-initialised, so every slot starts at zero, and a register slot whose stamp never
    // appears in any period stays zero.
    SlotTable<TAnnualTotals> totals{};
    const StampIndex index(members);
    // One buffer is reused for all periods; each read replaces the previous period's images.
    auto period = std::make_unique<TPeriodImages>();
    TPeriodBlockReader file(yearFile);
    for (int p = 1; p <= kPeriodCount; ++p) {
        file.ReadPeriod(p, *period);
        for (int j = 1; j <= kMaxMembers; ++j) {
            const TMemberRecord& paid = period->MemberTable[j];
            // A free slot in a period carries no pay and is skipped.
            if (paid.Stamp.Empty()) {
                continue;
            }
            const TSikyuRecord& sikyu = period->SikyuTable[j];
            const TKoujoRecord& koujo = period->KoujoTable[j];
            // Each register slot with the same stamp receives the full amount, so duplicate stamps
            // count the pay more than once.
            index.ForEachSlotOf(StampOf(paid), [&](int i) {
                TAnnualTotals& t = totals[i];
                // CheckedAdd is used instead of plain addition, so a sum leaving the 32-bit range
                // ends the whole summation instead of wrapping.
                t.Siharai = CheckedAdd(t.Siharai, sikyu.Amount[SikyuIndex::TaxableTotal]);
                t.SyahoGaku = CheckedAdd(t.SyahoGaku, koujo.Amount[KoujoIndex::SocialInsuranceTotal]);
                t.Chousyu = CheckedAdd(t.Chousyu, koujo.Amount[KoujoIndex::IncomeTax]);
            });
        }
    }
    return totals;
}

void LoadAnnualTotals(TWithholdingState& state, int slot) {
    SlotTable<TMemberRecord> one{};
    // All other slots keep empty stamps, so the index holds only this slot and the file is still
    // read in full.
    one[slot] = state.MemberTable[slot];
    Apply(state, slot, SumAnnualTotals(state.SessionInfo.YearFileName, one)[slot]);
}

void LoadAllAnnualTotals(TWithholdingState& state) {
    const SlotTable<TAnnualTotals> totals =
        SumAnnualTotals(state.SessionInfo.YearFileName, state.MemberTable);
    for (int slot = 1; slot <= kMaxMembers; ++slot) {
        // Each slot, including free ones, is passed to Apply; a free slot receives zeros unless
        // its override flags are set.
        Apply(state, slot, totals[slot]);
    }
}

} // namespace withholding
