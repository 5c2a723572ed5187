#pragma once

#include "formats/GensenFile.h"
#include "formats/YearFile.h"
#include "withholding/settings/OptionLogic.h"

#include <QString>

namespace withholding {

// The withholding-slip program's state: the globals of the program, one object for the whole run.
// Windows and the logic reach it by reference; every test makes its own. The withholding data
// (GensenHeader, GensenTableOld, GensenTable28) are its base.
struct TWithholdingState : TGensenData {
    TSessionInfo SessionInfo; // Period is always 12
    QString ProgramFolder;    // with a trailing slash
    QString IniPath;
    QString DataFolder; // with a trailing slash

    // Of the chosen payroll year file: its header, and the company and register of its last month
    // with data.
    TPayrollYearHeader YearHeader{};
    TPeriodHeader PeriodHeader{};
    SlotTable<TMemberRecord> MemberTable{};

    TGensenOptions GensenOptions; // loaded when the settings dialog is made, changed by its OK

    QString GensenFile; // the open year's withholding data file
    QString YearLabel;  // "令和8年分"

    // Whether the open year keeps its records in the Heisei-28 layout.
    bool NewFormat() const { return IsNewFormatYear(SessionInfo.YearFileName); }
};

// An employee in service: the slot is used and its status is 在職.
bool IsActiveEmployee(const TWithholdingState& state, int slot);

// The withholding data file of an era year of the open era: "源泉徴収(令和8年).dat" in the data folder.
QString GensenFileName(const TWithholdingState& state, int32_t eraYear);

} // namespace withholding
