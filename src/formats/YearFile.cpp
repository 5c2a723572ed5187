#include "formats/YearFile.h"

#include "formats/LayoutSize.h"
#include "platform/CheckedMath.h"
#include "platform/Clock.h"
#include "platform/IoError.h"
#include "platform/WholeFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstring>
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

// The block in file order at block.
void PutBlock(TPeriodImages& images, char* block) {
    for (const Part& part : PartsOf(images)) {
        std::memcpy(block, part.data, part.size);
        block += part.size;
    }
}

QByteArray BlockOf(TPeriodImages& images) {
    QByteArray block(kPeriodBlockSize, Qt::Uninitialized);
    PutBlock(images, block.data());
    return block;
}

void SetBlock(TPeriodImages& images, const char* block) {
    for (const Part& part : PartsOf(images)) {
        std::memcpy(part.data, block, part.size);
        block += part.size;
    }
}

void SetBlock(TPeriodImages& images, const QByteArray& block) {
    SetBlock(images, block.constData());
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

// The whole file is read, changed in memory and written whole: a save that fails at any point, or a
// process killed during it, leaves the file byte for byte as it was. At 1.2 MB this costs about a
// millisecond.
template <typename Change>
void RewriteWith(const QString& path, Change change) {
    QFile file(path);
    OpenYearFileForReading(file, path);
    QByteArray bytes = ReadAt(file, path, 0, kYearFileSize);
    file.close();
    change(bytes);
    try {
        WriteWholeFile(path, bytes);
    } catch (const IoError& e) {
        throw IoError(WriteFailure(path) + QLatin1Char('\n') + e.Message());
    }
}

void CheckWhole(const QByteArray& file) {
    if (file.size() != kYearFileSize) {
        throw std::invalid_argument("not the bytes of a whole year file");
    }
}

void PutHeader(QByteArray& file, const TPayrollYearHeader& header) {
    std::memcpy(file.data(), &header, sizeof header);
}

} // namespace

void OpenYearFileForReading(QFile& file, const QString& path) {
    if (!file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly)) {
        throw IoError(OpenFailure(path));
    }
    if (file.size() != kYearFileSize) {
        throw IoError(ReadFailure(path) + QLatin1Char('\n') + WrongSizeReason(file.size(), kYearFileSize));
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
    auto saved = std::make_unique<TPeriodImages>(images);
    RewriteWith(path, [&](QByteArray& file) { SavePeriodInto(file, period, *saved); });
    images = *saved;
}

void ClearPeriod(const QString& path, int32_t period, TPeriodImages& images) {
    CheckPeriod(period);
    auto cleared = std::make_unique<TPeriodImages>(images);
    RewriteWith(path, [&](QByteArray& file) { ClearPeriodIn(file, period, *cleared); });
    images = *cleared;
}

TPayrollYearHeader YearHeaderIn(const QByteArray& file) {
    CheckWhole(file);
    TPayrollYearHeader header{};
    std::memcpy(&header, file.constData(), sizeof header);
    return header;
}

void LoadPeriodFrom(const QByteArray& file, int32_t period, TPeriodImages& images) {
    CheckPeriod(period);
    CheckWhole(file);
    SetBlock(images, file.constData() + YearFilePeriodOffset(period - 1));
}

void SavePeriodInto(QByteArray& file, int32_t period, TPeriodImages& images) {
    CheckPeriod(period);
    // The file keeps the invariant that nothing lies behind a string's length, whatever an editor left.
    CanonicalizeStrings(images);
    // The header as stored now, not as read when the period was chosen: another copy of the program, or
    // an earlier state of this one, must not take back another period's saved flag or pay date.
    TPayrollYearHeader header = YearHeaderIn(file);
    header.Saved(period) = 1;
    if (period >= 13) {
        header.BonusMonth(period) = images.YearHeader.BonusMonth(period);
        header.BonusDay(period) = images.YearHeader.BonusDay(period);
    }
    PutBlock(images, file.data() + YearFilePeriodOffset(period - 1));
    PutHeader(file, header);
    images.YearHeader = header;
}

void ClearPeriodIn(QByteArray& file, int32_t period, TPeriodImages& images) {
    CheckPeriod(period);
    TPayrollYearHeader header = YearHeaderIn(file);
    header.Saved(period) = 0;
    if (period >= 13) {
        header.BonusMonth(period) = 0;
        header.BonusDay(period) = 0;
    }
    std::memset(file.data() + YearFilePeriodOffset(period - 1), 0, kPeriodBlockSize);
    PutHeader(file, header);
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
