/*
 * Checks postal code handling: FormatPostalCode keeps the ASCII digits of the first ten
 * characters, at most seven, and puts a hyphen after the third, and LookupPostalFile reads a
 * Shift-JIS file of lines of seven digits, a blank and an address, returning the address of the
 * first line whose digits match. A missing file gives nothing, while a path that is not a regular
 * file or cannot be read throws an IoError naming the path.
 */
#include "withholding/entry/PostalCode.h"

#include "platform/Cp932.h"
#include "platform/IoError.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace withholding {

namespace {

TEST(PostalCode, FormatsTheDigitsOfTheFirstTenCharacters) {
    // Full-width digits are not counted, so １２３4567 gives 456-7; in --------1234567 the first ten
    // characters hold only 12.
    const char* cases[][2] = {
        {"", ""},
        {"12", "12"},
        {"123", "123"},
        {"1234", "123-4"},
        {"12345", "123-45"},
        {"1234567", "123-4567"},
        {"123-4567", "123-4567"},
        {"12--3456", "123-456"},
        {"12345678", "123-4567"},
        {"１２３4567", "456-7"},
        {"abc", ""},
        {"123 4567 890123", "123-4567"},
        {"--------1234567", "12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatPostalCode(QString::fromUtf8(c[0])), QString::fromUtf8(c[1])) << c[0];
    }
}

class PostalFileTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("YubinNo.dat"));
    }
    void Write(const QString& lines) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The lines are written as Shift-JIS bytes, the encoding the look-up reads.
        file.write(Sjis(lines).Bytes().c_str());
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(PostalFileTest, TheFirstLineOfTheSevenDigitsGivesItsAddress) {
    Write(QStringLiteral("1000001 東京都千代田区千代田\r\n"
                         "1234500 五桁の町\r\n"
                         "1234567 最初の町\r\n"
                         "1234567 二番目の町\r\n"
                         "1234560 六桁の町\r\n"));
    // Two lines share 1234567; the first one wins.
    struct Case {
        const char* code;
        const char* address; // nullptr: nothing found
    } cases[] = {
        {"100-0001", "東京都千代田区千代田"},
        {"123-4567", "最初の町"},
        {"123-45", "五桁の町"}, // looked up as 1234500
        {"123-456", nullptr},   // six digits never match
        {"123-4", nullptr},
        {"999-9999", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<QString> found = LookupPostalFile(path, QString::fromUtf8(c.code));
        if (c.address) {
            EXPECT_EQ(found.value_or(QStringLiteral("(none)")), QString::fromUtf8(c.address)) << c.code;
        } else {
            EXPECT_FALSE(found.has_value()) << c.code;
        }
    }
}

TEST_F(PostalFileTest, TakesAtMostNinetyNineBytesOfTheAddressWithoutSplittingACharacter) {
    // The address is one byte of a and 60 two-byte 町: 1 + 49 x 2 = 99 bytes fit, and a 50th 町
    // would need bytes 100 and 101.
    Write(QStringLiteral("1234567 ") + QStringLiteral("a") + QString(60, QChar(u'町')) +
          QStringLiteral("\n"));
    const QString address = LookupPostalFile(path, QStringLiteral("123-4567")).value();
    EXPECT_EQ(address, QStringLiteral("a") + QString(49, QChar(u'町')));
}

TEST_F(PostalFileTest, AMissingFileFindsNothingAndOneThatIsNotARegularFileIsAnError) {
    EXPECT_FALSE(LookupPostalFile(path, QStringLiteral("123-4567")).has_value());
    const QString notRegular = path + QStringLiteral("\n通常のファイルではありません。");
    const auto expectError = [&](const QString& message) {
        try {
            LookupPostalFile(path, QStringLiteral("123-4567"));
            ADD_FAILURE() << "no IoError";
        } catch (const IoError& e) {
            EXPECT_EQ(e.Message(), message);
        }
    };

    // A directory of the file's name is not a regular file.
    ASSERT_TRUE(QDir().mkdir(path));
    expectError(notRegular);
    ASSERT_TRUE(QDir().rmdir(path));

    // A pipe of that name, with a line waiting in it: read as a file, it would hold the window whenever
    // nobody writes.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // Opened for both reading and writing, so the open does not wait for another end, and the pipe
    // holds data when the look-up is made.
    const int pipe = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(pipe, 0);
    ASSERT_EQ(::write(pipe, "1234567 町\n", 11), 11);
    expectError(notRegular);
    ::close(pipe);
    ASSERT_TRUE(QFile::remove(path));

    Write(QStringLiteral("1234567 町\n"));
    // All permissions removed, so opening fails with EACCES and the message is the path, a line
    // break and the system's text.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    if (::geteuid() != 0) { // root reads it all the same
        expectError(path + QStringLiteral("\n") + QString::fromLocal8Bit(std::strerror(EACCES)));
    }
}

// A line is read to its first 107 bytes, the rest skipped: a line of 128 MB costs neither the memory
// nor the time of holding it.
TEST_F(PostalFileTest, ALineIsReadOnlyToItsFirst107Bytes) {
    // The first line, 1234560 and 60 two-byte 町, is 128 bytes, longer than 107.
    Write(QStringLiteral("1234560 ") + QString(60, QChar(u'町')) + QStringLiteral("\n"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        // Extending the file adds 128 MiB of zero bytes after the first line's newline.
        ASSERT_TRUE(file.resize(file.size() + (qint64(128) << 20))); // one long line of zero bytes
        ASSERT_TRUE(file.seek(file.size()));
        file.write("\n1234567 ");
        file.write(Sjis(QStringLiteral("最後の町")).Bytes().c_str());
        file.write("\r\n");
    }
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    EXPECT_EQ(LookupPostalFile(path, QStringLiteral("123-4567")).value_or(QString()),
              QStringLiteral("最後の町"));
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    // ru_maxrss is in kilobytes on Linux, so the peak may grow by less than 32 MiB while the 128
    // MiB line is skipped.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 32 * 1024) << "kilobytes more at the peak";
    // The 107th byte of the first line is the first byte of a character: the address stops before it.
    EXPECT_EQ(LookupPostalFile(path, QStringLiteral("123-4560")).value_or(QString()),
              QString(49, QChar(u'町')));
}

} // namespace

} // namespace withholding
