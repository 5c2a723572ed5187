#pragma once

#include <QString>

// A file dialog filter written as "description|pattern|description|pattern..." in Qt's form
// ("description (pattern);;..."); a description that already ends with its pattern in brackets is
// used as it stands.
QString QtFileFilter(const QString& filter);
