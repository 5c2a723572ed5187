#pragma once

#include <QString>

struct TGensenHeader;

namespace withholding {

// The payer dialog's fields: the address lines and the phone number of the withholding data file's
// header. The company name beside them is only shown.
struct TCorpInfoForm {
    QString Jusyo1;
    QString Jusyo2;
    QString TelNo;
};

constexpr int kPayerAddressMaxBytes = 44;
constexpr int kPayerTelMaxBytes = 14;

TCorpInfoForm CorpInfoFormOf(const TGensenHeader& header);

// Each field cut to its limit (the form then shows it cut), then stored trimmed of leading and trailing
// blanks.
void StoreCorpInfo(TCorpInfoForm& form, TGensenHeader& header);

} // namespace withholding
