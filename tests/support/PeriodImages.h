#pragma once

#include "formats/YearFile.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

// Period images and year-file bytes for the tests of saving, loading and comparing periods.

QByteArray ReadAll(const QString& path);
void WriteAt(const QString& path, qint64 offset, const QByteArray& bytes);

QByteArray BytesOf(const TPeriodImages& images);

// A string field of a record as another writer may leave it: the length byte, then whatever bytes.
void PutShortString(uint8_t* field, uint8_t length, const char* bytes);

uint8_t* MemberBytes(TPeriodImages& images, int slot);

// A period with something in every part, so that a misplaced or missing part shows.
std::unique_ptr<TPeriodImages> FilledImages();
