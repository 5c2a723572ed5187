/*
 * Reads only the year header, or one period's header, from a year file. Each read opens the file
 * anew, which first rejects a missing or wrongly sized file.
 */
#include "formats/YearFileHeaders.h"

#include "platform/IoError.h"

#include <QFile>
#include <cstring>
#include <stdexcept>

namespace {

void ReadExactly(const QString& path, qint64 offset, char* data, qint64 size) {
    QFile file(path);
    OpenYearFileForReading(file, path);
    // A failed seek and a short read both throw the same message for the user.
    if (!file.seek(offset) || file.read(data, size) != size) {
        throw IoError(QStringLiteral("給与データファイルを読み込めません。\n%1").arg(path));
    }
}

} // namespace

TPayrollYearHeader ReadYearHeader(const QString& path) {
    TPayrollYearHeader header{};
    ReadExactly(path, 0, reinterpret_cast<char*>(&header), sizeof header);
    return header;
}

TPeriodHeader ReadPeriodHeader(const QString& path, int32_t period) {
    if (period < 1 || period > kPeriodCount) {
        throw std::out_of_range("period out of range");
    }
    TPeriodHeader header{};
    // For example, period 2's header starts at 128 + 80104 = 80232, right after the year header
    // and period 1's block.
    ReadExactly(path, YearFilePeriodOffset(period - 1), reinterpret_cast<char*>(&header), sizeof header);
    return header;
}
