#pragma once

#include <QString>
#include <QStringList>

// The shared event log "システムログ.dat" in the data folder: one line per event, code page 932,
// CR LF, "yyyy/mm/dd hh:nn" + two blanks + the event text.
QString SystemLogPath(const QString& dataFolder);

// The text of an event code; empty for a code that has none.
QString SystemLogEventText(int code);

// Appends one line for the event at the current time (open, append, close); a log that does not end
// with a line break gets one first. A failed write throws IoError and leaves the log as it was.
void WriteSystemLog(const QString& dataFolder, int code);

// The lines of the log in file order; a missing log has none. Throws IoError.
QStringList ReadSystemLog(const QString& dataFolder);

// One exported CSV line of a log line: the date and time and the event text, each in quotes.
QString SystemLogCsvLine(const QString& logLine);
inline const QString kSystemLogCsvHeader = QStringLiteral("日時, 内容");
