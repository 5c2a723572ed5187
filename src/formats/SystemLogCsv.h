#pragma once

#include <QString>
#include <QStringList>

// Writes the exported log: code page 932, CR LF, the header line, then one line per log line. The file
// is replaced only once it is completely written. Throws IoError.
void WriteSystemLogCsv(const QString& fileName, const QStringList& logLines);
