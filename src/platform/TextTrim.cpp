/*
 * Cuts code units at or below U+0020 from both ends and returns what lies between; an all-blank
 * string gives empty.
 */
#include "platform/TextTrim.h"

QString TrimBlanks(const QString& s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s[begin].unicode() <= u' ') {
        ++begin;
    }
    while (end > begin && s[end - 1].unicode() <= u' ') {
        --end;
    }
    return s.mid(begin, end - begin);
}
