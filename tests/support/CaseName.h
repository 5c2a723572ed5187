#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>

// The name of a parameterised case from its description ("a way up" becomes "AWayUp"), so that a
// failure and the list of tests say which case it is; test names take letters and digits only.
inline std::string CaseName(std::string_view what) {
    std::string name;
    bool wordStart = true;
    for (char c : what) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 && std::isalnum(byte)) {
            name += wordStart ? static_cast<char>(std::toupper(byte)) : c;
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return name;
}

// The name generator of case types that carry their description in what.
struct NameFromWhat {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return CaseName(info.param.what);
    }
};
