#pragma once

#include "formats/TableFiles.h"
#include "formats/YearFile.h"
#include "payroll/settings/ItemTables.h"
#include "payroll/settings/OptionRecord.h"

#include <QString>

namespace payroll {

// The payroll program's state: the globals of the program, one object for the whole run.
// Windows and the engine reach it by reference; every test makes its own.
struct TPayrollState : TPeriodImages {
    TSessionInfo SessionInfo;
    QString ProgramFolder; // with a trailing slash
    QString IniPath;
    QString DataFolder; // with a trailing slash
    bool FirstRun = false;

    // The tax and grade tables read at start (MonthlyTaxTable, BonusTaxTable, GradeTable, TableFileNames,
    // TableFileCount).
    TTableImages Tables;

    // Operating options and payslip items: the item tables hold the settings of the kind (salary or
    // bonus) loaded last, and the layouts are built from them.
    TOptionRecord OptionRecord{};
    TItemTable<kKintaiRows> KintaiItems{};
    TItemTable<kSikyuRows> SikyuItems{};
    TItemTable<kKoujoRows> KoujoItems{};
    TItemTable<kSonotaRows> SonotaItems{};
    TItemLayout<kKintaiRows> KintaiLayout{};
    TItemLayout<kSikyuRows> SikyuLayout{};
    TItemLayout<kKoujoRows> KoujoLayout{};
    TItemLayout<kSonotaRows> SonotaLayout{};

    // The calculation engine.
    // Per slot: whether the last bonus calculation could compute the income tax itself.
    SlotTable<bool> BonusTaxComputed{};
};

} // namespace payroll
