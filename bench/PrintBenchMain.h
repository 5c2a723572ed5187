#pragma once

#include "platform/AppSetup.h"
#include "platform/Messages.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <stdexcept>

// The printing benchmarks draw with the program's fonts on a screenless application. A message means
// the printed run went wrong, so it ends the benchmark instead of being timed as a success.
inline int RunPrintBenchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    MessageHook::Enable([](const QString& what) { throw std::runtime_error(what.toStdString()); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
