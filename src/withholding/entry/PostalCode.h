#pragma once

#include <QString>
#include <optional>

namespace withholding {

// The postal code of an entry window as shown after leaving the field: the digits among its first 10
// characters as NNN-NNNN (NNN-NN for four or five digits, the digits alone for up to three; an eighth
// digit is dropped). An empty field stays empty.
QString FormatPostalCode(const QString& text);

// The seven characters a formatted code is looked up by: its characters 1-3 and 5-8, with "00" behind
// a code of five digits (NNN-NN).
QString PostalLookupKey(const QString& code);

// The address of the postal-code file (code page 932, one entry a line: seven digits, a separator, the
// address) for a formatted code: characters 9-107 of the first line whose first seven match the key;
// only those 107 bytes of a line are read into memory. Nothing when the file does not exist or no line
// matches; throws IoError (the file and the reason) when it exists but is not a regular file or cannot
// be read.
std::optional<QString> LookupPostalFile(const QString& path, const QString& code);

} // namespace withholding
