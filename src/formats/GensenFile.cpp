/*
 * Reads, writes and compares a withholding data file as one byte image: the header followed by the
 * record table of the layout chosen from the file name. Each operation first picks the layout with
 * IsNewFormatYear. It then checks the file's size against that layout's exact size, so a file of
 * another size is refused rather than read in part or overwritten. Failures are raised as IoError
 * with a message that names the file.
 */
#include "formats/GensenFile.h"

#include "formats/LayoutSize.h"
#include "platform/Cp932.h"
#include "platform/IoError.h"
#include "platform/WholeFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace {

QString OpenFailure(const QString& path) {
    return QStringLiteral("源泉徴収データファイルを開けません。\n%1").arg(path);
}
QString ReadFailure(const QString& path) {
    return QStringLiteral("源泉徴収データファイルを読み込めません。\n%1").arg(path);
}
QString WriteFailure(const QString& path) {
    return QStringLiteral("源泉徴収データファイルに書き込めません。\n%1").arg(path);
}

// The file's image of data: the header, then the table of the layout.
QByteArray ImageOf(const TGensenData& data, bool newFormat) {
    // The image is the packed structs' raw bytes, so its length equals the layout's file size.
    QByteArray image(reinterpret_cast<const char*>(&data.GensenHeader), sizeof data.GensenHeader);
    if (newFormat) {
        image.append(data.GensenTable28.Bytes(), data.GensenTable28.ByteSize());
    } else {
        image.append(data.GensenTableOld.Bytes(), data.GensenTableOld.ByteSize());
    }
    return image;
}

qint64 LayoutSize(bool newFormat) {
    return newFormat ? kGensenFileSize28 : kGensenFileSizeOld;
}

QByteArray ReadImage(const QString& path, bool newFormat) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly)) {
        throw IoError(OpenFailure(path));
    }
    // The size is checked before reading, so a damaged or other-layout file fails with the reason
    // instead of partly filling the records.
    if (file.size() != LayoutSize(newFormat)) {
        throw IoError(ReadFailure(path) + QLatin1Char('\n') +
                      WrongSizeReason(file.size(), LayoutSize(newFormat)));
    }
    // The length is checked again because a read can return fewer bytes than the size check led
    // the code to expect.
    QByteArray image = file.read(LayoutSize(newFormat));
    if (image.size() != LayoutSize(newFormat)) {
        throw IoError(ReadFailure(path));
    }
    return image;
}

// The year digits behind the era at byte pos of a CP932 name; 0 when there are none.
int YearAt(const Cp932String& name, std::size_t pos) {
    int year = 0;
    // At most two digits are read, stopping at the first non-digit or the end of the name. For
    // example, "28年" gives 28 and "9年" gives 9.
    for (std::size_t i = pos; i < name.Size() && i < pos + 2; ++i) {
        const unsigned char c = name.At(i);
        if (c < '0' || c > '9') {
            break;
        }
        year = year * 10 + (c - '0');
    }
    return year;
}

} // namespace

bool IsNewFormatYear(const QString& path) {
    const Cp932String name = Cp932String::FromUnicode(QFileInfo(path).fileName());
    const Cp932String gensen = Sjis(QStringLiteral("源泉徴収("));
    // The era is looked for right after the prefix when the name starts with it, otherwise at the
    // start of the name. In CP932, "平成" takes four bytes.
    const std::size_t eraAt = name.View().starts_with(gensen.View()) ? gensen.Size() : 0;
    if (name.Mid(eraAt, 4) != Sjis(QStringLiteral("平成"))) {
        // Any name without 平成 at that position, such as one with another era, takes the new
        // layout.
        return true;
    }
    // Example: 平成27 gives 27 and the old layout, and a 平成 name with no digits gives 0 and also the
    // old layout.
    return YearAt(name, eraAt + 4) >= 28;
}

void LoadGensenFile(const QString& path, TGensenData& data) {
    const bool newFormat = IsNewFormatYear(path);
    const QByteArray image = ReadImage(path, newFormat);
    // The header and table are copied only after the whole image has been read and checked, so a
    // failure leaves data untouched.
    std::memcpy(&data.GensenHeader, image.constData(), sizeof data.GensenHeader);
    const char* records = image.constData() + sizeof data.GensenHeader;
    if (newFormat) {
        std::memcpy(data.GensenTable28.Bytes(), records, data.GensenTable28.ByteSize());
    } else {
        std::memcpy(data.GensenTableOld.Bytes(), records, data.GensenTableOld.ByteSize());
    }
}

void SaveGensenFile(const QString& path, const TGensenData& data) {
    const bool newFormat = IsNewFormatYear(path);
    // A file of another size holds more, or other, than this layout: cutting it down would lose the rest.
    const QFileInfo existing(path);
    if (existing.isFile() && existing.size() != LayoutSize(newFormat)) {
        throw IoError(WriteFailure(path) + QLatin1Char('\n') +
                      WrongSizeReason(existing.size(), LayoutSize(newFormat)));
    }
    try {
        WriteWholeFile(path, ImageOf(data, newFormat));
    } catch (const IoError& e) {
        throw IoError(WriteFailure(path) + QLatin1Char('\n') + e.Message());
    }
}

bool GensenFileDiffers(const QString& path, const TGensenData& data) {
    const bool newFormat = IsNewFormatYear(path);
    const QByteArray inMemory = ImageOf(data, newFormat);
    if (!QFileInfo::exists(path)) {
        // With no file, the data differ only if some byte of the image is non-zero.
        return inMemory.count('\0') != inMemory.size();
    }
    return ReadImage(path, newFormat) != inMemory;
}
