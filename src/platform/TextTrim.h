#pragma once

#include <QString>

// Blanks and control characters cut from both ends, as names and departments have always been
// trimmed; an ideographic space is text and stays.
QString TrimBlanks(const QString& s);
