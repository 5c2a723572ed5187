#pragma once

#include "formats/MemberRecord.h"
#include "formats/PeriodRecords.h"
#include "formats/ShortString.h"
#include "formats/SlotTable.h"

#include <QString>
#include <cstddef>
#include <cstdint>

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
