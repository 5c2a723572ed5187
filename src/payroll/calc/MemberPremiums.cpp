/*
 * Works out an employee's monthly health, care, pension and fund premiums from a health-insurance
 * grade and the period's rates, and formats a grade for the picker. Health and care premiums use
 * the grade's own standard amount. Pension and fund premiums use the standard of the grade that
 * PensionGrade moves into the pension range.
 */
#include "payroll/calc/MemberPremiums.h"

#include "payroll/calc/Rounding.h"
#include "platform/NumberFormat.h"

#include <algorithm>

namespace payroll {

namespace {

int32_t Premium(double ratePercent, int32_t standard) {
    // E.g. a rate of 10 on a standard of 300,000 gives 30,000 before RoundSocialInsurance.
    return RoundSocialInsurance(ratePercent / 100 * standard);
}

bool IsGrade(const TKenhoGradeTable& table, int grade) {
    // Grades are 1-based and bounded by the smaller of the table's count and kGrades.
    return grade >= 1 && grade <= std::min(table.GradeCount, kGrades);
}

} // namespace

int PensionGrade(const TKenhoGradeTable& table, int grade) {
    int p = grade;
    // The pension range applies only when it is well formed. With a range of 4..35, grade 2
    // becomes 4 and grade 40 becomes 35.
    if (table.PensionLowest >= 1 && table.PensionHighest >= table.PensionLowest) {
        p = std::clamp(p, table.PensionLowest, table.PensionHighest);
    }
    // max(1, …) keeps the upper bound at or above the lower one, so std::clamp gets valid bounds
    // even for a table without grades.
    return std::clamp(p, 1, std::max(1, std::min(table.GradeCount, kGrades)));
}

std::optional<TGradePremiums> PremiumsOfGrade(const TKenhoGradeTable& table, const TPeriodHeader& rates,
                                              int grade) {
    if (!IsGrade(table, grade)) {
        return std::nullopt;
    }
    const int32_t standard = table.Grade(grade).Standard;
    const int32_t pensionStandard = table.Grade(PensionGrade(table, grade)).Standard;
    TGradePremiums p;
    p.KenhoRyo = Premium(rates.HealthRate, standard);
    p.KaigoRyo = Premium(rates.CareRate, standard);
    p.KoseiRyo = Premium(rates.PensionRate, pensionStandard);
    p.Kakekin = Premium(rates.FundRate, pensionStandard);
    return p;
}

QString GradeListLine(const TKenhoGrade& grade) {
    // The top grade has no upper limit; its column stays blank instead of showing the stored maximum.
    const QString upper = grade.Upper == kNoUpperLimit ? QStringLiteral("         ")
                                                       : Format(u"%9.0n", {static_cast<double>(grade.Upper)});
    return Format(u"%9.0n円以上 ", {static_cast<double>(grade.Lower)}) + upper +
           Format(u"円未満  %9.0n円", {static_cast<double>(grade.Standard)});
}

} // namespace payroll
