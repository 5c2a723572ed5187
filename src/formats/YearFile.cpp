#include "formats/YearFile.h"

#include "platform/CheckedMath.h"
#include "platform/Clock.h"
#include "platform/IoError.h"
#include "platform/WholeFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <stdexcept>

namespace {

// The strings of a period that a save leaves in canonical form: (offset, capacity) inside a member record.
// The record's field names are not needed here, only where its two strings lie.
constexpr std::size_t kMemberNameOffset = 0;
constexpr std::size_t kMemberDepartmentOffset = 21;
constexpr std::size_t kMemberStringCapacity = 20;

// A length byte followed by capacity bytes: everything behind the text is zeroed; a length byte beyond
// the capacity is cut to it.
void CanonicalizeShortString(uint8_t* field, std::size_t capacity) {
    const std::size_t length = std::min<std::size_t>(field[0], capacity);
    field[0] = static_cast<uint8_t>(length);
    std::memset(field + 1 + length, 0, capacity - length);
}

void CanonicalizeStrings(TPeriodImages& images) {
    CanonicalizeShortString(reinterpret_cast<uint8_t*>(&images.PeriodHeader.CompanyName),
                            sizeof images.PeriodHeader.CompanyName.Data);
    for (int slot = 1; slot <= kMaxMembers; ++slot) {
        auto* record = reinterpret_cast<uint8_t*>(&images.MemberTable[slot]);
        CanonicalizeShortString(record + kMemberNameOffset, kMemberStringCapacity);
        CanonicalizeShortString(record + kMemberDepartmentOffset, kMemberStringCapacity);
    }
}

struct Part {
    char* data;
    std::size_t size;
};

// The five parts of a period block in file order.
std::array<Part, 5> PartsOf(TPeriodImages& images) {
    return {{
        {reinterpret_cast<char*>(&images.PeriodHeader), sizeof images.PeriodHeader},
        {images.MemberTable.Bytes(), images.MemberTable.ByteSize()},
        {images.KintaiTable.Bytes(), images.KintaiTable.ByteSize()},
        {images.SikyuTable.Bytes(), images.SikyuTable.ByteSize()},
        {images.KoujoTable.Bytes(), images.KoujoTable.ByteSize()},
    }};
}

QByteArray BlockOf(TPeriodImages& images) {
    QByteArray block;
    block.reserve(kPeriodBlockSize);
    for (const Part& part : PartsOf(images)) {
        block.append(part.data, static_cast<qsizetype>(part.size));
    }
    return block;
}

void SetBlock(TPeriodImages& images, const QByteArray& block) {
    std::size_t at = 0;
    for (const Part& part : PartsOf(images)) {
        std::memcpy(part.data, block.constData() + at, part.size);
        at += part.size;
    }
}

void ZeroBlock(TPeriodImages& images) {
    for (const Part& part : PartsOf(images)) {
        std::memset(part.data, 0, part.size);
    }
}

void CheckPeriod(int32_t period) {
    if (period < 1 || period > kPeriodCount) {
        throw std::out_of_range("period out of range");
    }
}

QString OpenFailure(const QString& path) {
    return QStringLiteral("給与データファイルを開けません。\n%1").arg(path);
}
QString ReadFailure(const QString& path) {
    return QStringLiteral("給与データファイルを読み込めません。\n%1").arg(path);
}
QString WriteFailure(const QString& path) {
    return QStringLiteral("給与データファイルに書き込めません。\n%1").arg(path);
}

// The size the layout gives, in the figures a clerk reads.
QString DamagedReason(qint64 size) {
    return QStringLiteral("ファイルの大きさが %1 バイトで、1,201,688 バイトではありません。")
        .arg(QLocale::c().toString(size));
}

QByteArray ReadAt(QFile& file, const QString& path, qint64 offset, qint64 size) {
    if (!file.seek(offset)) {
        throw IoError(ReadFailure(path));
    }
    QByteArray bytes = file.read(size);
    if (bytes.size() != size) {
        throw IoError(ReadFailure(path));
    }
    return bytes;
}

QByteArray ReadBlock(const QString& path, int32_t period) {
    QFile file(path);
    OpenYearFileForReading(file, path);
    return ReadAt(file, path, YearFilePeriodOffset(period - 1), kPeriodBlockSize);
}

struct Write {
    qint64 offset;
    const char* data;
    qint64 size;
};

// The whole file is read, changed in memory and written whole: a save that fails at any point, or a
// process killed during it, leaves the file byte for byte as it was. At 1.2 MB this costs about a
// millisecond.
void RewriteWith(const QString& path, std::initializer_list<Write> writes) {
    QFile file(path);
    OpenYearFileForReading(file, path);
    QByteArray bytes = ReadAt(file, path, 0, kYearFileSize);
    file.close();
    for (const Write& w : writes) {
        std::memcpy(bytes.data() + w.offset, w.data, static_cast<std::size_t>(w.size));
    }
    try {
        WriteWholeFile(path, bytes);
    } catch (const IoError& e) {
        throw IoError(WriteFailure(path) + QLatin1Char('\n') + e.Message());
    }
}

} // namespace

void OpenYearFileForReading(QFile& file, const QString& path) {
    if (!file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly)) {
        throw IoError(OpenFailure(path));
    }
    if (file.size() != kYearFileSize) {
        throw IoError(ReadFailure(path) + QLatin1Char('\n') + DamagedReason(file.size()));
    }
}

int32_t YearFilePeriodOffset(int32_t n) {
    return CheckedAdd(kYearHeaderSize, CheckedMul(n, kPeriodBlockSize));
}

QString YearFileName(const QString& dataFolder, const QString& eraName, int32_t eraYear) {
    return dataFolder + eraName + QString::number(eraYear) + QStringLiteral("年給与･賞与.dat");
}

QString WithholdingDataFileName(const QString& dataFolder, const QString& eraName, int32_t eraYear) {
    return QStringLiteral("%1源泉徴収(%2%3年).dat").arg(dataFolder, eraName).arg(eraYear);
}

void CreateYearFile(const QString& path) {
    if (QFileInfo::exists(path)) {
        return;
    }
    // Made whole under another name and only then linked under its own: a short year file never
    // appears, and a file that appeared meanwhile is never overwritten.
    try {
        CreateWholeFile(path, QByteArray(kYearFileSize, '\0'));
    } catch (const IoError& e) {
        throw IoError(QStringLiteral("給与データファイルを作成できません。\n%1").arg(e.Message()));
    }
}

void LoadPeriod(const QString& path, int32_t period, TPeriodImages& images) {
    CheckPeriod(period);
    SetBlock(images, ReadBlock(path, period));
}

TPeriodBlockReader::TPeriodBlockReader(const QString& path)
    : path_(path), file_(std::make_unique<QFile>(path)) {
    OpenYearFileForReading(*file_, path);
}

TPeriodBlockReader::~TPeriodBlockReader() = default;

void TPeriodBlockReader::ReadPeriod(int32_t period, TPeriodImages& images) {
    CheckPeriod(period);
    SetBlock(images, ReadAt(*file_, path_, YearFilePeriodOffset(period - 1), kPeriodBlockSize));
}

void SavePeriod(const QString& path, int32_t period, TPeriodImages& images) {
    CheckPeriod(period);
    // The file keeps the invariant that nothing lies behind a string's length, whatever an editor left.
    auto saved = std::make_unique<TPeriodImages>(images);
    CanonicalizeStrings(*saved);
    saved->YearHeader.Saved(period) = 1;
    const QByteArray block = BlockOf(*saved);
    RewriteWith(path, {{YearFilePeriodOffset(period - 1), block.constData(), block.size()},
                       {0, reinterpret_cast<const char*>(&saved->YearHeader), kYearHeaderSize}});
    CanonicalizeStrings(images);
    images.YearHeader.Saved(period) = 1;
}

void ClearPeriod(const QString& path, int32_t period, TPeriodImages& images) {
    CheckPeriod(period);
    TPayrollYearHeader header = images.YearHeader;
    header.Saved(period) = 0;
    if (period >= 13) {
        header.BonusMonth(period) = 0;
        header.BonusDay(period) = 0;
    }
    const QByteArray zeros(kPeriodBlockSize, '\0');
    RewriteWith(path, {{0, reinterpret_cast<const char*>(&header), kYearHeaderSize},
                       {YearFilePeriodOffset(period - 1), zeros.constData(), zeros.size()}});
    images.YearHeader = header;
    ZeroBlock(images);
}

bool PeriodDiffersFromFile(const QString& path, int32_t period, TPeriodImages& images) {
    CheckPeriod(period);
    auto inFile = std::make_unique<TPeriodImages>();
    SetBlock(*inFile, ReadBlock(path, period));
    CanonicalizeStrings(images);
    CanonicalizeStrings(*inFile);
    return BlockOf(images) != BlockOf(*inFile);
}

QString PreviousYearFileName(const QString& dataFolder, const QString& eraName, int32_t eraYear) {
    const int calendarYear = CalendarYearOf(eraName, eraYear);
    if (calendarYear == 0) {
        return YearFileName(dataFolder, eraName, eraYear - 1);
    }
    const EraYear previous = EraOf(QDate(calendarYear - 1, 1, 1));
    return YearFileName(dataFolder, previous.EraName, previous.Year);
}

int32_t CurrentHeiseiYear() {
    return Clock::Today().year() - 1988;
}

bool IsUncalculatedYear(const QString& eraName, int32_t eraYear) {
    return Clock::Today().year() >= 2013 && eraName == QStringLiteral("平成") && eraYear <= 24;
}
