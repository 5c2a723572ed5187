#pragma once

class QWidget;

namespace withholding {

struct TWithholdingState;

// Whether the data folder is there to choose from; an existing but empty folder still is. When it is
// not, the user is told and the program ends.
bool DataFolderPresent(const TWithholdingState& state);

// The choice of a payroll year file in the data folder, asked again after a file whose name is not a
// payroll year file's. On a choice the session (the file, its era and year, period 12) and GensenFile
// are set; false when the user cancelled, after the message that the program cannot start.
bool ChooseYearFile(QWidget* parent, TWithholdingState& state);

} // namespace withholding
