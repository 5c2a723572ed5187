#pragma once

#include <array>

// An array indexed first..first + N - 1 as the program counts (pay forms 1..3, option flags 1..12);
// an index outside the range throws std::out_of_range.
template <class T, int N>
struct OneBasedArray {
    std::array<T, N> Items{};

    T& operator[](int i) { return Items.at(static_cast<std::size_t>(i - 1)); }
    const T& operator[](int i) const { return Items.at(static_cast<std::size_t>(i - 1)); }
    static constexpr int Size() { return N; }

    friend bool operator==(const OneBasedArray&, const OneBasedArray&) = default;
};
