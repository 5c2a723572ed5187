#include "payroll/workbook/Startup.h"
#include "platform/AppSetup.h"
#include "platform/SingleInstance.h"

#include <QApplication>

// Starts the application. When another instance already holds the single-instance guard, this
// start is refused and exits with 0 before any payroll code runs.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetUpApplication(app, QStringLiteral("Zephalo8"));
    SingleInstance guard(QStringLiteral("Zephalo5"));
    if (!guard.Acquire()) {
        RefuseSecondStart(guard, QStringLiteral("Zephalo8"));
        return 0;
    }
    return payroll::RunPayrollProgram(app, guard);
}
