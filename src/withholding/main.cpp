/*
 * Starts the withholding program unless another instance already holds the guard; a refused second
 * start still exits with 0.
 */
#include "platform/AppSetup.h"
#include "platform/SingleInstance.h"
#include "withholding/Startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetUpApplication(app, QStringLiteral("Zephalo8･Tarnwick"));
    SingleInstance guard(QStringLiteral("ZephaloG7"));
    if (!guard.Acquire()) {
        RefuseSecondStart(guard, QStringLiteral("Zephalo8･源泉徴収"));
        return 0;
    }
    return withholding::RunWithholdingProgram(app, guard);
}
