#pragma once

#include "AgainstFloor.h"
#include "PrintFloor.h"
#include "platform/Messages.h"
#include "print/PrintJob.h"

#include <QPrinter>
#include <QString>
#include <benchmark/benchmark.h>

// Times a print job, every run into the PDF file at path as the file dialog would answer, against its
// floor: the job's recorded pages drawn the plainest way onto the same printer. Register the benchmark
// with UseManualTime(). A job that does not print ends the benchmark as an error rather than timing the
// failure.
inline void TimePrintJobToPdf(benchmark::State& bench, QPrinter& printer, const PrintJobRequest& request,
                              const QString& path) {
    const std::vector<RecordingSurface> pages = RecordJobPages(printer, request);
    const QString floorPath = path + QStringLiteral(".floor.pdf");
    bool failed = false;
    RunAgainstFloor(
        bench,
        [&] {
            MessageHook::QueueFileName(path);
            if (!failed && RunPrintJob(printer, request) != PrintJobResult::Printed) {
                failed = true;
                bench.SkipWithError("the print job failed");
            }
        },
        [&] {
            if (!failed && !DrawFloor(printer, pages, floorPath)) {
                failed = true;
                bench.SkipWithError("the floor did not print");
            }
        });
}
