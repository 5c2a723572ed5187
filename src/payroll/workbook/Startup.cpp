/*
 * Runs the payroll program once the single-instance guard is held: settings folder, main window, a
 * raise handler for a second launch, and the Qt event loop. A failed folder setup or window
 * creation ends it with exit code 0.
 */
#include "payroll/workbook/Startup.h"

#include "payroll/Common.h"
#include "payroll/workbook/Main.h"
#include "platform/BringToFront.h"
#include "platform/SettingsFolder.h"
#include "platform/SettingsFolderStart.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <memory>

namespace payroll {

int RunPayrollProgram(QApplication& app, SingleInstance& guard) {
    auto state = std::make_unique<TPayrollState>();
    if (!PrepareSettingsFolder(state->ProgramFolder, state->IniPath)) {
        return 0;
    }
    TfmMain fmMain(*state);
    if (!fmMain.FormCreate()) {
        return 0;
    }
    guard.SetRaiseHandler([&fmMain] { BringToFront(&fmMain); });
    fmMain.Start();
    return app.exec();
}

} // namespace payroll
