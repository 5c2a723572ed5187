// The shared log as either program or another may leave it: reading it, exporting its lines, and
// appending an event, which must land on a line of its own.
#include "FuzzSupport.h"

#include "formats/SystemLog.h"
#include "platform/Clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Clock::SetFixed(QDateTime(QDate(2026, 12, 14), QTime(9, 5)));
    PutFuzzFile(QStringLiteral("システムログ.dat"), FuzzBytes(data, size));
    const QStringList before = ReadSystemLog(FuzzFolder());
    for (const QString& line : before) {
        SystemLogCsvLine(line);
    }
    WriteSystemLog(FuzzFolder(), 13);
    const QStringList after = ReadSystemLog(FuzzFolder());
    FUZZ_CHECK(!after.isEmpty() && after.back() == QStringLiteral("2026/12/14 09:05  従業員情報の削除"));
    return 0;
}
