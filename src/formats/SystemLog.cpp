#include "formats/SystemLog.h"

#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "platform/IoError.h"
#include "platform/WholeFile.h"

#include <QFile>

QString SystemLogPath(const QString& dataFolder) {
    return dataFolder + QStringLiteral("システムログ.dat");
}

QString SystemLogEventText(int code) {
    switch (code) {
    case 10:
        return QStringLiteral("Zephalo8を起動");
    case 11:
        return QStringLiteral("従業員情報の登録");
    case 12:
        return QStringLiteral("従業員情報の更新");
    case 13:
        return QStringLiteral("従業員情報の削除");
    case 20:
        return QStringLiteral("Zephalo8・Tarnwickを起動");
    case 21:
        return QStringLiteral("源泉徴収票の印刷");
    case 22:
        return QStringLiteral("給与支払報告書の印刷");
    default:
        return {};
    }
}

namespace {

// What must go before a new line so that it starts a line of its own: a log written by another program
// may end without its line break.
std::string LineStart(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0 || !file.seek(file.size() - 1)) {
        return {};
    }
    char last = 0;
    if (!file.getChar(&last) || last == '\n') {
        return {};
    }
    return last == '\r' ? "\n" : "\r\n";
}

} // namespace

void WriteSystemLog(const QString& dataFolder, int code) {
    const QString path = SystemLogPath(dataFolder);
    const QString line = Clock::Now().toString(QStringLiteral("yyyy/MM/dd HH:mm")) + QStringLiteral("  ") +
                         SystemLogEventText(code);
    const std::string bytes = LineStart(path) + Cp932String::FromUnicode(line).Bytes() + "\r\n";
    AppendToFile(path, QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

QStringList ReadSystemLog(const QString& dataFolder) {
    QFile file(SystemLogPath(dataFolder));
    if (!file.exists()) {
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw IoError(file.errorString());
    }
    QStringList lines;
    while (!file.atEnd()) {
        QByteArray raw = file.readLine();
        while (raw.endsWith('\n') || raw.endsWith('\r')) {
            raw.chop(1);
        }
        lines << Cp932String(raw.constData(), static_cast<std::size_t>(raw.size())).ToUnicode();
    }
    return lines;
}

QString SystemLogCsvLine(const QString& logLine) {
    // Characters 1-16 are the date and time, the event text begins at character 19 and is cut at 117.
    return QStringLiteral("\"%1\", \"%2\"").arg(logLine.left(16), logLine.mid(18, 99));
}
