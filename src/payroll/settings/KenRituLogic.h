#pragma once

#include <QString>
#include <vector>

namespace payroll {

inline const QString kKenRituFile = QStringLiteral("健康保険料率.dat");

// One prefecture of "健康保険料率.dat": the line as listed (with "%" appended) and its total health
// insurance rate in percent (bytes 11..15 of the line).
struct TKenRituEntry {
    QString Text;
    double Rate;
};

// The prefectures of programFolder's rate file, in file order. A missing or unreadable file gives none;
// a line without a rate in bytes 11..15 is not offered, so nothing that can be chosen fails to convert.
std::vector<TKenRituEntry> LoadKenRituFile(const QString& programFolder);

} // namespace payroll
