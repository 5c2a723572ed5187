#include "AgainstFloor.h"
#include "formats/ItemIndexes.h"
#include "formats/YearFile.h"
#include "support/YearFileBuilder.h"
#include "withholding/Common.h"
#include "withholding/yearend/AnnualTotals.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace withholding {

namespace {

constexpr int kEmployees = 80;

// A year of 80 employees paid in all fifteen periods; the year file is read again at every iteration
// (from the page cache, as at a start that follows the payroll program's saves). The floor reads the
// whole year file once.
void BM_LoadAnnualTotals(benchmark::State& bench) {
    QTemporaryDir dir;
    auto state = std::make_unique<TWithholdingState>();
    state->DataFolder = dir.path() + QStringLiteral("/");
    state->SessionInfo = {YearFileName(state->DataFolder, QStringLiteral("令和"), 8), QStringLiteral("令和"),
                          8, 12};
    YearFileBuilder year(state->SessionInfo.YearFileName);
    for (int period = 1; period <= kPeriodCount; ++period) {
        for (int slot = 1; slot <= kEmployees; ++slot) {
            // Slots shift once mid-year, as after a deletion, so matching by stamp does real work.
            const int at = period > 6 ? (slot % kEmployees) + 1 : slot;
            year.AddMember(at, QStringLiteral("260101_%1").arg(slot, 6, 10, QLatin1Char('0')));
            year.Block().SikyuTable[at].Amount[SikyuIndex::TaxableTotal] = 250000 + slot;
            year.Block().KoujoTable[at].Amount[KoujoIndex::SocialInsuranceTotal] = 37000;
            year.Block().KoujoTable[at].Amount[KoujoIndex::IncomeTax] = 5000;
        }
        year.Save(period);
    }
    for (int slot = 1; slot <= kEmployees; ++slot) {
        state->MemberTable[slot].Stamp.Assign(QStringLiteral("260101_%1").arg(slot, 6, 10, QLatin1Char('0')));
    }
    RunAgainstFloor(
        bench,
        [&] {
            LoadAllAnnualTotals(*state);
            benchmark::DoNotOptimize(state->GensenTable28[kEmployees].Siharai);
        },
        [&] {
            QFile file(state->SessionInfo.YearFileName);
            benchmark::DoNotOptimize(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.read(kYearFileSize);
            benchmark::DoNotOptimize(bytes.constData());
        });
}
BENCHMARK(BM_LoadAnnualTotals)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

} // namespace withholding

BENCHMARK_MAIN();
