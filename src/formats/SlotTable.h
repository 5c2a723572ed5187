#pragma once

#include <array>
#include <cstring>
#include <stdexcept>

constexpr int kMaxMembers = 80;

// The 80 employee slots of a period, numbered 1..80 like the register; contiguous, so that the whole
// table is one block of the period in the year file.
template <class Record>
struct SlotTable {
    std::array<Record, kMaxMembers> Slots;

    Record& operator[](int slot) { return Slots.at(CheckedIndex(slot)); }
    const Record& operator[](int slot) const { return Slots.at(CheckedIndex(slot)); }

    void Clear() { std::memset(static_cast<void*>(Slots.data()), 0, sizeof Slots); }
    char* Bytes() { return reinterpret_cast<char*>(Slots.data()); }
    const char* Bytes() const { return reinterpret_cast<const char*>(Slots.data()); }
    static constexpr std::size_t ByteSize() { return sizeof(Record) * kMaxMembers; }

private:
    static std::size_t CheckedIndex(int slot) {
        if (slot < 1 || slot > kMaxMembers) {
            throw std::out_of_range("employee slot out of range");
        }
        return static_cast<std::size_t>(slot - 1);
    }
};
