#pragma once

#include "formats/TaxTables.h"
#include "formats/YearFile.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace payroll {

// The monthly premiums the employee editor fills in from a health-insurance grade.
struct TGradePremiums {
    int32_t KenhoRyo = 0; // health
    int32_t KaigoRyo = 0; // nursing care
    int32_t KoseiRyo = 0; // pension
    int32_t Kakekin = 0;  // pension fund

    friend bool operator==(const TGradePremiums&, const TGradePremiums&) = default;
};

// The grade whose standard amount the pension premiums are taken from: the grade moved into the
// table's pension range, and never outside the table's grades.
int PensionGrade(const TKenhoGradeTable& table, int grade);

// The premiums of a grade at the period's rates (percent of the standard monthly remuneration, half a
// yen rounding down); none when the grade is not one of the table. Throws OverflowError for rates that
// give no 32-bit amount.
std::optional<TGradePremiums> PremiumsOfGrade(const TKenhoGradeTable& table, const TPeriodHeader& rates,
                                              int grade);

// The grade picker's line of a grade: its range of monthly remuneration and its standard amount.
QString GradeListLine(const TKenhoGrade& grade);

} // namespace payroll
