#include "formats/YearFile.h"

#include "platform/CheckedMath.h"
#include "platform/Clock.h"
#include "platform/IoError.h"
#include "platform/Messages.h"
#include "support/FileSizeLimit.h"

#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

constexpr int32_t kPeriod15Offset = 1121584;

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

void WriteAt(const QString& path, qint64 offset, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(offset));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray BytesOf(const TPeriodImages& images) {
    return QByteArray(reinterpret_cast<const char*>(&images), sizeof images);
}

// A string field of a record as another writer may leave it: the length byte, then whatever bytes.
void PutShortString(uint8_t* field, uint8_t length, const char* bytes) {
    field[0] = length;
    std::memcpy(field + 1, bytes, std::strlen(bytes));
}

uint8_t* MemberBytes(TPeriodImages& images, int slot) {
    return reinterpret_cast<uint8_t*>(&images.MemberTable[slot]);
}

// A period with something in every part, so that a misplaced or missing part shows.
std::unique_ptr<TPeriodImages> FilledImages() {
    auto images = std::make_unique<TPeriodImages>();
    images->PeriodHeader.CompanyName.Assign(Sjis(QStringLiteral("株式会社テスト")));
    images->PeriodHeader.PayDay = 25;
    images->PeriodHeader.HealthRate = 4.985;
    images->PeriodHeader.CorporateNumber = 1234567890123;
    for (int slot = 1; slot <= kMaxMembers; ++slot) {
        std::memset(MemberBytes(*images, slot) + 42, slot, 500 - 42);
        std::memset(&images->KintaiTable[slot], slot + 1, sizeof(TKintaiRecord));
        std::memset(&images->SikyuTable[slot], slot + 2, sizeof(TSikyuRecord));
        std::memset(&images->KoujoTable[slot], slot + 3, sizeof(TKoujoRecord));
    }
    PutShortString(MemberBytes(*images, 1), 4, "\x8e\x52\x93\x63");              // 山田
    PutShortString(MemberBytes(*images, 1) + 21, 6, "\x91\x8d\x96\xb1\x95\x94"); // 総務部
    return images;
}

class YearFileTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        path_ = YearFileName(dir_.path() + QStringLiteral("/"), QStringLiteral("令和"), 8);
        CreateYearFile(path_);
    }
    void TearDown() override { Clock::Reset(); }

    QTemporaryDir dir_;
    QString path_;
};

TEST_F(YearFileTest, CreatesAPrivateFileOfZerosAndNeverOverwritesIt) {
    EXPECT_TRUE(path_.endsWith(QStringLiteral("/令和8年給与･賞与.dat")));
    const QByteArray bytes = ReadAll(path_);
    ASSERT_EQ(bytes.size(), 1201688);
    EXPECT_EQ(bytes.count('\0'), bytes.size());
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(path_).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    WriteAt(path_, 5000, "data");
    CreateYearFile(path_);
    EXPECT_EQ(ReadAll(path_).mid(5000, 4), "data");
}

TEST_F(YearFileTest, CreateFailureLeavesNoFile) {
    const QString inMissingFolder = dir_.path() + QStringLiteral("/missing/令和8年給与･賞与.dat");
    EXPECT_THROW(CreateYearFile(inMissingFolder), IoError);
    EXPECT_FALSE(QFile::exists(inMissingFolder));

    const QString full = dir_.path() + QStringLiteral("/令和9年給与･賞与.dat");
    {
        FileSizeLimit limit(600000);
        EXPECT_THROW(CreateYearFile(full), IoError);
    }
    EXPECT_FALSE(QFile::exists(full)) << "a short year file would fail every later read";
}

TEST(YearFilePeriodOffset, IsCheckedForOverflow) {
    EXPECT_EQ(YearFilePeriodOffset(0), 128);
    EXPECT_EQ(YearFilePeriodOffset(14), kPeriod15Offset);
    EXPECT_EQ(YearFilePeriodOffset(26808), 2147428160);
    EXPECT_THROW(YearFilePeriodOffset(26809), OverflowError);
    EXPECT_THROW(YearFilePeriodOffset(-26810), OverflowError);
}

TEST_F(YearFileTest, SaveWritesTheBlockAndTheWholeHeaderWithTheSavedFlag) {
    auto images = FilledImages();
    images->YearHeader.BonusMonth(13) = 7;
    images->YearHeader.BonusDay(13) = 10;
    images->YearHeader.BonusMonth(14) = 12;
    images->YearHeader.BonusDay(14) = 5;
    images->YearHeader.BonusMonth(15) = 3;
    images->YearHeader.BonusDay(15) = 31;
    SavePeriod(path_, 15, *images);

    EXPECT_EQ(images->YearHeader.Saved(15), 1);
    const QByteArray file = ReadAll(path_);
    ASSERT_EQ(file.size(), 1201688);
    EXPECT_EQ(file.at(22), 1);
    EXPECT_EQ(file.mid(8, 16).count('\0'), 15) << "only period 15 is marked";
    const int32_t dates[6] = {7, 12, 3, 10, 5, 31};
    EXPECT_EQ(file.mid(24, 24), QByteArray(reinterpret_cast<const char*>(dates), 24));

    // The block, part by part in file order, at its offset; nothing before it changed.
    qint64 at = kPeriod15Offset;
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

TEST_F(YearFileTest, LoadReadsTheBlockButNotTheHeader) {
    auto saved = FilledImages();
    SavePeriod(path_, 3, *saved);

    TPeriodImages loaded{};
    loaded.YearHeader.BonusMonth(13) = 6; // what the period selection has put there stays
    LoadPeriod(path_, 3, loaded);
    EXPECT_EQ(loaded.YearHeader.Saved(3), 0);
    EXPECT_EQ(loaded.YearHeader.BonusMonth(13), 6);
    loaded.YearHeader = saved->YearHeader;
    EXPECT_EQ(BytesOf(loaded), BytesOf(*saved));
}

TEST_F(YearFileTest, ClearRemovesThePeriodAndABonusDateOnly) {
    auto images = FilledImages();
    images->YearHeader.BonusMonth(13) = 7;
    images->YearHeader.BonusDay(13) = 10;
    images->YearHeader.BonusMonth(14) = 12;
    images->YearHeader.BonusDay(14) = 5;
    SavePeriod(path_, 2, *images);
    SavePeriod(path_, 13, *images);
    SavePeriod(path_, 14, *images);

    ClearPeriod(path_, 14, *images);
    QByteArray file = ReadAll(path_);
    EXPECT_EQ(file.at(7 + 14), 0);
    EXPECT_EQ(file.at(7 + 13), 1);
    const int32_t afterBonusClear[6] = {7, 0, 0, 10, 0, 0};
    EXPECT_EQ(file.mid(24, 24), QByteArray(reinterpret_cast<const char*>(afterBonusClear), 24));
    EXPECT_EQ(file.mid(YearFilePeriodOffset(13), kPeriodBlockSize), QByteArray(kPeriodBlockSize, '\0'));
    EXPECT_NE(file.mid(YearFilePeriodOffset(12), kPeriodBlockSize), QByteArray(kPeriodBlockSize, '\0'));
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
        EXPECT_EQ(BytesOf(*images), before);
    }
    EXPECT_FALSE(QFile::exists(missing)) << "a save never creates a year file";
}

TEST_F(YearFileTest, AFailedWriteKeepsThePeriodUnsavedInMemoryAndInTheFile) {
    auto images = FilledImages();
    {
        FileSizeLimit limit(kPeriod15Offset + 1000);
        try {
            SavePeriod(path_, 15, *images);
            ADD_FAILURE() << "no IoError";
        } catch (const IoError& e) {
            EXPECT_TRUE(e.Message().contains(path_));
        }
    }
    EXPECT_EQ(images->YearHeader.Saved(15), 0);
    EXPECT_EQ(ReadAll(path_).at(22), 0);
}

class ChangeCheckTest : public YearFileTest {
protected:
    void SetUp() override {
        YearFileTest::SetUp();
        session_.YearFileName = path_;
        session_.EraName = QStringLiteral("令和");
        session_.EraYear = 8;
        session_.Period = 4;
    }

    int Check(TPeriodImages& images, bool ask, bool& changed) {
        ++expectedCollects_;
        return CheckPeriodChanged(session_, images, ask, changed, [this] { ++collects_; });
    }
    void TearDown() override {
        EXPECT_EQ(collects_, expectedCollects_) << "the workbook is collected before every comparison";
        EXPECT_EQ(MessageHook::PendingAnswers(), 0);
        YearFileTest::TearDown();
    }

    TSessionInfo session_;
    int collects_ = 0;
    int expectedCollects_ = 0;
};

TEST_F(ChangeCheckTest, NeverSavedPeriodComparesAgainstZeros) {
    TPeriodImages images{};
    bool changed = true;
    EXPECT_EQ(Check(images, true, changed), mrNo);
    EXPECT_FALSE(changed);

    images.SikyuTable[80].Padding[1] = 1;
    EXPECT_EQ(Check(images, false, changed), mrNo);
    EXPECT_TRUE(changed);
}

TEST_F(ChangeCheckTest, SeesWhatTheCollectStepPutIntoTheImages) {
    auto images = FilledImages();
    SavePeriod(path_, 4, *images);
    bool changed = true;
    EXPECT_EQ(
        CheckPeriodChanged(session_, *images, false, changed, [&] { images->KoujoTable[80].Amount[0] = 99; }),
        mrNo);
    EXPECT_TRUE(changed);
}

TEST_F(ChangeCheckTest, AsksTheSaveQuestionAndReturnsItsAnswer) {
    auto images = FilledImages();
    SavePeriod(path_, 4, *images);
    images->KintaiTable[7].Value[0] = 0.5;
    for (int answer : {mrYes, mrNo, mrCancel}) {
        MessageHook::ClearShown();
        MessageHook::QueueAnswer(answer);
        bool changed = false;
        EXPECT_EQ(Check(*images, true, changed), answer);
        EXPECT_TRUE(changed);
        ASSERT_EQ(MessageHook::Shown().size(), 1u);
        const ShownMessage& shown = MessageHook::Shown().front();
        EXPECT_EQ(shown.kind, MsgKind::Warning);
        EXPECT_EQ(shown.text, QStringLiteral("データが変更されています。保存しますか？"));
        EXPECT_EQ(shown.buttons, mbYesNoCancel);
    }
}

TEST_F(ChangeCheckTest, StringsAreComparedAndSavedInCanonicalForm) {
    auto images = FilledImages();
    images->PeriodHeader.CompanyName.Assign(Sjis(QStringLiteral("ABCDEFGHIJ")));
    PutShortString(MemberBytes(*images, 1), 10, "KLMNOPQRST");
    SavePeriod(path_, 4, *images);

    // Shortened in memory by an editor that only rewrote the length: the text differs from the file.
    images->PeriodHeader.CompanyName.Length = 4;
    MemberBytes(*images, 1)[0] = 4;
    MemberBytes(*images, 1)[21] = 2; // the department, from 総務部 to 総
    bool changed = false;
    EXPECT_EQ(Check(*images, false, changed), mrNo);
    EXPECT_TRUE(changed);

    SavePeriod(path_, 4, *images);
    const QByteArray block = ReadAll(path_).mid(YearFilePeriodOffset(3), kPeriodBlockSize);
    EXPECT_EQ(block.mid(0, 45), QByteArray("\x04"
                                           "ABCD") +
                                    QByteArray(40, '\0'));
    const QByteArray member = block.mid(1384, 42);
    EXPECT_EQ(member.mid(0, 21), QByteArray("\x04"
                                            "KLMN") +
                                     QByteArray(16, '\0'));
    EXPECT_EQ(member.mid(21, 21), QByteArray("\x02"
                                             "\x91\x8d") +
                                      QByteArray(18, '\0'));
    EXPECT_EQ(Check(*images, true, changed), mrNo);
    EXPECT_FALSE(changed);
}

TEST_F(ChangeCheckTest, BytesLeftBehindAStringByAnotherWriterAreNoChange) {
    const qint64 block = YearFilePeriodOffset(3);
    WriteAt(path_, block,
            QByteArray("\x04"
                       "ABCDEFGHIJ"));
    WriteAt(path_, block + 1384 + 9 * 500,
            QByteArray("\x02"
                       "XYZ"));
    WriteAt(path_, block + 1384 + 9 * 500 + 21,
            QByteArray("\x01"
                       "QRS"));
    WriteAt(path_, block + 1384 + 79 * 500 + 21,
            QByteArray("\x00"
                       "left over",
                       10));

    TPeriodImages images{};
    LoadPeriod(path_, 4, images);
    bool changed = true;
    EXPECT_EQ(Check(images, true, changed), mrNo);
    EXPECT_FALSE(changed);

    // A real change in the part of a string the length covers still counts.
    images.PeriodHeader.CompanyName.Data[3] = 'x';
    EXPECT_EQ(Check(images, false, changed), mrNo);
    EXPECT_TRUE(changed);
}

TEST_F(ChangeCheckTest, AnUnreadableFileIsReportedAndNeverBlocksClosing) {
    session_.YearFileName = dir_.path() + QStringLiteral("/令和7年給与･賞与.dat");
    struct Case {
        bool ask;
        bool changed;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.ask ? "asking" : "not asking");
        MessageHook::ClearShown();
        MessageHook::QueueAnswer(mrOk);
        auto images = FilledImages();
        bool changed = !c.changed;
        EXPECT_EQ(Check(*images, c.ask, changed), mrNo);
        EXPECT_EQ(changed, c.changed);
        ASSERT_EQ(MessageHook::Shown().size(), 1u);
        EXPECT_EQ(MessageHook::Shown().front().kind, MsgKind::Error);
        EXPECT_EQ(MessageHook::Shown().front().text,
                  QStringLiteral("給与データファイルを開けません。\n") + session_.YearFileName);
    }
}

TEST(PreviousYearFileName, IsTheFileOfTheCalendarYearBeforeWhateverTheDate) {
    struct Case {
        const char16_t* era;
        int year;
        const char16_t* previous;
    };
    const Case cases[] = {
        {u"令和", 2, u"平成31"},  {u"令和", 1, u"平成30"},  {u"令和", 5, u"令和4"},  {u"令和", 11, u"令和10"},
        {u"平成", 30, u"平成29"}, {u"平成", 31, u"平成30"}, {u"平成", 2, u"昭和64"}, {u"平成", 1, u"昭和63"},
    };
    const QString folder = QStringLiteral("/home/clerk/Quorvan/Zephalo8/Data/");
    for (const QDate today : {QDate(2019, 3, 1), QDate(2020, 6, 1), QDate(2021, 1, 4), QDate(2030, 12, 31)}) {
        Clock::SetFixed(QDateTime(today, QTime(9, 0)));
        for (const Case& c : cases) {
            SCOPED_TRACE(QString::fromUtf16(c.era).toStdString() + std::to_string(c.year) + " on " +
                         today.toString(Qt::ISODate).toStdString());
            EXPECT_EQ(PreviousYearFileName(folder, QString::fromUtf16(c.era), c.year),
                      folder + QString::fromUtf16(c.previous) + QStringLiteral("年給与･賞与.dat"));
        }
    }
    Clock::Reset();
}

TEST(IsUncalculatedYear, OnlyHeisei24AndEarlierFrom2013) {
    struct Case {
        const char16_t* era;
        int year;
        QDate today;
        bool uncalculated;
    };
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
        EXPECT_EQ(CurrentHeiseiYear(), c.today.year() - 1988);
    }
    Clock::Reset();
}

} // namespace
