/*
 * Checks the password store: the salted digest written as text, verification against that form and
 * against the older byte-shifted form, the accepted range of the iteration count, the refusal of
 * characters outside code page 932, and reading and writing the value in the settings file. A
 * digest reads as a marker, the count, the salt in hex and the derived key in hex, separated by
 * dollar signs.
 */
#include "formats/Password.h"

#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A fixed 16-byte salt of 0, 1, ..., 15, whose hex text begins 000102, so tests get digests that
// repeat exactly and whose text they can edit.
std::vector<std::uint8_t> Salt16() {
    std::vector<std::uint8_t> salt;
    for (std::uint8_t i = 0; i < 16; ++i) {
        salt.push_back(i);
    }
    return salt;
}

// Builds a value in the older stored form: each code page 932 byte of the password plus the key,
// wrapping modulo 256 through the uint8_t cast.
Cp932String Shifted(const QString& password, std::uint8_t key) {
    std::string bytes = Sjis(password).Bytes();
    for (char& c : bytes) {
        c = static_cast<char>(static_cast<std::uint8_t>(c) + key);
    }
    return Cp932String(bytes);
}

TEST(PasswordTest, DigestFormMatchesThePublishedPbkdf2Sha256Vector) {
    // RFC 7914, PBKDF2-HMAC-SHA256 with P "passwd", S "salt", c 1: the first 32 bytes.
    const std::vector<std::uint8_t> salt{'s', 'a', 'l', 't'};
    // The salt bytes s, a, l, t appear in the text as 73616c74 and the count as 1, so the expected
    // string also fixes the layout of the digest.
    EXPECT_EQ(MakePasswordDigest(Sjis(QStringLiteral("passwd")), salt, 1).Bytes(),
              "pbkdf2-sha256$1$73616c74$55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
}

TEST(PasswordTest, VerifiesEveryStoredForm) {
    const Cp932String digest = MakePasswordDigest(Sjis(QStringLiteral("abc")), Salt16(), 1000);
    const Cp932String kanjiDigest = MakePasswordDigest(Sjis(QStringLiteral("給与abc")), Salt16(), 1000);
    std::string otherCount = digest.Bytes();
    // Only the count changes to 1001 while salt and key stay, so a fresh derivation no longer
    // matches the stored key.
    otherCount.replace(otherCount.find("$1000$"), 6, "$1001$");
    std::string badSalt = digest.Bytes();
    // z is not a hex digit, so the salt of this text cannot be read back.
    badSalt.replace(badSalt.find("$000102"), 7, "$zz0102");
    struct Case {
        const char* name;
        Cp932String stored;
        QString typed;
        bool accepted;
    };
    const Case cases[] = {
        {"digest, right", digest, QStringLiteral("abc"), true},
        {"digest, one letter off", digest, QStringLiteral("abd"), false},
        {"digest, empty typed", digest, QString(), false},
        {"digest, case differs", digest, QStringLiteral("ABC"), false},
        {"digest of code page 932 text", kanjiDigest, QStringLiteral("給与abc"), true},
        {"digest with another count", Cp932String(otherCount), QStringLiteral("abc"), false},
        {"damaged digest", Cp932String(badSalt), QStringLiteral("abc"), false},
        {"digest marker alone", Sjis(QStringLiteral("pbkdf2-sha256$")), QStringLiteral("abc"), false},
        {"no password", Cp932String(), QStringLiteral("anything"), true},
        {"no password, empty typed", Cp932String(), QString(), true},
        {"legacy, right", Shifted(QStringLiteral("abc"), 3), QStringLiteral("abc"), true},
        {"legacy, wrong", Shifted(QStringLiteral("abc"), 3), QStringLiteral("abd"), false},
        {"legacy, longer", Shifted(QStringLiteral("abc"), 3), QStringLiteral("abcd"), false},
        {"legacy, empty typed", Shifted(QStringLiteral("abc"), 3), QString(), false},
        {"legacy, bytes wrap", Shifted(QStringLiteral("給与"), 3), QStringLiteral("給与"), true},
        {"legacy under another key", Shifted(QStringLiteral("abc"), 7), QStringLiteral("abc"), false},
    };
    for (const Case& c : cases) {
        // The third argument is the key for the older form; the case shifted with 7 must fail
        // because it is verified under key 3.
        EXPECT_EQ(VerifyPassword(Sjis(c.typed), c.stored, 3), c.accepted) << c.name;
    }
}

// The count comes from the settings file, which anyone who can write it may change: a huge count would
// hold the prompt for hours, a tiny one would make the digest cheap to guess. Outside the range the
// value is damaged and accepts nothing, without any derivation.
TEST(PasswordTest, IterationCountsOutsideTheRangeAreDamaged) {
    const std::string digest = MakePasswordDigest(Sjis(QStringLiteral("abc")), Salt16(), 1000).Bytes();
    const auto withCount = [&](const char* count) {
        std::string text = digest;
        text.replace(text.find("$1000$"), 6, std::string("$") + count + "$");
        return Cp932String(text);
    };
    struct Case {
        const char* count;
        bool digest;
    } const cases[] = {
        {"1", false},        {"999", false},        {"1000", true},        {"10000000", true},
        {"10000001", false}, {"2147483647", false}, {"4294967296", false}, {"0", false},
    };
    // 1000 and 10000000 are the ends of the accepted range; 2147483647 and 4294967296 probe counts
    // at and beyond the 32-bit limits.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(IsPasswordDigest(withCount(c.count)), c.digest);
        if (!c.digest) {
            EXPECT_FALSE(VerifyPassword(Sjis(QStringLiteral("abc")), withCount(c.count), 3));
        }
    }
    EXPECT_TRUE(VerifyPassword(Sjis(QStringLiteral("abc")), withCount("1000"), 3));
}

TEST(PasswordTest, NewDigestsHaveFreshSaltsAndTheCurrentCount) {
    const Cp932String a = MakePasswordDigest(Sjis(QStringLiteral("abc")));
    const Cp932String b = MakePasswordDigest(Sjis(QStringLiteral("abc")));
    // Two digests of the same password can differ only if each draws its own salt.
    EXPECT_NE(a, b);
    for (const Cp932String& stored : {a, b}) {
        const std::string prefix = "pbkdf2-sha256$" + std::to_string(kPasswordIterations) + "$";
        EXPECT_EQ(stored.Bytes().substr(0, prefix.size()), prefix);
        // The prefix, 32 hex digits for the 16 salt bytes, one dollar sign, and 64 hex digits for
        // the 32-byte key.
        EXPECT_EQ(stored.Size(), prefix.size() + 32 + 1 + 64);
        EXPECT_TRUE(IsPasswordDigest(stored));
        EXPECT_TRUE(VerifyPassword(Sjis(QStringLiteral("abc")), stored, 3));
        EXPECT_FALSE(VerifyPassword(Sjis(QStringLiteral("abd")), stored, 3));
    }
}

TEST(PasswordTest, CharactersOutsideCodePage932AreRefused) {
    Cp932String bytes;
    EXPECT_TRUE(PasswordBytes(QStringLiteral("給与abc"), bytes));
    EXPECT_EQ(bytes, Sjis(QStringLiteral("給与abc")));
    // The emoji has no code page 932 form, so the conversion reports failure.
    EXPECT_FALSE(PasswordBytes(QStringLiteral("ab\U0001F600"), bytes));
}

TEST(PasswordTest, SettingsKeepTheValueInQuotesAndTheLegacyKey) {
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("Zephalo8.ini")));
    EXPECT_EQ(ReadStoredPassword(ini), Cp932String());
    EXPECT_EQ(ReadLegacyPasswordKey(ini), kLegacyPasswordKeyDefault);

    const Cp932String digest = MakePasswordDigest(Sjis(QStringLiteral("abc")), Salt16(), 1000);
    WriteStoredPassword(ini, digest);
    QFile file(ini.FileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The value is written in double quotes under [Option] with CR LF line ends, and it reads back
    // without the quotes.
    EXPECT_EQ(file.readAll().toStdString(), "[Option]\r\nListFile=\"" + digest.Bytes() + "\"\r\n");
    EXPECT_EQ(ReadStoredPassword(ini), digest);

    // Storing an empty value keeps the key in the file with nothing in it, and it reads back as
    // empty.
    WriteStoredPassword(ini, Cp932String());
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("Option"), QStringLiteral("ListFile")));
    EXPECT_EQ(ReadStoredPassword(ini), Cp932String());

    ini.WriteInteger(QStringLiteral("Option"), QStringLiteral("ListFileKey"), 200);
    EXPECT_EQ(ReadLegacyPasswordKey(ini), 200);
    ini.WriteInteger(QStringLiteral("Option"), QStringLiteral("ListFileKey"), 300);
    // The reader does not take 300 and falls back to the default key, as it does when the key is
    // absent.
    EXPECT_EQ(ReadLegacyPasswordKey(ini), kLegacyPasswordKeyDefault);
}

} // namespace
