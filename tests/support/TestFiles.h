#pragma once

#include <QByteArray>
#include <QString>

// Small files for the tests' fixtures.

// Writes bytes to path, making the missing folders first; a failure fails the test.
void WriteFile(const QString& path, const QByteArray& bytes);

// The file's bytes, or "<missing>" when it cannot be read.
QByteArray ReadFile(const QString& path);
