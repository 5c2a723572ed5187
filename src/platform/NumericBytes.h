#pragma once

#include "platform/Cp932.h"

#include <QString>
#include <string>
#include <string_view>

// Byte steps shared by the numeric conversions of typed and stored text.
namespace NumericBytes {

inline std::string WithoutSeparators(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c != ',' && c != ' ') {
            out += c;
        }
    }
    return out;
}

// Trimming takes away control characters and blanks, not the ideographic space.
inline std::string TrimBytes(const std::string& s) {
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && static_cast<unsigned char>(s[begin]) <= ' ') {
        ++begin;
    }
    while (end > begin && static_cast<unsigned char>(s[end - 1]) <= ' ') {
        --end;
    }
    return s.substr(begin, end - begin);
}

inline QString Ascii(const std::string& s) {
    return Cp932String(s).ToUnicode();
}

} // namespace NumericBytes
