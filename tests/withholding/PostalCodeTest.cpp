#include "withholding/entry/PostalCode.h"

#include "platform/Cp932.h"
#include "platform/IoError.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace withholding {

namespace {

TEST(PostalCode, FormatsTheDigitsOfTheFirstTenCharacters) {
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
    Write(QStringLiteral("1234567 ") + QStringLiteral("a") + QString(60, QChar(u'町')) +
          QStringLiteral("\n"));
    const QString address = LookupPostalFile(path, QStringLiteral("123-4567")).value();
    EXPECT_EQ(address, QStringLiteral("a") + QString(49, QChar(u'町')));
}

TEST_F(PostalFileTest, AMissingFileFindsNothingAndAnUnreadableOneIsAnError) {
    EXPECT_FALSE(LookupPostalFile(path, QStringLiteral("123-4567")).has_value());
    ASSERT_TRUE(QDir().mkdir(path)); // exists, but cannot be read as a file
    EXPECT_THROW(LookupPostalFile(path, QStringLiteral("123-4567")), IoError);
}

} // namespace

} // namespace withholding
