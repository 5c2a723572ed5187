#pragma once

#include "platform/Cp932.h"

#include <QString>
#include <cstdint>
#include <vector>

class IniFile;

// The start-up password as the settings file keeps it (section "Option", key "ListFile", in double
// quotes). Both programs verify it; only the payroll program writes it.
//
// Stored forms:
//   empty                                       no password
//   pbkdf2-sha256$<count>$<salt hex>$<key hex>   PBKDF2-HMAC-SHA-256 over the password's code page 932
//                                               bytes, 32-byte key; the only form written; a count
//                                               outside 1,000..10,000,000 is damaged
//   anything else                               the reversible form of earlier versions: every byte of
//                                               the password plus a one-byte key, modulo 256

inline constexpr int kPasswordIterations = 200000;
// The counts a stored digest may carry; any other count marks the value as damaged: the settings file is
// outside data, and a huge count would hold the prompt for hours.
inline constexpr int kPasswordIterationsMin = 1000;
inline constexpr int kPasswordIterationsMax = 10000000;
inline constexpr std::size_t kPasswordSaltBytes = 16;
// The key of the earlier versions' form, kept as a setting so that a site whose files were written
// with another key can still be read.
inline constexpr int kLegacyPasswordKeyDefault = 3;

inline const QString kPasswordSection = QStringLiteral("Option");
inline const QString kPasswordKey = QStringLiteral("ListFile");
inline const QString kLegacyPasswordKeyName = QStringLiteral("ListFileKey");

// The digest form of a password with the given salt and count.
Cp932String MakePasswordDigest(const Cp932String& password, const std::vector<std::uint8_t>& salt,
                               int iterations);
// The digest form with a fresh random salt and the current count. Throws std::runtime_error when the
// system has no random bytes to give.
Cp932String MakePasswordDigest(const Cp932String& password);

bool IsPasswordDigest(const Cp932String& stored);

// True when typed is the password of stored: an empty stored value accepts anything; a digest is
// compared in constant time; any other value is the earlier versions' form under legacyKey.
bool VerifyPassword(const Cp932String& typed, const Cp932String& stored, std::uint8_t legacyKey);

// The password's bytes, or false when it holds a character code page 932 cannot hold (such a password
// could not be typed the same way into the other program).
bool PasswordBytes(const QString& text, Cp932String& bytes);

// The stored value and the legacy key from the settings file; the value without its quotes.
Cp932String ReadStoredPassword(const IniFile& ini);
std::uint8_t ReadLegacyPasswordKey(const IniFile& ini);
// Writes the stored value in double quotes. Throws IoError.
void WriteStoredPassword(IniFile& ini, const Cp932String& stored);
