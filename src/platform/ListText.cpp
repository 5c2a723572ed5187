#include "platform/ListText.h"

#include <algorithm>
#include <string>

namespace {

bool IsAsciiUpper(unsigned char c) {
    return c >= 'A' && c <= 'Z';
}

// Letters folded to lower case; the bytes of double-byte characters are left alone, since a trail
// byte may look like a letter.
std::string FoldCase(const Cp932String& text) {
    std::string folded = text.Bytes();
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const auto c = static_cast<unsigned char>(folded[i]);
        if (IsCp932LeadByte(c)) {
            ++i;
        } else if (IsAsciiUpper(c)) {
            folded[i] = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

} // namespace

int CompareListText(const Cp932String& a, const Cp932String& b) {
    const std::string fa = FoldCase(a);
    const std::string fb = FoldCase(b);
    const std::size_t n = std::min(fa.size(), fb.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(fa[i]);
        const auto cb = static_cast<unsigned char>(fb[i]);
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    return fa.size() == fb.size() ? 0 : (fa.size() < fb.size() ? -1 : 1);
}
