/*
 * Converts attendance hours between numbers and grid text, in decimal or hours-and-minutes form.
 * It also tells time items apart by their names and splits the pay date into year, month and day
 * texts. ParseDecimal and ParseHoursMinutes call each other: a colon sends the text to the
 * hours-and-minutes parser, which parses its minutes part as a decimal.
 */
#include "payroll/calc/InputHelpers.h"

#include "formats/YearFile.h"
#include "platform/Clock.h"
#include "platform/DecimalScan.h"

#include <QDate>
#include <cmath>

namespace payroll {

QString FormatHours(double hours, int timeStyle) {
    // Beyond any real attendance value the minutes form has no meaning (and would not fit an integer).
    if (timeStyle == kTimeStyleDecimal || !(std::fabs(hours) < 1e15)) {
        return Format(QStringLiteral("%6.2f"), {hours});
    }
    // Worked example: 1.5 gives h 1, fraction 0.5 and m 30. -0.5 gives h 0 and m 30, since minutes
    // use the absolute fraction.
    int64_t h = static_cast<int64_t>(std::trunc(hours));
    const long double fraction = static_cast<long double>(hours) - static_cast<long double>(h);
    int64_t m = static_cast<int64_t>(std::nearbyint(std::fabs(fraction * 60.0L)));
    // Rounding can reach 60 minutes. For instance, 1.9999 gives m 60, which carries into the hour
    // away from zero: h 2, m 0.
    if (m == 60) {
        h += hours < 0 ? -1 : 1;
        m = 0;
    }
    QString t = Format(QStringLiteral("%d:%.2d"), {h, m});
    // With h 0 the integer drops the sign of a negative value, so -0.5 would print as 0:30 without
    // this.
    if (hours < 0 && h == 0) {
        t.prepend(u'-');
    }
    return Format(QStringLiteral("%6s"), {t});
}

double ParseHoursMinutes(const QString& s, TReporter& reporter) {
    const QString t = s.trimmed();
    if (t.isEmpty() || !t.contains(u':')) {
        return ParseDecimal(t, reporter);
    }
    QString hoursText;
    // Starts at "0" so "2:" parses as 2 hours and 0 minutes.
    QString minutesText = QStringLiteral("0");
    bool colon = false;
    for (QChar c : t) {
        if (c == u':') {
            // A second colon is reported and the whole value is 0.
            if (colon) {
                reporter.Show(MsgKind::Error, QStringLiteral("入力エラー"), mbOK);
                return 0;
            }
            colon = true;
        } else if (colon) {
            minutesText += c;
        } else {
            hoursText += c;
        }
    }
    const long double minutes = static_cast<long double>(ParseDecimal(minutesText, reporter)) / 60.0L;
    if (hoursText.startsWith(u'-')) {
        // The minus applies to hours and minutes together: "-1:30" gives -(1 + 30/60) = -1.5.
        return static_cast<double>(-(StrToInt(hoursText.mid(1)) + minutes));
    }
    return static_cast<double>(StrToInt(hoursText) + minutes);
}

double ParseDecimal(const QString& s, TReporter& reporter) {
    return s.contains(u':') ? ParseHoursMinutes(s, reporter) : ScanDecimal(s, reporter);
}

bool IsTimeItemName(const QString& name) {
    // A name containing either substring counts as a time item.
    return name.contains(QStringLiteral("時間")) || name.contains(QStringLiteral("残業"));
}

bool IsTimeItemName(const Cp932String& name) {
    return IsTimeItemName(name.ToUnicode());
}

TPayDateParts PayDateParts(const TSessionInfo& session, const TPeriodHeader& header) {
    TPayDateParts parts;
    parts.Year = Format(QStringLiteral("%2d"), {session.EraYear});
    parts.Month = Format(QStringLiteral("%2d"), {session.Period});
    parts.Day = Format(QStringLiteral("%2d"), {header.PayDay});
    // A pay day of 31 is cut to the month's last day in 30-day months and February; other months
    // keep 31.
    if (header.PayDay == 31) {
        switch (session.Period) {
        case 4:
        case 6:
        case 9:
        case 11:
            parts.Day = QStringLiteral("30");
            break;
        case 2: {
            // The calendar year of the open era year, whatever the era.
            int year = CalendarYearOf(session.EraName, session.EraYear);
            if (year == 0) {
                year = session.EraYear + 1988;
            }
            parts.Day = QDate::isLeapYear(year) ? QStringLiteral("29") : QStringLiteral("28");
            break;
        }
        default:
            break;
        }
    }
    return parts;
}

} // namespace payroll
