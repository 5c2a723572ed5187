/*
 * Runs the program once the single-instance guard is held: the settings folder, the main window
 * built on a heap state, the numeric-edit options copied into their shared switches, then the
 * event loop.
 */
#include "withholding/Startup.h"

#include "platform/BringToFront.h"
#include "platform/NumEdit.h"
#include "platform/SettingsFolderStart.h"
#include "platform/SingleInstance.h"
#include "withholding/Common.h"
#include "withholding/Main.h"

#include <QApplication>
#include <memory>

namespace withholding {

int RunWithholdingProgram(QApplication& app, SingleInstance& guard) {
    auto state = std::make_unique<TWithholdingState>();
    // A failed preparation ends with exit code 0, before any window is made.
    if (!PrepareSettingsFolder(state->ProgramFolder, state->IniPath)) {
        return 0;
    }
    TfmMain fmMain(*state);
    TNumEdit::AutoSelect = state->GensenOptions.AutoSelect;
    TNumEdit::InputOverN = state->GensenOptions.InputOverN;
    guard.SetRaiseHandler([&fmMain] { BringToFront(&fmMain); });
    fmMain.show();
    return app.exec();
}

} // namespace withholding
