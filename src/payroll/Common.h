#pragma once

#include "formats/TableFiles.h"
#include "formats/YearFile.h"

#include <QString>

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
};
