// The settings file as another program or a damaged disk may leave it: every read, and a write that
// must read back and leave the password alone.
#include "FuzzSupport.h"

#include "formats/Password.h"
#include "platform/IniFile.h"
#include "platform/WholeFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    IniFile ini(PutFuzzFile(QStringLiteral("Zephalo8.ini"), FuzzBytes(data, size)));
    // Taken before any write, because the outcome of the write below is checked against it: a
    // damaged file must refuse writes and a sound one must accept them.
    const bool damaged = ini.IsDamaged();
    // Reads every key of both sections as each type, so any value, whatever it holds, goes through
    // all three conversions.
    for (const QString& section : {QStringLiteral("Option"), QStringLiteral("Window")}) {
        for (const QString& key : ini.ReadSection(section)) {
            ini.ReadString(section, key, QString());
            ini.ReadInteger(section, key, 0);
            ini.ReadBool(section, key, false);
        }
    }
    // Captured before writing, so both later checks can show that no write changed the stored
    // password.
    const Cp932String password = ReadStoredPassword(ini);
    ReadLegacyPasswordKey(ini);
    IsPasswordDigest(password);

    try {
        ini.WriteString(QStringLiteral("Window"), QStringLiteral("State"), QStringLiteral("wsNormal"));
        FUZZ_CHECK(!damaged);
        FUZZ_CHECK(ini.ReadString(QStringLiteral("Window"), QStringLiteral("State"), QString()) ==
                   QStringLiteral("wsNormal"));
        FUZZ_CHECK(ReadStoredPassword(ini) == password);
    } catch (const FileWriteError&) {
        FUZZ_CHECK(damaged);
    }
    try {
        // A value with a line break would add a key line of its own, so the write must throw and
        // the next line must never run.
        ini.WriteString(QStringLiteral("Option"), QStringLiteral("BackupPath"),
                        QStringLiteral("a\nListFile="));
        FUZZ_CHECK(false);
    } catch (const FileWriteError&) {
    }
    FUZZ_CHECK(ReadStoredPassword(ini) == password);
    return 0;
}
