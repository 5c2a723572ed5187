#pragma once

class QApplication;
class SingleInstance;

// The withholding program from its start to its end, once the single-instance guard is held: settings
// folder, windows, message loop. Returns the exit code.
int RunWithholdingProgram(QApplication& app, SingleInstance& guard);

// The refused second start: the message, then the running copy comes to the front.
void RefuseSecondStart(SingleInstance& guard);
