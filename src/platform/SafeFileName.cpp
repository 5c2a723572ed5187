/*
 * Replaces each control character, DEL and reserved path character with "_" in place, so the
 * length stays the same.
 */
#include "platform/SafeFileName.h"

QString SafeFileNamePart(const QString& text) {
    static const QString kReserved = QStringLiteral("/\\:*?\"<>|");
    QString safe = text;
    for (QChar& c : safe) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || kReserved.contains(c)) {
            c = u'_';
        }
    }
    return safe;
}
