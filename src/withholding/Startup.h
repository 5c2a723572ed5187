#pragma once

class QApplication;

class SingleInstance;

namespace withholding {

// The withholding program from its start to its end, once the single-instance guard is held: settings
// folder, windows, message loop. Returns the exit code.
int RunWithholdingProgram(QApplication& app, SingleInstance& guard);

} // namespace withholding
