#pragma once

#include "platform/Reporter.h"

namespace withholding {

struct TWithholdingState;

enum class YearLoadResult {
    Loaded,
    NoSavedMonth, // the year cannot be worked on: the program ends
    Failed,       // an input/output error, reported; the data in memory are incomplete
};

// Loads the chosen year into the state (the session, the data folder and GensenFile set): the company
// and register of the payroll year's last saved month, this year's withholding data file or else a
// carry-over of last year's, the annual totals and the 乙欄 flag of every slot, and the year label. Every
// failure is told to the user here, through reporter.
//
// The carry-over takes last year's header, and each employee's record through last year's register of
// its latest saved month (matched by creation stamp); the amounts calculated last year, the override
// flags and the status start afresh. When last year's payroll year file cannot give a register, only
// the header is carried over and the user is told; when last year's withholding data file cannot be read,
// the error is shown and the year starts as one without a previous year.
YearLoadResult LoadYearData(TWithholdingState& state, TReporter& reporter);

// Compares the data in memory with GensenFile (a missing file counts as all zero) and, with ask and a
// difference, asks the save question: mrYes, mrNo or mrCancel; otherwise mrNo. A file that cannot be
// read is reported and then, with ask, the question is asked as for a change, so the window can always
// close and the data in memory can still be saved.
int CheckModified(const TWithholdingState& state, bool ask, TReporter& reporter);

// Writes the year's withholding data file whole; false after the failure was reported.
bool SaveYearData(const TWithholdingState& state, TReporter& reporter);

} // namespace withholding
