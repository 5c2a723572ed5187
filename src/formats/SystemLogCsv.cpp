/*
 * Converts the header and each log line to code page 932 bytes, each line ending in CR LF, and
 * writes everything in one call.
 */
#include "formats/SystemLogCsv.h"

#include "formats/SystemLog.h"
#include "platform/Cp932.h"
#include "platform/WholeFile.h"

void WriteSystemLogCsv(const QString& fileName, const QStringList& logLines) {
    std::string bytes = Cp932String::FromUnicode(kSystemLogCsvHeader).Bytes() + "\r\n";
    for (const QString& line : logLines) {
        bytes += Cp932String::FromUnicode(SystemLogCsvLine(line)).Bytes() + "\r\n";
    }
    WriteWholeFile(fileName, QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}
