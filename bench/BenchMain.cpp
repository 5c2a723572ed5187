#include "platform/AppSetup.h"
#include "platform/Messages.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// The reports draw with the program's fonts on a screenless application; messages go to the test hook,
// so a benchmark never waits for a window.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    MessageHook::Enable([](const QString&) {});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
