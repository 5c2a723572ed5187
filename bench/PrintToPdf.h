#pragma once

#include "PrintFloor.h"
#include "platform/Messages.h"
#include "print/PrintJob.h"

#include <QPrinter>
#include <QString>
#include <benchmark/benchmark.h>
#include <chrono>

// Times a print job, every run into the PDF file at path as the file dialog would answer, and beside it
// the floor (the job's recorded pages drawn the plainest way onto the same printer), alternately in the
// same run: the counters give both times in milliseconds and the ratio. A job that does not print ends
// the benchmark as an error rather than timing the failure.
inline void TimePrintJobToPdf(benchmark::State& bench, QPrinter& printer, const PrintJobRequest& request,
                              const QString& path) {
    using Clock = std::chrono::steady_clock;
    const std::vector<RecordingSurface> pages = RecordJobPages(printer, request);
    const QString floorPath = path + QStringLiteral(".floor.pdf");
    std::chrono::duration<double, std::milli> own{};
    std::chrono::duration<double, std::milli> floor{};
    for (auto _ : bench) {
        const auto start = Clock::now();
        MessageHook::QueueFileName(path);
        if (RunPrintJob(printer, request) != PrintJobResult::Printed) {
            bench.SkipWithError("the print job failed");
            return;
        }
        own += Clock::now() - start;
        bench.PauseTiming();
        const auto floorStart = Clock::now();
        const bool drawn = DrawFloor(printer, pages, floorPath);
        floor += Clock::now() - floorStart;
        bench.ResumeTiming();
        if (!drawn) {
            bench.SkipWithError("the floor did not print");
            return;
        }
    }
    const double runs = static_cast<double>(bench.iterations());
    bench.counters["own_ms"] = own.count() / runs;
    bench.counters["floor_ms"] = floor.count() / runs;
    bench.counters["ratio"] = own.count() / floor.count();
}
