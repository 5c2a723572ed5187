#pragma once

#include "formats/YearFile.h"

#include <QString>
#include <cstdint>

namespace payroll {

struct TPayrollState;

// The company part of the period header as the company dialog shows it: the texts of its fields and the
// states of its buttons.
struct TCorpInfoForm {
    QString Syamei;       // company name
    QString HouNo;        // corporate number, 13 digits or empty
    QString Sikyubi;      // pay day 1..31
    bool SikyuM1 = false; // payslips are for the month before the pay month
    QString JikanD;       // daily working hours
    bool Jigyo = true;    // 一般事業所 (else それ以外)
    QString KoyRitu;      // employment insurance, percent
    QString KenRitu;      // health
    QString KaiRitu;      // nursing care
    QString NenRitu;      // pension
    QString KknRitu;      // pension fund
};

// The rates whose change means the employees' monthly premiums must be set again.
struct TInsuranceRates {
    double Health = 0;
    double Care = 0;
    double Pension = 0;
    double Fund = 0;
};

constexpr int kCompanyNameMaxBytes = 44;

// The employee's share of employment insurance by business type: 一般事業所 0.5 %, それ以外 0.6 %.
double EmploymentRateOf(bool jigyo);

// "%6.3f"
QString FormatRate(double rate);

// Rates that are 0 get their defaults: employment 0.5 with 一般事業所, care 0.79, pension 9.091.
// Health and pension-fund rates stay as they are.
void ApplyCorpInfoDefaults(TPeriodHeader& header);

// The fields filled from the header; daily hours in the time style of the options.
TCorpInfoForm CorpInfoFormOf(const TPeriodHeader& header, int timeStyle);

TInsuranceRates InsuranceRatesOf(const TPeriodHeader& header);

// The 13-digit corporate number: the first seven characters times 1,000,000 plus the next six. An empty
// text gives 0. Throws ConvertError for text that is not a number.
int64_t StrToCorpNumber(const QString& text);

// Where OK sends the user when a check fails.
enum class CorpInfoFocus {
    Stored, // the values were stored
    Stay,   // not stored; the focus stays where it is
    edSyamei,
    edJikanD,
    edSikyubi,
    edKoyRitu,
    btKenRitu, // the health rate is chosen with the prefecture picker
    edKaiRitu,
    edNenRitu,
    edHouNo,
};

// OK of the company dialog: checks the form in order and shows the first failure's message, or stores it
// into the open period's header, writes DefJikanD and CorpName to the settings file, takes the name into
// the options and tells the user when a premium rate changed from `remembered`. Returns where the focus
// goes, or Stored. A failed settings write shows its message and leaves the header as it was.
CorpInfoFocus AcceptCorpInfo(TPayrollState& state, const TCorpInfoForm& form,
                             const TInsuranceRates& remembered);

} // namespace payroll
