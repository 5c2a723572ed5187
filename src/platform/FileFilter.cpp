/*
 * Converts a pipe-separated filter into Qt's double-semicolon form, one description and pattern
 * pair at a time.
 */
#include "platform/FileFilter.h"

#include <QStringList>

QString QtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Walks the parts in pairs; a final description with no pattern after it is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Example: "Text (*.txt)|*.txt" is kept as it stands, while "Text|*.txt;*.csv" becomes
        // "Text (*.txt *.csv)".
        if (description.endsWith(QLatin1Char('(') + patterns + QLatin1Char(')'))) {
            entries << description;
        } else {
            entries << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
        }
    }
    return entries.join(QStringLiteral(";;"));
}
