#include "formats/SystemLogCsv.h"

#include "formats/SystemLog.h"
#include "platform/Cp932.h"
#include "platform/IoError.h"

#include <QFileInfo>
#include <QSaveFile>

void WriteSystemLogCsv(const QString& fileName, const QStringList& logLines) {
    std::string bytes = Cp932String::FromUnicode(kSystemLogCsvHeader).Bytes() + "\r\n";
    for (const QString& line : logLines) {
        bytes += Cp932String::FromUnicode(SystemLogCsvLine(line)).Bytes() + "\r\n";
    }
    const bool existed = QFileInfo::exists(fileName);
    QSaveFile file(fileName);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        throw IoError(file.errorString());
    }
    if (!existed) {
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
        !file.commit()) {
        throw IoError(file.errorString());
    }
}
