/*
 * Converts between the GensenHeader's address and phone fields and the dialog's Unicode texts.
 * Each text is cut to its byte limit through CP932 encoding before it is stored trimmed.
 */
#include "withholding/settings/CorpInfoLogic.h"

#include "formats/GensenFile.h"
#include "platform/NumericText.h"
#include "platform/TextTrim.h"

namespace withholding {

namespace {

QString Cut(const QString& text, int maxBytes) {
    // The text round-trips through Cp932String so the limit applies to the encoded form rather
    // than to the count of Unicode characters.
    return CutToMaxLength(Cp932String::FromUnicode(text), maxBytes).ToUnicode();
}

} // namespace

TCorpInfoForm CorpInfoFormOf(const TGensenHeader& header) {
    return {header.Jusyo1.ToUnicode(), header.Jusyo2.ToUnicode(), header.TelNo.ToUnicode()};
}

void StoreCorpInfo(TCorpInfoForm& form, TGensenHeader& header) {
    form.Jusyo1 = Cut(form.Jusyo1, kPayerAddressMaxBytes);
    form.Jusyo2 = Cut(form.Jusyo2, kPayerAddressMaxBytes);
    form.TelNo = Cut(form.TelNo, kPayerTelMaxBytes);
    // Only the header value is trimmed; the form keeps its blanks.
    header.Jusyo1.Assign(TrimBlanks(form.Jusyo1));
    header.Jusyo2.Assign(TrimBlanks(form.Jusyo2));
    header.TelNo.Assign(TrimBlanks(form.TelNo));
}

} // namespace withholding
