#pragma once

#include "formats/MemberRecord.h"
#include "formats/PeriodRecords.h"
#include "formats/ShortString.h"
#include "formats/SlotTable.h"

#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>

class QFile;

#pragma pack(push, 1)

// The 128-byte header of a payroll year file.
struct TPayrollYearHeader {
    uint8_t Reserved[8];
    uint8_t SavedFlags[16];  // period p at index p - 1 (byte 7 + p of the file)
    int32_t BonusMonthOf[3]; // periods 13..15
    int32_t BonusDayOf[3];
    uint8_t Reserved2[80];

    uint8_t& Saved(int period) { return SavedFlags[period - 1]; }
    uint8_t Saved(int period) const { return SavedFlags[period - 1]; }
    int32_t& BonusMonth(int period) { return BonusMonthOf[period - 13]; }
    int32_t& BonusDay(int period) { return BonusDayOf[period - 13]; }
    int32_t BonusMonth(int period) const { return BonusMonthOf[period - 13]; }
    int32_t BonusDay(int period) const { return BonusDayOf[period - 13]; }
};

// The company information of a period and its scheduled working time (1,384 bytes).
struct TPeriodHeader {
    ShortString<44> CompanyName;
    uint8_t Reserved1[3];
    int32_t PayMonthShift;
    uint8_t Reserved2[8];
    uint8_t BusinessType;
    uint8_t Reserved3[3];
    int32_t PayDay;
    int32_t ScheduledDays;
    double ScheduledHours;
    uint8_t Reserved4[16];
    double DailyHours;
    double EmploymentRate;
    double HealthRate;
    double CareRate;
    double PensionRate;
    double FundRate;
    uint8_t Reserved5[216];
    int64_t CorporateNumber;
    uint8_t Reserved6[1016];
};

#pragma pack(pop)

static_assert(sizeof(TPayrollYearHeader) == 128);
static_assert(offsetof(TPayrollYearHeader, SavedFlags) == 8);
static_assert(offsetof(TPayrollYearHeader, BonusMonthOf) == 24);
static_assert(offsetof(TPayrollYearHeader, BonusDayOf) == 36);

static_assert(sizeof(TPeriodHeader) == 1384);
static_assert(offsetof(TPeriodHeader, CompanyName) == 0);
static_assert(offsetof(TPeriodHeader, PayMonthShift) == 48);
static_assert(offsetof(TPeriodHeader, BusinessType) == 60);
static_assert(offsetof(TPeriodHeader, PayDay) == 64);
static_assert(offsetof(TPeriodHeader, ScheduledDays) == 68);
static_assert(offsetof(TPeriodHeader, ScheduledHours) == 72);
static_assert(offsetof(TPeriodHeader, DailyHours) == 96);
static_assert(offsetof(TPeriodHeader, EmploymentRate) == 104);
static_assert(offsetof(TPeriodHeader, HealthRate) == 112);
static_assert(offsetof(TPeriodHeader, CareRate) == 120);
static_assert(offsetof(TPeriodHeader, PensionRate) == 128);
static_assert(offsetof(TPeriodHeader, FundRate) == 136);
static_assert(offsetof(TPeriodHeader, CorporateNumber) == 360);

constexpr int kPeriodCount = 15;
constexpr int32_t kPeriodBlockSize = 80104;
constexpr int32_t kYearFileSize = 128 + kPeriodCount * kPeriodBlockSize;
static_assert(sizeof(TPeriodHeader) + 80 * (sizeof(TMemberRecord) + sizeof(TKintaiRecord) +
                                            sizeof(TSikyuRecord) + sizeof(TKoujoRecord)) ==
              kPeriodBlockSize);

// Which year file and period are open.
struct TSessionInfo {
    QString YearFileName; // full path
    QString EraName;      // two characters, e.g. "令和"
    int32_t EraYear = 0;
    int32_t Period = 0; // 1..15; 0 before the first selection
};

// The in-memory images of the open period, byte for byte what the file holds.
struct TPeriodImages {
    TPayrollYearHeader YearHeader{};
    TPeriodHeader PeriodHeader{};
    SlotTable<TMemberRecord> MemberTable{};
    SlotTable<TKintaiRecord> KintaiTable{};
    SlotTable<TSikyuRecord> SikyuTable{};
    SlotTable<TKoujoRecord> KoujoTable{};
};

constexpr int32_t kYearHeaderSize = sizeof(TPayrollYearHeader);

// Offset of the block of period n + 1 (n = 0..14). Throws OverflowError for an n whose offset does not fit.
int32_t YearFilePeriodOffset(int32_t n);

// The year file of an era year in the data folder (with its trailing slash), e.g.
// ".../平成30年給与･賞与.dat".
QString YearFileName(const QString& dataFolder, const QString& eraName, int32_t eraYear);

// The withholding data file of an era year in the data folder, e.g. ".../源泉徴収(令和8年).dat"; while it
// exists, deleting an employee moves the later employees against their withholding records, which are
// kept by slot.
QString WithholdingDataFileName(const QString& dataFolder, const QString& eraName, int32_t eraYear);

// Every operation below opens the file for one read or write and closes it again. An input/output
// failure (missing file, short read, write error) throws IoError with the text for the user and leaves
// the images in memory as they were. A file whose size is not kYearFileSize is damaged: every
// operation reports it and none writes into it. A write replaces the whole file at once, so a failure
// leaves it as it was.

// Opens an existing year file for reading; never creates one. A file whose size is not the layout's
// was shortened or written by another program: IoError reports it as damaged.
void OpenYearFileForReading(QFile& file, const QString& path);

// Creates the file all zero, private to the user, unless it exists already (an existing file is never
// touched).
void CreateYearFile(const QString& path);

// Reads the block of the period into the period images; the year header is not read.
void LoadPeriod(const QString& path, int32_t period, TPeriodImages& images);

// A year file opened for reading only, once for several periods (a report that reads earlier periods
// of the year). The blocks go into images that the caller provides, never into the open period.
class TPeriodBlockReader {
public:
    // Throws IoError when the file cannot be opened or is damaged.
    explicit TPeriodBlockReader(const QString& path);
    ~TPeriodBlockReader();
    TPeriodBlockReader(const TPeriodBlockReader&) = delete;
    TPeriodBlockReader& operator=(const TPeriodBlockReader&) = delete;

    // Reads the block of the period; the year header is not read. Throws IoError.
    void ReadPeriod(int32_t period, TPeriodImages& images);

private:
    QString path_;
    std::unique_ptr<QFile> file_;
};

// Writes the period's block, with its strings in canonical form, and marks the period saved in the
// header; a bonus's pay date goes with it. The rest of the header is the file's: the other periods'
// entries stay as the file has them, and the images' year header becomes the file's.
void SavePeriod(const QString& path, int32_t period, TPeriodImages& images);

// Deletes a period: its saved flag (and a bonus's pay date) off in the file's header, the period images
// zeroed, and a zero block written in its place; the images' year header becomes the file's.
void ClearPeriod(const QString& path, int32_t period, TPeriodImages& images);

// The same on the bytes of a whole year file in memory (kYearFileSize bytes, else invalid_argument): the
// file operations above are these between one read and one write.
TPayrollYearHeader YearHeaderIn(const QByteArray& file);
void LoadPeriodFrom(const QByteArray& file, int32_t period, TPeriodImages& images);
void SavePeriodInto(QByteArray& file, int32_t period, TPeriodImages& images);
void ClearPeriodIn(QByteArray& file, int32_t period, TPeriodImages& images);

// Whether the period's images differ from its copy in the file. The strings that a save writes in
// canonical form (company name, and the name and department of every slot) are made canonical in memory;
// the file's copy is compared in the same form, so bytes left behind a string's length by another writer
// are no change. A file that cannot be read throws IoError.
bool PeriodDiffersFromFile(const QString& path, int32_t period, TPeriodImages& images);

// The year file of the calendar year before the open era year, named with the era in force on 1 January
// of that year (the year before 令和2 is 平成31, before 令和1 it is 平成30).
QString PreviousYearFileName(const QString& dataFolder, const QString& eraName, int32_t eraYear);

// The current calendar year - 1988.
int32_t CurrentHeiseiYear();

// Years of 平成24 and before are shown and saved but not calculated (from 2013 on).
bool IsUncalculatedYear(const QString& eraName, int32_t eraYear);
