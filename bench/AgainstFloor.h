#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

// Runs the work and its floor (the same task done the plainest way) in turn at every iteration, so that
// both see the same machine and the same load, and reports the work's time as the benchmark's time with
// the floor's time per iteration ("floor_ms") and the ratio of the two beside it. Register the
// benchmark with UseManualTime(). The work may end the run with SkipWithError.
template <class Work, class Floor>
void RunAgainstFloor(benchmark::State& bench, Work&& work, Floor&& floor) {
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> workTotal{}, floorTotal{};
    for (auto _ : bench) {
        const auto start = Clock::now();
        floor();
        const auto between = Clock::now();
        work();
        const auto end = Clock::now();
        floorTotal += between - start;
        workTotal += end - between;
        bench.SetIterationTime(std::chrono::duration<double>(end - between).count());
        if (bench.error_occurred()) {
            return;
        }
    }
    const double iterations = static_cast<double>(bench.iterations());
    bench.counters["floor_ms"] = floorTotal.count() * 1e3 / iterations;
    bench.counters["ratio"] = workTotal.count() / floorTotal.count();
}
