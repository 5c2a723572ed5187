/*
 * Tests the data file whose year in the name picks the old or the new table layout. A file holds
 * the header followed by that layout's table only, and load, save and the difference check all
 * refuse a file whose size does not fit the layout, without touching memory or disk. Saved files
 * are private to the user, and a failed save must leave the old file whole with no temporary file
 * left behind. Patterned data lets each test see which bytes were read or written.
 */
#include "formats/GensenFile.h"

#include "platform/IoError.h"
#include "support/FailingDisk.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Data with every byte of the header and of both tables set, each byte telling its place.
std::unique_ptr<TGensenData> PatternedData(int seed) {
    auto data = std::make_unique<TGensenData>();
    auto* bytes = reinterpret_cast<unsigned char*>(data.get());
    for (std::size_t i = 0; i < sizeof(TGensenData); ++i) {
        // Values run from 1 to 251 and are never zero, so a byte left zero or taken from the wrong
        // place shows up; seed 3 gives 4 at offset 0 and 11 at offset 1.
        bytes[i] = static_cast<unsigned char>((i * 7 + seed) % 251 + 1);
    }
    return data;
}

QByteArray HeaderAndTable(const TGensenData& data, bool newFormat) {
    // The raw bytes of the header followed by the raw bytes of one table, which is the image a
    // file of that layout should hold.
    QByteArray image(reinterpret_cast<const char*>(&data.GensenHeader), sizeof data.GensenHeader);
    return newFormat ? image.append(data.GensenTable28.Bytes(), data.GensenTable28.ByteSize())
                     : image.append(data.GensenTableOld.Bytes(), data.GensenTableOld.ByteSize());
}

class GensenFileTest : public testing::Test {
protected:
    QString PathOf(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

// Only the year in the file name counts: 平成 up to 27 gives the old layout, while 平成28 onwards and
// every 令和 year give the new one.
TEST(GensenLayoutTest, TheYearInTheNameChoosesTheLayout) {
    struct Case {
        const char* name;
        bool newFormat;
    } cases[] = {
        {"源泉徴収(平成27年).dat", false},
        {"源泉徴収(平成28年).dat", true},
        {"源泉徴収(平成9年).dat", false}, // one digit: an early 平成 year
        {"源泉徴収(令和8年).dat", true},
        {"源泉徴収(令和1年).dat", true},
        {"平成27年給与･賞与.dat", false},
        {"平成31年給与･賞与.dat", true},
        {"令和8年給与･賞与.dat", true},
        {"/data/平成27年/源泉徴収(令和2年).dat", true}, // the folder is not looked at
        {"/data/令和2年/源泉徴収(平成20年).dat", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNewFormatYear(QString::fromUtf8(c.name)), c.newFormat) << c.name;
    }
}

TEST_F(GensenFileTest, SavesAndLoadsTheHeaderAndTheTableOfTheYearsLayout) {
    struct Case {
        const char* name;
        bool newFormat;
        qint64 size;
    } cases[] = {
        {"源泉徴収(平成27年).dat", false, 40300},
        {"源泉徴収(令和8年).dat", true, 120300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = PathOf(QString::fromUtf8(c.name));
        const auto saved = PatternedData(3);
        SaveGensenFile(path, *saved);

        const QByteArray file = ReadFile(path);
        EXPECT_EQ(file.size(), c.size);
        EXPECT_EQ(file, HeaderAndTable(*saved, c.newFormat));
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ReadOther | QFileDevice::WriteOther;
        EXPECT_EQ(QFile::permissions(path) & others, QFileDevice::Permissions()) << "private to the user";

        auto loaded = std::make_unique<TGensenData>();
        LoadGensenFile(path, *loaded);
        EXPECT_EQ(HeaderAndTable(*loaded, c.newFormat), HeaderAndTable(*saved, c.newFormat));
        // The table of the other layout is neither read nor written.
        const TGensenData zero{};
        // mid(300) skips the header, so only the other layout's table is compared, and it must
        // still be all zero after loading.
        EXPECT_EQ(HeaderAndTable(*loaded, !c.newFormat).mid(300),
                  HeaderAndTable(zero, !c.newFormat).mid(300));
    }
}

// A file of another size than its layout was written by another program or under another year's name:
// loading it would take part of it, and saving would cut it down to the layout.
TEST_F(GensenFileTest, AFileOfAnotherSizeThanItsLayoutIsDamagedAndNeverWritten) {
    struct Case {
        const char* name;
        qint64 size;
        const char* reason;
    } cases[] = {
        // an old-layout file under a new-layout name, and the other way round
        {"源泉徴収(令和8年).dat", 40300,
         "ファイルの大きさが 40,300 バイトで、120,300 バイトではありません。"},
        {"源泉徴収(平成27年).dat", 120300,
         "ファイルの大きさが 120,300 バイトで、40,300 バイトではありません。"},
        {"源泉徴収(令和8年).dat", 240600,
         "ファイルの大きさが 240,600 バイトで、120,300 バイトではありません。"},
        {"源泉徴収(平成27年).dat", 40301,
         "ファイルの大きさが 40,301 バイトで、40,300 バイトではありません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::to_string(c.size));
        const QString path = PathOf(QString::fromUtf8(c.name));
        // Every byte of the wrongly sized file is 1, so any write to it would show.
        WriteFile(path, QByteArray(c.size, '\1'));
        const QString reason = QString::fromUtf8(c.reason);
        const auto data = PatternedData(5);
        // The header and both tables are captured so that no partial load can go unseen.
        const QByteArray before = HeaderAndTable(*data, true) + HeaderAndTable(*data, false);
        const auto expectFailure = [&](const std::function<void()>& operation, const QString& message) {
            try {
                operation();
                ADD_FAILURE() << "no IoError";
            } catch (const IoError& e) {
                // The message is the operation's text, the path and the size reason, each on its
                // own line, with sizes written using thousands separators.
                EXPECT_EQ(e.Message(), message + QStringLiteral("\n") + path + QStringLiteral("\n") + reason);
            }
        };
        expectFailure([&] { LoadGensenFile(path, *data); },
                      QStringLiteral("源泉徴収データファイルを読み込めません。"));
        expectFailure([&] { GensenFileDiffers(path, *data); },
                      QStringLiteral("源泉徴収データファイルを読み込めません。"));
        expectFailure([&] { SaveGensenFile(path, *data); },
                      QStringLiteral("源泉徴収データファイルに書き込めません。"));
        EXPECT_EQ(HeaderAndTable(*data, true) + HeaderAndTable(*data, false), before);
        EXPECT_EQ(ReadFile(path), QByteArray(c.size, '\1')) << "not a byte lost";
    }
    // A missing file is also an error when loading.
    EXPECT_THROW(LoadGensenFile(PathOf(QStringLiteral("源泉徴収(令和7年).dat")), *PatternedData(1)), IoError);
}

TEST_F(GensenFileTest, AFailedSaveLeavesTheOldFileAsItWas) {
    const QString path = PathOf(QStringLiteral("源泉徴収(令和8年).dat"));
    SaveGensenFile(path, *PatternedData(1));
    const QByteArray before = ReadFile(path);
    {
        FailingDisk disk;
        // The disk fills halfway through the new-layout file, so the write fails after part of the
        // data is out.
        disk.FullAfter(kGensenFileSize28 / 2);
        EXPECT_THROW(SaveGensenFile(path, *PatternedData(2)), IoError);
    }
    EXPECT_EQ(ReadFile(path), before);
    // Hidden files are counted too, so a leftover temporary file would make two entries.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary file is left";
}

TEST_F(GensenFileTest, ADifferenceIsAnyByteOfTheHeaderOrOfTheYearsRecords) {
    const QString path = PathOf(QStringLiteral("源泉徴収(令和8年).dat"));
    auto data = std::make_unique<TGensenData>();
    // A missing file compares equal to all-zero data.
    EXPECT_FALSE(GensenFileDiffers(path, *data)) << "no file and nothing in memory";
    data->GensenTable28[80].CalcStatus = 1;
    EXPECT_TRUE(GensenFileDiffers(path, *data)) << "no file, but something in memory";

    SaveGensenFile(path, *data);
    EXPECT_FALSE(GensenFileDiffers(path, *data));
    // A new-layout file holds no old table, so changing that table is not a difference.
    data->GensenTableOld[1].Siharai = 1; // the other layout's table is not part of the file
    EXPECT_FALSE(GensenFileDiffers(path, *data));
    // A change to any header byte counts as a difference.
    data->GensenHeader.Unused147[152] = 1;
    EXPECT_TRUE(GensenFileDiffers(path, *data));
}

} // namespace
