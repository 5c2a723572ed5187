/*
 * Checks the year file, a fixed-size file of 1,201,688 bytes that holds a 128-byte header area and
 * fifteen period blocks of 80,104 bytes each. The tests cover creating the file, saving, loading
 * and clearing a period, the block offsets and the header entries each call touches. They also
 * cover the messages and what becomes of both the file and the in-memory images when a write
 * fails, the process dies or the file has the wrong size. Faults are injected through FailingDisk,
 * and after each fault the old bytes must survive. The era-year name and date helpers close the
 * file.
 */
#include "formats/YearFile.h"

#include "formats/YearFileHeaders.h"
#include "support/FailingDisk.h"

#include "platform/CheckedMath.h"
#include "platform/Clock.h"
#include "platform/IoError.h"
#include "support/FileSizeLimit.h"
#include "support/PeriodImages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

// YearFilePeriodOffset(14), the block of period 15: 128 + 14 × 80104, where 80104 is the sum of
// the five parts checked in the save test.
constexpr int32_t kPeriod15Offset = 1121584;

class YearFileTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        path_ = YearFileName(dir_.path() + QStringLiteral("/"), QStringLiteral("令和"), 8);
        // Every fixture test starts from a freshly created, all-zero year file.
        CreateYearFile(path_);
    }
    void TearDown() override { Clock::Reset(); }

    QTemporaryDir dir_;
    QString path_;
};

TEST_F(YearFileTest, CreatesAPrivateFileOfZerosAndNeverOverwritesIt) {
    EXPECT_TRUE(path_.endsWith(QStringLiteral("/令和8年給与･賞与.dat")));
    const QByteArray bytes = ReadAll(path_);
    // 1,201,688 = 128 + 15 × 80,104.
    ASSERT_EQ(bytes.size(), 1201688);
    EXPECT_EQ(bytes.count('\0'), bytes.size());
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(path_).constData(), &st), 0);
    // Mode 0600: only the owner may read or write the file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    WriteAt(path_, 5000, "data");
    // Creating the file again must keep the existing bytes, as the data at offset 5000 shows.
    CreateYearFile(path_);
    EXPECT_EQ(ReadAll(path_).mid(5000, 4), "data");
}

TEST_F(YearFileTest, CreateFailureLeavesNoFile) {
    const QString inMissingFolder = dir_.path() + QStringLiteral("/missing/令和8年給与･賞与.dat");
    EXPECT_THROW(CreateYearFile(inMissingFolder), IoError);
    EXPECT_FALSE(QFile::exists(inMissingFolder));

    const QString full = dir_.path() + QStringLiteral("/令和9年給与･賞与.dat");
    {
        // The limit of 600000 bytes is about half the file, so creation fails part way through.
        FileSizeLimit limit(600000);
        EXPECT_THROW(CreateYearFile(full), IoError);
    }
    EXPECT_FALSE(QFile::exists(full)) << "a short year file would fail every later read";
}

TEST(YearFilePeriodOffset, IsCheckedForOverflow) {
    EXPECT_EQ(YearFilePeriodOffset(0), 128);
    EXPECT_EQ(YearFilePeriodOffset(14), kPeriod15Offset);
    // 128 + 26808 × 80104 = 2,147,428,160 still fits in 32 bits; one more block does not, and
    // neither does a large negative index, so both throw.
    EXPECT_EQ(YearFilePeriodOffset(26808), 2147428160);
    EXPECT_THROW(YearFilePeriodOffset(26809), OverflowError);
    EXPECT_THROW(YearFilePeriodOffset(-26810), OverflowError);
}

TEST_F(YearFileTest, SaveWritesTheBlockAndMarksThePeriodWithItsPayDateInTheHeader) {
    auto images = FilledImages();
    images->YearHeader.BonusMonth(13) = 7;
    images->YearHeader.BonusDay(13) = 10;
    images->YearHeader.BonusMonth(15) = 3;
    images->YearHeader.BonusDay(15) = 31;
    // Saved(2) = 1 exists only in memory; after the save, the images' header is replaced by the
    // file's, where that flag is 0.
    images->YearHeader.Saved(2) = 1; // what the images say of other periods is not the file's
    SavePeriod(path_, 15, *images);

    EXPECT_EQ(images->YearHeader.Saved(15), 1);
    EXPECT_EQ(images->YearHeader.Saved(2), 0) << "the images' header is now the file's";
    const QByteArray file = ReadAll(path_);
    ASSERT_EQ(file.size(), 1201688);
    // Period p's saved flag is byte 7 + p, so period 15's flag is byte 22, and the other 15 bytes
    // of 8 to 23 stay zero.
    EXPECT_EQ(file.at(22), 1);
    EXPECT_EQ(file.mid(8, 16).count('\0'), 15) << "only period 15 is marked";
    // Bytes 24 to 47 hold six int32 values: the months of periods 13, 14 and 15, then their days.
    // Only period 15's month 3 and day 31 are written; the month 7 set for period 13 stays in
    // memory.
    const int32_t dates[6] = {0, 0, 3, 0, 0, 31};
    EXPECT_EQ(file.mid(24, 24), QByteArray(reinterpret_cast<const char*>(dates), 24));

    // The block, part by part in file order, at its offset; nothing before it changed.
    qint64 at = kPeriod15Offset;
    // 1384 + 40000 + 16000 + 11840 + 10880 = 80104 bytes, one whole block.
    EXPECT_EQ(file.mid(at, 1384), QByteArray(reinterpret_cast<const char*>(&images->PeriodHeader), 1384));
    at += 1384;
    EXPECT_EQ(file.mid(at, 40000), QByteArray(images->MemberTable.Bytes(), 40000));
    at += 40000;
    EXPECT_EQ(file.mid(at, 16000), QByteArray(images->KintaiTable.Bytes(), 16000));
    at += 16000;
    EXPECT_EQ(file.mid(at, 11840), QByteArray(images->SikyuTable.Bytes(), 11840));
    at += 11840;
    EXPECT_EQ(file.mid(at, 10880), QByteArray(images->KoujoTable.Bytes(), 10880));
    EXPECT_EQ(file.mid(48, kPeriod15Offset - 48).count('\0'), kPeriod15Offset - 48);
}

// Two copies of the program on one file, each with the header as it was when its period was chosen:
// a save never takes back what the other saved.
TEST_F(YearFileTest, ASaveChangesOnlyItsOwnPeriodsEntriesOfTheHeader) {
    // Each copy reads the header before any save, so no copy's header knows of the others' saves.
    auto october = FilledImages();
    october->YearHeader = ReadYearHeader(path_);
    auto summer = FilledImages();
    summer->YearHeader = ReadYearHeader(path_);
    summer->YearHeader.BonusMonth(13) = 7;
    summer->YearHeader.BonusDay(13) = 10;
    auto november = FilledImages();
    november->YearHeader = ReadYearHeader(path_);

    SavePeriod(path_, 11, *november);
    SavePeriod(path_, 13, *summer);
    SavePeriod(path_, 10, *october);
    TPayrollYearHeader header = ReadYearHeader(path_);
    EXPECT_EQ(header.Saved(10), 1);
    EXPECT_EQ(header.Saved(11), 1) << "november stays saved";
    EXPECT_EQ(header.Saved(13), 1);
    EXPECT_EQ(header.BonusMonth(13), 7);
    EXPECT_EQ(header.BonusDay(13), 10);

    // ClearPeriod also replaces the images' header with the file's, as the memcmp below checks.
    ClearPeriod(path_, 10, *november); // deleting october in the copy that saved november
    header = ReadYearHeader(path_);
    EXPECT_EQ(header.Saved(10), 0);
    EXPECT_EQ(header.Saved(11), 1);
    EXPECT_EQ(header.BonusMonth(13), 7);
    EXPECT_EQ(std::memcmp(&november->YearHeader, &header, sizeof header), 0);
}

TEST_F(YearFileTest, LoadReadsTheBlockButNotTheHeader) {
    auto saved = FilledImages();
    SavePeriod(path_, 3, *saved);

    TPeriodImages loaded{};
    loaded.YearHeader.BonusMonth(13) = 6; // what the period selection has put there stays
    LoadPeriod(path_, 3, loaded);
    // Saved(3) stays 0 even though the file marks period 3 saved, because the header is not read.
    EXPECT_EQ(loaded.YearHeader.Saved(3), 0);
    EXPECT_EQ(loaded.YearHeader.BonusMonth(13), 6);
    // With the headers made equal, every other byte of the loaded images must match what was
    // saved.
    loaded.YearHeader = saved->YearHeader;
    EXPECT_EQ(BytesOf(loaded), BytesOf(*saved));
}

TEST_F(YearFileTest, ClearRemovesThePeriodAndABonusDateOnly) {
    auto images = FilledImages();
    SavePeriod(path_, 2, *images);
    images->YearHeader.BonusMonth(13) = 7; // as the period selection sets the date of the chosen bonus
    images->YearHeader.BonusDay(13) = 10;
    SavePeriod(path_, 13, *images);
    images->YearHeader.BonusMonth(14) = 12;
    images->YearHeader.BonusDay(14) = 5;
    SavePeriod(path_, 14, *images);

    // Clearing bonus period 14 zeroes its block, its flag, and its month and day; period 13's date
    // and flag stay.
    ClearPeriod(path_, 14, *images);
    QByteArray file = ReadAll(path_);
    EXPECT_EQ(file.at(7 + 14), 0);
    EXPECT_EQ(file.at(7 + 13), 1);
    const int32_t afterBonusClear[6] = {7, 0, 0, 10, 0, 0};
    EXPECT_EQ(file.mid(24, 24), QByteArray(reinterpret_cast<const char*>(afterBonusClear), 24));
    // YearFilePeriodOffset takes p - 1: index 13 is period 14, now all zero, and index 12 is
    // period 13, which still holds data.
    EXPECT_EQ(file.mid(YearFilePeriodOffset(13), kPeriodBlockSize), QByteArray(kPeriodBlockSize, '\0'));
    EXPECT_NE(file.mid(YearFilePeriodOffset(12), kPeriodBlockSize), QByteArray(kPeriodBlockSize, '\0'));
    // The in-memory images are cleared too, the header entries and the block parts alike.
    EXPECT_EQ(images->YearHeader.Saved(14), 0);
    EXPECT_EQ(images->YearHeader.BonusMonth(14), 0);
    EXPECT_EQ(images->PeriodHeader.CompanyName.Length, 0);
    EXPECT_EQ(QByteArray(images->KoujoTable.Bytes(), 10880).count('\0'), 10880);

    ClearPeriod(path_, 2, *images); // a month: the bonus dates stay
    file = ReadAll(path_);
    EXPECT_EQ(file.at(7 + 2), 0);
    EXPECT_EQ(file.mid(24, 24), QByteArray(reinterpret_cast<const char*>(afterBonusClear), 24));
}

TEST_F(YearFileTest, FailuresThrowAndLeaveTheImagesAsTheyWere) {
    const QString missing = dir_.path() + QStringLiteral("/令和7年給与･賞与.dat");
    const QString shortFile = dir_.path() + QStringLiteral("/令和6年給与･賞与.dat");
    QFile::copy(path_, shortFile);
    // The short copy ends 1000 bytes into period 15's block.
    QFile::resize(shortFile, kPeriod15Offset + 1000);

    struct Case {
        const char* what;
        std::function<void(TPeriodImages&)> run;
    };
    const Case cases[] = {
        {"load of a missing file", [&](TPeriodImages& i) { LoadPeriod(missing, 1, i); }},
        {"load of a short block", [&](TPeriodImages& i) { LoadPeriod(shortFile, 15, i); }},
        {"save to a missing file", [&](TPeriodImages& i) { SavePeriod(missing, 1, i); }},
        {"clear in a missing file", [&](TPeriodImages& i) { ClearPeriod(missing, 13, i); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto images = FilledImages();
        images->YearHeader.BonusMonth(13) = 7;
        const QByteArray before = BytesOf(*images);
        EXPECT_THROW(c.run(*images), IoError);
        // On every failure, the images keep each byte they had.
        EXPECT_EQ(BytesOf(*images), before);
    }
    EXPECT_FALSE(QFile::exists(missing)) << "a save never creates a year file";
}

// April saved before, then saved again with other data: whatever fails during the second save, the
// file is byte for byte what it was, the images keep their state, and the message says why.
TEST_F(YearFileTest, AFailedSaveLeavesTheFileByteForByteAsBefore) {
    auto april = FilledImages();
    SavePeriod(path_, 4, *april);
    const QByteArray before = ReadAll(path_);
    struct Case {
        const char* what;
        std::function<void(FailingDisk&)> fault;
        int error;
    };
    // A disk full at once, half way, or at the last byte of the file's size, then a failing sync
    // and a failing rename, cover each step of writing the new file and putting it in place.
    const Case cases[] = {
        {"full at once", [](FailingDisk& d) { d.FullAfter(0); }, ENOSPC},
        {"full half way", [](FailingDisk& d) { d.FullAfter(kYearFileSize / 2); }, ENOSPC},
        {"full at the last byte", [](FailingDisk& d) { d.FullAfter(kYearFileSize - 1); }, ENOSPC},
        {"the sync fails", [](FailingDisk& d) { d.SyncFails(EIO); }, EIO},
        {"the rename fails", [](FailingDisk& d) { d.RenameFails(EACCES); }, EACCES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto images = FilledImages();
        // The save targets period 5, still zero in the file, with filled images, so any byte that
        // got through would change the file.
        images->PeriodHeader.PayDay = 10;
        images->YearHeader.BonusMonth(13) = 7;
        const QByteArray imagesBefore = BytesOf(*images);
        FailingDisk disk;
        c.fault(disk);
        try {
            SavePeriod(path_, 5, *images);
            ADD_FAILURE() << "no IoError";
        } catch (const IoError& e) {
            // The message gives the heading, the path twice on lines of its own, and the system's
            // text for the injected error.
            EXPECT_EQ(e.Message(), QStringLiteral("給与データファイルに書き込めません。\n%1\n%1\n%2")
                                       .arg(path_, QString::fromLocal8Bit(std::strerror(c.error))));
        }
        EXPECT_EQ(BytesOf(*images), imagesBefore);
        EXPECT_TRUE(ReadAll(path_) == before);
    }
}

TEST_F(YearFileTest, AProcessKilledDuringASaveLeavesTheFileAsBefore) {
    const QByteArray before = ReadAll(path_);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FailingDisk disk;
        // The child is killed half way through the write, so it never reaches _exit(0); the status
        // 99 checked below shows it ended inside the save.
        disk.KilledAfter(kYearFileSize / 2);
        auto images = FilledImages();
        SavePeriod(path_, 4, *images);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 99);
    EXPECT_TRUE(ReadAll(path_) == before);

    // What the killed save left beside the file goes with the next save that gets through.
    const auto names = [this] { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); };
    // Two entries remain: the year file and the half-written file left by the killed save.
    ASSERT_EQ(names().size(), 2);
    EXPECT_EQ(QFileInfo(dir_.filePath(names().first())).size(), kYearFileSize / 2) << "the leftover";
    auto images = FilledImages();
    SavePeriod(path_, 4, *images);
    // After a save that succeeds, only the year file remains.
    EXPECT_EQ(names(), QStringList{QFileInfo(path_).fileName()});
}

// A file shortened or lengthened by another program is reported when it is chosen and never written.
TEST_F(YearFileTest, AFileOfAnotherSizeIsDamagedAndNeverWrittenInto) {
    // The sizes are the offset of period 15's block, one byte over the full size, and empty; the
    // message shows the size with thousands separators.
    const std::pair<qint64, const char*> sizes[] = {
        {kPeriod15Offset, "1,121,584"}, {kYearFileSize + 1, "1,201,689"}, {0, "0"}};
    for (const auto& [size, shown] : sizes) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(QFile::resize(path_, size));
        const QByteArray before = ReadAll(path_);
        const QString damaged =
            QStringLiteral(
                "給与データファイルを読み込めません。\n%1\nファイルの大きさが %2 バイトで、1,201,688 "
                "バイトではありません。")
                .arg(path_, QString::fromUtf8(shown));
        auto images = FilledImages();
        // Every reader and writer, even the block reader's constructor, checks the size first and
        // throws the same message.
        const std::function<void()> operations[] = {
            [&] { ReadYearHeader(path_); },          [&] { ReadPeriodHeader(path_, 1); },
            [&] { LoadPeriod(path_, 1, *images); },  [&] { SavePeriod(path_, 1, *images); },
            [&] { ClearPeriod(path_, 1, *images); }, [&] { TPeriodBlockReader reader(path_); },
        };
        for (const auto& operation : operations) {
            try {
                operation();
                ADD_FAILURE() << "no IoError";
            } catch (const IoError& e) {
                EXPECT_EQ(e.Message(), damaged);
            }
        }
        // No operation may write into a file of the wrong size.
        EXPECT_TRUE(ReadAll(path_) == before);
    }
}

TEST(YearFileName, TheTwoProgramsFilesOfAnEraYear) {
    const QString folder = QStringLiteral("/data/");
    // Folder, era and year go into both names: 年給与･賞与.dat for the year file and 源泉徴収(…年).dat for
    // withholding.
    EXPECT_EQ(YearFileName(folder, QStringLiteral("令和"), 8), QStringLiteral("/data/令和8年給与･賞与.dat"));
    EXPECT_EQ(WithholdingDataFileName(folder, QStringLiteral("平成"), 30),
              QStringLiteral("/data/源泉徴収(平成30年).dat"));
}

TEST(PreviousYearFileName, IsTheFileOfTheCalendarYearBeforeWhateverTheDate) {
    struct Case {
        const char16_t* era;
        int year;
        const char16_t* previous;
    };
    // Across an era change, the previous year takes the earlier era: 令和 1 and 2 go to 平成 30 and
    // 31, and 平成 1 and 2 go to 昭和 63 and 64.
    const Case cases[] = {
        {u"令和", 2, u"平成31"},  {u"令和", 1, u"平成30"},  {u"令和", 5, u"令和4"},  {u"令和", 11, u"令和10"},
        {u"平成", 30, u"平成29"}, {u"平成", 31, u"平成30"}, {u"平成", 2, u"昭和64"}, {u"平成", 1, u"昭和63"},
    };
    const QString folder = QStringLiteral("/home/clerk/Quorvan/Zephalo8/Data/");
    // The same answers must come on every date, so the result does not depend on the clock.
    for (const QDate today : {QDate(2019, 3, 1), QDate(2020, 6, 1), QDate(2021, 1, 4), QDate(2030, 12, 31)}) {
        Clock::SetFixed(QDateTime(today, QTime(9, 0)));
        for (const Case& c : cases) {
            SCOPED_TRACE(QString::fromUtf16(c.era).toStdString() + std::to_string(c.year) + " on " +
                         today.toString(Qt::ISODate).toStdString());
            EXPECT_EQ(PreviousYearFileName(folder, QString::fromUtf16(c.era), c.year),
                      folder + QString::fromUtf16(c.previous) + QStringLiteral("年給与･賞与.dat"));
        }
    }
    // This test is not a fixture test, so it resets the clock itself.
    Clock::Reset();
}

TEST(IsUncalculatedYear, OnlyHeisei24AndEarlierFrom2013) {
    struct Case {
        const char16_t* era;
        int year;
        QDate today;
        bool uncalculated;
    };
    // Only 平成 years up to 24 are uncalculated, and only when today is in 2013 or later; 令和 and 昭和
    // years never are.
    const Case cases[] = {
        {u"平成", 24, QDate(2013, 1, 1), true},  {u"平成", 24, QDate(2012, 12, 31), false},
        {u"平成", 1, QDate(2026, 4, 1), true},   {u"平成", 25, QDate(2026, 4, 1), false},
        {u"令和", 16, QDate(2034, 1, 1), false}, {u"令和", 3, QDate(2026, 4, 1), false},
        {u"昭和", 63, QDate(2026, 4, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.era).toStdString() + std::to_string(c.year));
        Clock::SetFixed(QDateTime(c.today, QTime(12, 0)));
        EXPECT_EQ(IsUncalculatedYear(QString::fromUtf16(c.era), c.year), c.uncalculated);
        // CurrentHeiseiYear counts from 1988, so a date in 2026 gives 38.
        EXPECT_EQ(CurrentHeiseiYear(), c.today.year() - 1988);
    }
    Clock::Reset();
}

} // namespace
