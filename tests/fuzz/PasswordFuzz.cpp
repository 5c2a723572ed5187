// The stored password value comes from the settings file: its parsing and verification, whatever it
// holds. Input: the typed text, a NUL byte, the stored value.
#include "FuzzSupport.h"

#include "formats/Password.h"

#include <charconv>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view typed = input.substr(0, split);
    const std::string_view stored =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    const Cp932String storedValue{std::string(stored)};
    const bool digest = IsPasswordDigest(storedValue);
    if (digest) {
        // The count lies within the accepted range; a derivation of up to ten million rounds is legal but
        // too slow to repeat here, so only the cheap ones are verified.
        const std::size_t first = stored.find('$');
        const std::size_t second = stored.find('$', first + 1);
        long long count = 0;
        std::from_chars(stored.data() + first + 1, stored.data() + second, count);
        FUZZ_CHECK(count >= kPasswordIterationsMin && count <= kPasswordIterationsMax);
        if (count > 20000) {
            return 0;
        }
    }
    const bool accepted = VerifyPassword(Cp932String(std::string(typed)), storedValue, 3);
    FUZZ_CHECK(!stored.empty() || accepted);
    return 0;
}
