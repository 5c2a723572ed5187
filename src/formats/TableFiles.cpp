/*
 * Reads the three tax and grade tables as raw byte images from the program folder and counts how
 * many were read at full size.
 */
#include "formats/TableFiles.h"

#include <QFile>
#include <cstring>

namespace {

// Reads exactly size bytes of the file into image; false leaves the image untouched.
bool ReadWhole(const QString& path, void* image, qint64 size) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // At most size bytes are read, so a longer file still fills its image. A shorter one returns
    // false before any copy, so the image is left as it was.
    const QByteArray bytes = file.read(size);
    if (bytes.size() != size) {
        return false;
    }
    std::memcpy(image, bytes.constData(), static_cast<std::size_t>(size));
    return true;
}

} // namespace

void LoadTableFiles(const QString& programFolder, TTableImages& tables) {
    // The count restarts at zero, so a repeated call counts only the files that call read.
    tables.TableFileCount = 0;
    tables.TableFileNames = {programFolder + kMonthlyTaxTableFile, programFolder + kBonusTaxTableFile,
                             programFolder + kGradeTableFile};
    const std::array<std::pair<void*, qint64>, 3> images{{
        {&tables.MonthlyTaxTable, qint64{sizeof tables.MonthlyTaxTable}},
        {&tables.BonusTaxTable, qint64{sizeof tables.BonusTaxTable}},
        {&tables.GradeTable, qint64{sizeof tables.GradeTable}},
    }};
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (ReadWhole(tables.TableFileNames[i], images[i].first, images[i].second)) {
            ++tables.TableFileCount;
        }
    }
}
