#pragma once

#include <QString>

// A text made fit for a file name: every character a folder path or the file system treats specially
// (/ \ : * ? " < > |) and every control character becomes "_", so that a file named after an employee
// or a bonus never leaves the chosen folder.
QString SafeFileNamePart(const QString& text);
