// The names of the files in the data folder, which anyone can create there: the year-file name parser
// that the year lists and the withholding program's file choice rely on. Input: a name in UTF-8, or with
// a first byte of 0xFF in the system's file-name encoding.
#include "FuzzSupport.h"

#include "formats/YearFile.h"
#include "formats/YearFileNameParse.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QString name = size > 0 && data[0] == 0xFF ? QFile::decodeName(FuzzBytes(data + 1, size - 1))
                                                     : QString::fromUtf8(FuzzBytes(data, size));
    const std::optional<EraYear> parsed = ParseYearFileName(QStringLiteral("/data/") + name);
    if (!parsed) {
        return 0;
    }
    // A name taken as a year file is one of an era the calendar knows, and the program's own name of
    // that year reads back the same.
    FUZZ_CHECK(parsed->EraName.size() == 2);
    FUZZ_CHECK(parsed->Year >= 1 && parsed->Year <= 99);
    FUZZ_CHECK(CalendarYearOf(parsed->EraName, parsed->Year) != 0);
    const std::optional<EraYear> again =
        ParseYearFileName(YearFileName(QStringLiteral("/data/"), parsed->EraName, parsed->Year));
    FUZZ_CHECK(again && again->EraName == parsed->EraName && again->Year == parsed->Year);
    return 0;
}
