/*
 * Reads the health insurance rate file in the program folder into a list of choices. The file is
 * split on newlines and a trailing carriage return is dropped from each line. Only lines whose
 * fixed rate column parses are kept; each kept line is converted from code page 932 and given a
 * "%".
 */
#include "payroll/settings/KenRituLogic.h"

#include "platform/Cp932.h"

#include <QFile>

namespace payroll {

namespace {

// The rate in bytes 11..15: a plain decimal, blanks around it allowed.
bool RateOfLine(const std::string& line, double& rate) {
    // A line shorter than 11 bytes cannot reach the rate column; substr(10, 5) takes fewer than
    // five bytes from a line shorter than 15.
    if (line.size() < 11) {
        return false;
    }
    const QByteArray text = QByteArray::fromStdString(line.substr(10, 5)).trimmed();
    if (text.isEmpty()) {
        return false;
    }
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || c == '.')) {
            return false;
        }
    }
    bool ok = false;
    rate = text.toDouble(&ok);
    return ok;
}

} // namespace

std::vector<TKenRituEntry> LoadKenRituFile(const QString& programFolder) {
    std::vector<TKenRituEntry> entries;
    QFile file(programFolder + kKenRituFile);
    if (!file.open(QIODevice::ReadOnly)) {
        return entries;
    }
    const QByteArray bytes = file.readAll();
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        const std::string raw = line.toStdString();
        double rate = 0;
        if (!RateOfLine(raw, rate)) {
            continue;
        }
        entries.push_back({Cp932String(raw).ToUnicode() + QStringLiteral("%"), rate});
    }
    return entries;
}

} // namespace payroll
