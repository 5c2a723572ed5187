#pragma once

#include <cstdint>

#pragma pack(push, 1)

// One employee of the register (500 bytes). The fields are filled in with the register.
struct TMemberRecord {
    uint8_t Raw[500];
};

#pragma pack(pop)

static_assert(sizeof(TMemberRecord) == 500);
