#pragma once

#include "platform/Messages.h"
#include "print/PrintJob.h"

#include <QPrinter>
#include <QString>
#include <benchmark/benchmark.h>

// Times a print job, every run into the PDF file at path as the file dialog would answer. A job that
// does not print ends the benchmark as an error rather than timing the failure.
inline void TimePrintJobToPdf(benchmark::State& bench, QPrinter& printer, const PrintJobRequest& request,
                              const QString& path) {
    for (auto _ : bench) {
        MessageHook::QueueFileName(path);
        if (RunPrintJob(printer, request) != PrintJobResult::Printed) {
            bench.SkipWithError("the print job failed");
            return;
        }
    }
}
