#pragma once

#include "formats/MemberRecord.h"
#include "formats/SlotTable.h"

#include <QString>
#include <cstdint>

namespace withholding {

struct TWithholdingState;

// One employee's sums over the fifteen periods of a payroll year file.
struct TAnnualTotals {
    int32_t Siharai = 0;   // taxable payment totals
    int32_t SyahoGaku = 0; // social insurance totals
    int32_t Chousyu = 0;   // income tax withheld
};

// The sums of every slot of members over all fifteen periods (saved or not) of the year file, each
// period read once for all slots. A period's slot counts for every slot of members with the same
// creation stamp, so an employee whose slot moved during the year still collects every period; an
// empty stamp matches nobody. Throws IoError (file missing or shorter than fifteen periods) and
// OverflowError.
SlotTable<TAnnualTotals> SumAnnualTotals(const QString& yearFile, const SlotTable<TMemberRecord>& members);

// Refreshes the payment total, the social insurance total and the tax withheld of the slot's record of
// the year's layout from the payroll year file, each unless the user has set it by hand.
void LoadAnnualTotals(TWithholdingState& state, int slot);

// The same for every slot, the year file read once for all.
void LoadAllAnnualTotals(TWithholdingState& state);

} // namespace withholding
