#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#pragma pack(push, 1)

// One employee's attendance values of a period: days, decimal hours and counts held as doubles.
// What each index means is in formats/ItemIndexes.h.
struct TKintaiRecord {
    double Value[25]; // 16..24 reserved
};

// One employee's payments of a period in whole yen. ManualFlag(k + 1), read as ManualFlagOfAmount(k),
// belongs to Amount[k]: when it is on, the calculation keeps the stored amount instead of computing it.
struct TSikyuRecord {
    int32_t Amount[29];      // 22..28 reserved
    uint8_t ManualFlags[30]; // ManualFlag(1..30)
    uint8_t Padding[2];

    uint8_t& ManualFlag(int j) { return ManualFlags[FlagIndex(j)]; }
    uint8_t ManualFlag(int j) const { return ManualFlags[FlagIndex(j)]; }
    uint8_t& ManualFlagOfAmount(int k) { return ManualFlag(k + 1); }
    uint8_t ManualFlagOfAmount(int k) const { return ManualFlag(k + 1); }

private:
    static std::size_t FlagIndex(int j) {
        if (j < 1 || j > 30) {
            throw std::out_of_range("payment manual flag out of range");
        }
        return static_cast<std::size_t>(j - 1);
    }
};

// One employee's deductions of a period in whole yen, with the manual flags as in TSikyuRecord.
struct TKoujoRecord {
    int32_t Amount[27];      // 20..26 reserved
    uint8_t ManualFlags[25]; // ManualFlag(1..25)
    uint8_t Padding[3];

    uint8_t& ManualFlag(int j) { return ManualFlags[FlagIndex(j)]; }
    uint8_t ManualFlag(int j) const { return ManualFlags[FlagIndex(j)]; }
    uint8_t& ManualFlagOfAmount(int k) { return ManualFlag(k + 1); }
    uint8_t ManualFlagOfAmount(int k) const { return ManualFlag(k + 1); }

private:
    static std::size_t FlagIndex(int j) {
        if (j < 1 || j > 25) {
            throw std::out_of_range("deduction manual flag out of range");
        }
        return static_cast<std::size_t>(j - 1);
    }
};

#pragma pack(pop)

static_assert(sizeof(TKintaiRecord) == 200);
static_assert(offsetof(TKintaiRecord, Value) == 0);

static_assert(sizeof(TSikyuRecord) == 148);
static_assert(offsetof(TSikyuRecord, Amount) == 0);
static_assert(offsetof(TSikyuRecord, ManualFlags) == 116);
static_assert(offsetof(TSikyuRecord, Padding) == 146);

static_assert(sizeof(TKoujoRecord) == 136);
static_assert(offsetof(TKoujoRecord, Amount) == 0);
static_assert(offsetof(TKoujoRecord, ManualFlags) == 108);
static_assert(offsetof(TKoujoRecord, Padding) == 133);
