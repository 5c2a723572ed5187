#pragma once

class QApplication;

class SingleInstance;

namespace payroll {

// The payroll program from its start to its end, once the single-instance guard is held:
// settings folder, windows, message loop. Returns the exit code.
int RunPayrollProgram(QApplication& app, SingleInstance& guard);

} // namespace payroll
