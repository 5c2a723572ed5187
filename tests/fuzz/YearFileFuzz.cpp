// A payroll year file written by another program or damaged: its size check, the header reads, loading
// a period, the texts of its employees, and a save that must leave the strings canonical. Input: the
// year header and the block of one period (the rest of the file zero), or with a first byte of 0xFF the
// whole file as it is, of any size.
#include "FuzzSupport.h"

#include "formats/MemberTexts.h"
#include "formats/YearFile.h"
#include "formats/YearFileHeaders.h"
#include "platform/IoError.h"

#include <cstring>
#include <memory>

namespace {

QByteArray FileOf(const uint8_t* data, std::size_t size) {
    if (size > 0 && data[0] == 0xFF) {
        return FuzzBytes(data + 1, size - 1);
    }
    QByteArray file(kYearFileSize, '\0');
    const int period = size > 0 ? data[0] % kPeriodCount : 0;
    const std::size_t header = std::min<std::size_t>(size > 0 ? size - 1 : 0, kYearHeaderSize);
    std::memcpy(file.data(), data + 1, header);
    const std::size_t block = std::min<std::size_t>(size - 1 - header, kPeriodBlockSize);
    if (size > 1 + header) {
        std::memcpy(file.data() + YearFilePeriodOffset(period), data + 1 + header, block);
    }
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QString path = PutFuzzFile(QStringLiteral("令和8年給与･賞与.dat"), FileOf(data, size));
    auto images = std::make_unique<TPeriodImages>();
    TPayrollYearHeader header{};
    try {
        header = ReadYearHeader(path);
        for (int period = 1; period <= kPeriodCount; ++period) {
            ReadPeriodHeader(path, period);
        }
    } catch (const IoError&) {
        return 0; // a damaged file is reported; nothing more is read from it or written into it
    }
    const int period = size > 0 && data[0] != 0xFF ? data[0] % kPeriodCount + 1 : 1;
    LoadPeriod(path, period, *images);
    images->YearHeader = header;
    for (int slot = 1; slot <= kMaxMembers; ++slot) {
        const TMemberRecord& member = images->MemberTable[slot];
        MemberKubunText(member);
        member.Simei.ToUnicode();
        member.Busyo.ToUnicode();
    }
    images->PeriodHeader.CompanyName.ToUnicode();
    SavePeriod(path, period, *images);
    FUZZ_CHECK(images->YearHeader.Saved(period) == 1);
    auto reloaded = std::make_unique<TPeriodImages>();
    LoadPeriod(path, period, *reloaded);
    FUZZ_CHECK(std::memcmp(&reloaded->PeriodHeader, &images->PeriodHeader, sizeof images->PeriodHeader) == 0);
    FUZZ_CHECK(ReadYearHeader(path).Saved(period) == 1);
    return 0;
}
