/*
 * Reads typed text as hours, decimals, integers and truncated amounts. ParseHoursMinutes and
 * ParseDecimal call each other. A decimal that holds a colon is read as hours, and the minutes
 * after a colon are read as a decimal. Malformed text shows an error message and gives 0.
 */
#pragma once

// Provisional parsers for typed numbers, used until the numeric input helpers are joined in; they follow
// the same rules (lenient decimals, hours as h:mm, amounts cut toward zero with a small tolerance).

#include "platform/CheckedMath.h"
#include "platform/Messages.h"

#include <QString>
#include <cmath>
#include <cstdint>

namespace InputStandIn {

// Declared first because ParseHoursMinutes calls it, and it calls ParseHoursMinutes back for text
// with a colon.
inline double ParseDecimal(const QString& s);

inline double ParseHoursMinutes(const QString& s) {
    const QString t = s.trimmed();
    const qsizetype colon = t.indexOf(u':');
    if (colon < 0) {
        return ParseDecimal(t);
    }
    const QString hours = t.left(colon);
    // The leading "0" lets an empty minutes part count as zero. "8:" gives "0" and 8 hours; "8:30"
    // gives "030", 30 / 60 = 0.5, so 8.5.
    const QString minutesText = QStringLiteral("0") + t.mid(colon + 1);
    // A second colon, as in "1:2:3", leaves "02:3" here and is rejected.
    if (minutesText.contains(u':')) {
        ShowMessage(MsgKind::Error, QStringLiteral("入力エラー"));
        return 0;
    }
    const double minutes = ParseDecimal(minutesText) / 60.0;
    // The sign covers the whole sum: "-1:30" gives -(1 + 0.5) = -1.5, where -1 + 0.5 would be
    // -0.5.
    if (hours.startsWith(u'-')) {
        return -(hours.mid(1).toInt() + minutes);
    }
    return hours.toInt() + minutes;
}

inline double ParseDecimal(const QString& s) {
    if (s.contains(u':')) {
        return ParseHoursMinutes(s);
    }
    QString collected;
    bool sign = false;
    bool point = false;
    for (QChar c : s) {
        // Commas and spaces are group separators and are dropped, so "1,234" reads as 1234.
        if (c == u',' || c == u' ') {
            continue;
        }
        // At most 32 kept characters; whatever follows is ignored, not an error.
        if (collected.size() >= 32) {
            break;
        }
        // A sign may appear at any position but only once; a second sign or a second point is an
        // input error.
        if (c == u'+' || c == u'-') {
            if (sign) {
                ShowMessage(MsgKind::Error, QStringLiteral("入力エラー"));
                return 0;
            }
            sign = true;
        } else if (c == u'.') {
            if (point) {
                ShowMessage(MsgKind::Error, QStringLiteral("入力エラー"));
                return 0;
            }
            point = true;
        } else if (c < u'0' || c > u'9') {
            break;
        }
        collected += c;
    }
    if (!collected.isEmpty() && (collected.back() == u'+' || collected.back() == u'-')) {
        collected.chop(1);
    }
    bool ok = false;
    const double value = collected.toDouble(&ok);
    return ok ? value : 0.0;
}

inline int32_t ParseInteger(const QString& s) {
    QString t = s;
    t.remove(u',');
    t = t.trimmed();
    return t.isEmpty() ? 0 : t.toInt();
}

// Moves the value 0.000001 away from zero before cutting toward zero, so 2.9999999 becomes 3 while
// 2.7 becomes 2 and -2.7 becomes -2.
inline int32_t TruncateAmount(double x) {
    const long double y =
        x >= 0 ? static_cast<long double>(x) + 0.000001L : static_cast<long double>(x) - 0.000001L;
    const long double t = std::trunc(y);
    // Results outside the int32 range throw OverflowError rather than wrap.
    if (t < INT32_MIN || t > INT32_MAX) {
        throw OverflowError();
    }
    return static_cast<int32_t>(t);
}

} // namespace InputStandIn
