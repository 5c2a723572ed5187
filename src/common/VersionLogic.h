#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

inline const QString kSupportMailSection = QStringLiteral("Option");
inline const QString kSupportMailKey = QStringLiteral("SupportMail");

// The version as the version dialog shows it: the major number, a ".", then the first digit of the
// minor and of the third number ("1.0.4.0" gives "1.04"); empty when the text has fewer than three
// numbers.
QString VersionLabelText(const QString& fileVersion);

// The lines of the table files that exist, in the given order: the file name padded to 20 code page
// 932 bytes, two blanks and the date of its last write.
QStringList TableFileLines(const QStringList& paths);

// The mail link to the support desk with its subject filled in; an empty URL when the address is not
// a plain mail address.
QUrl SupportMailUrl(const QString& address, const QString& title, const QString& version);
