#pragma once

#include "formats/TaxTables.h"

#include <QString>
#include <array>
#include <cstdint>

inline const QString kMonthlyTaxTableFile = QStringLiteral("税額表(給与).dat");
inline const QString kBonusTaxTableFile = QStringLiteral("税額表(賞与).dat");
inline const QString kGradeTableFile = QStringLiteral("健康保険料額表.dat");

// The three tables read at start, the paths they were looked for under, and how many were read.
struct TTableImages {
    TMonthlyTaxTable MonthlyTaxTable{};
    TBonusTaxTable BonusTaxTable{};
    TKenhoGradeTable GradeTable{};
    std::array<QString, 3> TableFileNames; // monthly, bonus, grades: full paths
    int32_t TableFileCount = 0;            // 0..3
};

// Looks for the three files in programFolder (with a trailing slash) and reads each one that holds at
// least its full size into its image. A missing, unreadable or short file is not counted and leaves its
// image as it was. Never throws and shows nothing: the caller decides what too few tables mean.
void LoadTableFiles(const QString& programFolder, TTableImages& tables);
