#pragma once

#include "formats/GensenRecords.h"
#include "formats/ShortString.h"
#include "formats/SlotTable.h"

#include <QString>
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// The 300-byte header of a withholding data file: the payer's address and phone.
struct TGensenHeader {
    ShortString<64> Jusyo1; // address line 1
    ShortString<64> Jusyo2; // address line 2
    ShortString<16> TelNo;  // phone number
    uint8_t Unused147[153];
};

#pragma pack(pop)

static_assert(sizeof(TGensenHeader) == 300);
static_assert(offsetof(TGensenHeader, Jusyo1) == 0);
static_assert(offsetof(TGensenHeader, Jusyo2) == 65);
static_assert(offsetof(TGensenHeader, TelNo) == 130);
static_assert(offsetof(TGensenHeader, Unused147) == 147);

// One year's withholding data in memory. Record n of each table belongs to employee slot n of the
// register; only the table of the year's layout (IsNewFormatYear) is loaded, saved and compared, the
// other stays zero.
struct TGensenData {
    TGensenHeader GensenHeader{};
    SlotTable<TGensenRecordOld> GensenTableOld{};
    SlotTable<TGensenRecord28> GensenTable28{};

    void Clear() { *this = TGensenData{}; }
};

// Whether a withholding data file's or a payroll year file's name (folder ignored) belongs to a year
// of the Heisei-28 layout: every era but 平成, and 平成28 on. The year is the one or two digits behind
// the era.
bool IsNewFormatYear(const QString& path);

constexpr qint64 kGensenFileSizeOld = 300 + 80 * 500;
constexpr qint64 kGensenFileSize28 = 300 + 80 * 1500;
static_assert(kGensenFileSizeOld == sizeof(TGensenHeader) + SlotTable<TGensenRecordOld>::ByteSize());
static_assert(kGensenFileSize28 == sizeof(TGensenHeader) + SlotTable<TGensenRecord28>::ByteSize());

// Every operation below opens the file once and closes it again. A failure throws IoError with the
// text for the user and leaves the data in memory as they were.

// Reads the header and the 80 records of the file's layout (by its name) into data; the other table
// is left alone. A file whose size is not its layout's is damaged: a read failure that says so.
void LoadGensenFile(const QString& path, TGensenData& data);

// Writes the header and the 80 records of the file's layout as one new file in place of the old one:
// a failed write leaves the old file as it was. A damaged file (another size) is never written.
void SaveGensenFile(const QString& path, const TGensenData& data);

// Whether data differ in any byte from what the file holds (header and the records of its layout); a
// missing file counts as all zero.
bool GensenFileDiffers(const QString& path, const TGensenData& data);
