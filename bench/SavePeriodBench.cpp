#include "formats/YearFile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Saving a period writes the whole year file (1.2 MB) to a temporary file, syncs it and renames it
// over the old one: the price of a save that is complete or not at all. The sync goes to the disk of
// the temporary folder, so the figure depends on it.
void BM_SavePeriod(benchmark::State& bench) {
    QTemporaryDir dir;
    const QString path = YearFileName(dir.path() + QStringLiteral("/"), QStringLiteral("令和"), 8);
    CreateYearFile(path);
    auto images = std::make_unique<TPeriodImages>();
    images->PeriodHeader.CompanyName.Assign(QStringLiteral("株式会社テスト"));
    for (auto _ : bench) {
        SavePeriod(path, 4, *images);
    }
}
BENCHMARK(BM_SavePeriod)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
