// A payroll year file written by another program or damaged: its size check, the header, loading a
// period, the texts of its employees, and a save that must leave the strings canonical and the other
// periods' entries of the header as they were. All in memory, on the bytes the file operations read and
// write, so that a run covers thousands of inputs a second. Input: the year header and the block of one
// period (the rest of the file zero), or with a first byte of 0xFF the whole file as it is, of any size.
#include "FuzzSupport.h"

#include "formats/MemberTexts.h"
#include "formats/YearFile.h"

#include <cstring>
#include <memory>

namespace {

// The file of an input in the 0xFF form. The other form fills the header and one block of a file that is
// otherwise zero: one such file serves every input and is set back to zero behind it, so that no input
// pays for making 1.2 MB.
QByteArray RawFileOf(const uint8_t* data, std::size_t size) {
    return FuzzBytes(data + 1, size - 1);
}

QByteArray& ZeroFile() {
    static QByteArray file(kYearFileSize, '\0');
    return file;
}

void Fill(QByteArray& file, int blockOffset, const uint8_t* data, std::size_t size) {
    const std::size_t header = std::min<std::size_t>(size, kYearHeaderSize);
    std::memcpy(file.data(), data, header);
    const std::size_t block = std::min<std::size_t>(size - header, kPeriodBlockSize);
    std::memcpy(file.data() + blockOffset, data + header, block);
}

void Run(QByteArray& file, int period) {
    if (file.size() != kYearFileSize) {
        return; // a damaged file is reported before any byte of it is read; nothing is written into it
    }
    static auto images = std::make_unique<TPeriodImages>();
    static auto reloaded = std::make_unique<TPeriodImages>();
    const TPayrollYearHeader before = YearHeaderIn(file);
    LoadPeriodFrom(file, period, *images);
    images->YearHeader = before;
    for (int slot = 1; slot <= kMaxMembers; ++slot) {
        const TMemberRecord& member = images->MemberTable[slot];
        MemberKubunText(member);
        member.Simei.ToUnicode();
        member.Busyo.ToUnicode();
    }
    images->PeriodHeader.CompanyName.ToUnicode();

    SavePeriodInto(file, period, *images);
    FUZZ_CHECK(file.size() == kYearFileSize);
    const TPayrollYearHeader after = YearHeaderIn(file);
    FUZZ_CHECK(std::memcmp(&images->YearHeader, &after, sizeof after) == 0);
    // Only the period's own entries of the header change.
    TPayrollYearHeader expected = before;
    expected.Saved(period) = 1;
    FUZZ_CHECK(std::memcmp(&expected, &after, sizeof after) == 0);
    LoadPeriodFrom(file, period, *reloaded);
    FUZZ_CHECK(std::memcmp(&reloaded->PeriodHeader, &images->PeriodHeader, sizeof images->PeriodHeader) == 0);
    FUZZ_CHECK(std::memcmp(reloaded->MemberTable.Bytes(), images->MemberTable.Bytes(),
                           images->MemberTable.ByteSize()) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    if (data[0] == 0xFF) {
        QByteArray file = RawFileOf(data, size);
        Run(file, 1);
        return 0;
    }
    const int period = data[0] % kPeriodCount + 1;
    const int32_t blockOffset = YearFilePeriodOffset(period - 1);
    QByteArray& file = ZeroFile();
    Fill(file, blockOffset, data + 1, size - 1);
    Run(file, period);
    std::memset(file.data(), 0, kYearHeaderSize);
    std::memset(file.data() + blockOffset, 0, kPeriodBlockSize);
    return 0;
}
