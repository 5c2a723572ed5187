/*
 * Recognises a year file by its name alone and returns the era and year that the name gives.
 */
#include "formats/YearFileNameParse.h"

#include <QFileInfo>
#include <QRegularExpression>

std::optional<EraYear> ParseYearFileName(const QString& path) {
    static const QRegularExpression pattern(QStringLiteral("^(\\S{2})([0-9]{1,2})年給与･賞与\\.dat$"));
    const QRegularExpressionMatch match = pattern.match(QFileInfo(path).fileName());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QString eraName = match.captured(1);
    const int year = match.captured(2).toInt();
    // The pattern's digits still allow year 0 such as "00", so that year is turned away here, as
    // is any name for which CalendarYearOf gives 0.
    if (year < 1 || CalendarYearOf(eraName, year) == 0) {
        return std::nullopt;
    }
    return EraYear{eraName, year};
}
