// The postal-code file "YubinNo.dat", which comes from outside, and the postal code as typed. Input: a
// first byte giving the length of the typed text (up to 15 bytes, read as Latin-1), then the text, then
// the file.
#include "FuzzSupport.h"

#include "platform/IoError.h"
#include "withholding/entry/PostalCode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t typed = std::min<std::size_t>(data[0] % 16, size - 1);
    const QString code = withholding::FormatPostalCode(
        QString::fromLatin1(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(typed)));
    FUZZ_CHECK(code.size() <= 8);
    const QString path =
        PutFuzzFile(QStringLiteral("YubinNo.dat"), FuzzBytes(data + 1 + typed, size - 1 - typed));
    try {
        const auto address = withholding::LookupPostalFile(path, code);
        FUZZ_CHECK(!address || address->size() <= 99);
    } catch (const IoError&) {
    }
    return 0;
}
