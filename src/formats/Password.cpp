/*
 * Creates and checks the start-up password values that the settings file keeps. MakePasswordDigest
 * derives a 32-byte PBKDF2-HMAC-SHA-256 key from the password bytes and a salt, then joins the
 * marker, the count, the hex salt and the hex key with '$'. VerifyPassword chooses its check by
 * the marker: a marked value goes through ParseDigest and is derived again with the stored salt
 * and count, while an unmarked value is compared byte by byte under the legacy key. The remaining
 * functions move the value and the legacy key to and from the IniFile.
 */
#include "formats/Password.h"

#include "platform/IniFile.h"

#include <charconv>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>
#include <string_view>

namespace {

constexpr std::string_view kMarker = "pbkdf2-sha256";
// This length is used for every derived key, and a parsed key must have exactly this length.
constexpr std::size_t kKeyBytes = 32;

// Writes lower-case hex with two digits per byte, high nibble first, so the byte 0xA5 becomes
// "a5".
std::string Hex(const std::uint8_t* data, std::size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0x0F];
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Rejects an empty text or an odd length; "0aFF" gives {0x0A, 0xFF}, and on a bad digit it returns
// false with only the bytes decoded so far.
bool FromHex(std::string_view text, std::vector<std::uint8_t>& out) {
    if (text.empty() || text.size() % 2 != 0) {
        return false;
    }
    out.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int high = HexDigit(text[i]);
        int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        out.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return true;
}

bool Derive(const Cp932String& password, const std::vector<std::uint8_t>& salt, int iterations,
            std::uint8_t (&key)[kKeyBytes]) {
    // Returns true only when OpenSSL returns 1.
    return PKCS5_PBKDF2_HMAC(password.View().data(), static_cast<int>(password.Size()), salt.data(),
                             static_cast<int>(salt.size()), iterations, EVP_sha256(), kKeyBytes, key) == 1;
}

struct ParsedDigest {
    int iterations = 0;
    std::vector<std::uint8_t> salt;
    std::vector<std::uint8_t> key;
};

// The '$' must come right after the marker, so "pbkdf2-sha256x..." counts as an earlier-versions
// value and not as a damaged digest.
bool StartsWithMarker(std::string_view text) {
    return text.size() > kMarker.size() && text.substr(0, kMarker.size()) == kMarker &&
           text[kMarker.size()] == '$';
}

// The rest is split at its first two '$'; any later '$' stays in the key part, where it fails the
// hex check.
bool ParseDigest(std::string_view text, ParsedDigest& out) {
    if (!StartsWithMarker(text)) {
        return false;
    }
    std::string_view rest = text.substr(kMarker.size() + 1);
    std::size_t dollar1 = rest.find('$');
    if (dollar1 == std::string_view::npos) {
        return false;
    }
    std::size_t dollar2 = rest.find('$', dollar1 + 1);
    if (dollar2 == std::string_view::npos) {
        return false;
    }
    std::string_view count = rest.substr(0, dollar1);
    std::string_view salt = rest.substr(dollar1 + 1, dollar2 - dollar1 - 1);
    std::string_view key = rest.substr(dollar2 + 1);
    // At most 10 decimal digits (up to 9,999,999,999) always fit in a long long, so from_chars
    // cannot overflow before the range check.
    if (count.empty() || count.size() > 10 ||
        count.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    long long iterations = 0;
    std::from_chars(count.data(), count.data() + count.size(), iterations);
    if (iterations < kPasswordIterationsMin || iterations > kPasswordIterationsMax) {
        return false;
    }
    out.iterations = static_cast<int>(iterations);
    // The salt may be any non-empty hex of even length, but the key must decode to exactly 32
    // bytes.
    return FromHex(salt, out.salt) && FromHex(key, out.key) && out.key.size() == kKeyBytes;
}

} // namespace

Cp932String MakePasswordDigest(const Cp932String& password, const std::vector<std::uint8_t>& salt,
                               int iterations) {
    std::uint8_t key[kKeyBytes];
    // An empty salt, a count below 1 or a failed derivation throws, so a returned digest always
    // parses.
    if (salt.empty() || iterations < 1 || !Derive(password, salt, iterations, key)) {
        throw std::runtime_error("PBKDF2 failed");
    }
    std::string text(kMarker);
    text += '$';
    text += std::to_string(iterations);
    text += '$';
    text += Hex(salt.data(), salt.size());
    text += '$';
    text += Hex(key, kKeyBytes);
    return Cp932String(std::move(text));
}

Cp932String MakePasswordDigest(const Cp932String& password) {
    std::vector<std::uint8_t> salt(kPasswordSaltBytes);
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) {
        throw std::runtime_error("no random bytes for the password salt");
    }
    return MakePasswordDigest(password, salt, kPasswordIterations);
}

bool IsPasswordDigest(const Cp932String& stored) {
    ParsedDigest parsed;
    return ParseDigest(stored.View(), parsed);
}

bool VerifyPassword(const Cp932String& typed, const Cp932String& stored, std::uint8_t legacyKey) {
    // With no password set, any typed text is accepted.
    if (stored.Empty()) {
        return true;
    }
    if (StartsWithMarker(stored.View())) {
        // A value marked as a digest that does not parse is damaged: it accepts nothing.
        ParsedDigest parsed;
        if (!ParseDigest(stored.View(), parsed)) {
            return false;
        }
        std::uint8_t key[kKeyBytes];
        if (!Derive(typed, parsed.salt, parsed.iterations, key)) {
            return false;
        }
        return CRYPTO_memcmp(key, parsed.key.data(), kKeyBytes) == 0;
    }
    // Each typed byte plus legacyKey, modulo 256, must equal the stored byte; with key 3, 'A'
    // (0x41) must be stored as 0x44.
    if (typed.Size() != stored.Size()) {
        return false;
    }
    for (std::size_t i = 0; i < typed.Size(); ++i) {
        if (static_cast<std::uint8_t>(typed.At(i) + legacyKey) != stored.At(i)) {
            return false;
        }
    }
    return true;
}

bool PasswordBytes(const QString& text, Cp932String& bytes) {
    bool ok = true;
    // ok turns false when a character has no code page 932 form; bytes is assigned in either case.
    bytes = Cp932String::FromUnicode(text, &ok);
    return ok;
}

Cp932String ReadStoredPassword(const IniFile& ini) {
    return ini.ReadBytes(kPasswordSection, kPasswordKey, Cp932String());
}

std::uint8_t ReadLegacyPasswordKey(const IniFile& ini) {
    int key = ini.ReadInteger(kPasswordSection, kLegacyPasswordKeyName, kLegacyPasswordKeyDefault);
    // A setting outside 0..255 falls back to the default key rather than being cut to one byte.
    if (key < 0 || key > 255) {
        key = kLegacyPasswordKeyDefault;
    }
    return static_cast<std::uint8_t>(key);
}

void WriteStoredPassword(IniFile& ini, const Cp932String& stored) {
    ini.WriteBytes(kPasswordSection, kPasswordKey,
                   Sjis(QStringLiteral("\"")) + stored + Sjis(QStringLiteral("\"")));
}
