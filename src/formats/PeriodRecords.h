#pragma once

#include <cstdint>

#pragma pack(push, 1)

// One employee's attendance, payment and deduction values of a period. The fields are filled in
// with the period records.
struct TKintaiRecord {
    uint8_t Raw[200];
};

struct TSikyuRecord {
    uint8_t Raw[148];
};

struct TKoujoRecord {
    uint8_t Raw[136];
};

#pragma pack(pop)

static_assert(sizeof(TKintaiRecord) == 200);
static_assert(sizeof(TSikyuRecord) == 148);
static_assert(sizeof(TKoujoRecord) == 136);
