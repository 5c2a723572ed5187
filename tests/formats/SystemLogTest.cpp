/*
 * Checks the event log. Each event appends one code page 932 line of time and text ending in CR
 * LF, and the log is read back line by line. A line is turned into a quoted CSV line. An event
 * after a last line without its break starts on a fresh line. A failed append is reported and
 * leaves the log unchanged. The clock is fixed inside each test and reset after it.
 */
#include "formats/SystemLog.h"

#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "platform/IoError.h"
#include "support/FailingDisk.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace {

class SystemLogTest : public testing::Test {
protected:
    void TearDown() override { Clock::Reset(); }
    QString Folder() const { return dir_.path() + QStringLiteral("/"); }
    QTemporaryDir dir_;
};

TEST_F(SystemLogTest, FirstEventCreatesTheFileAndLaterOnesAppendCodePage932Lines) {
    Clock::SetFixed(QDateTime(QDate(2016, 4, 3), QTime(9, 5, 41)));
    WriteSystemLog(Folder(), 10);
    Clock::SetFixed(QDateTime(QDate(2016, 4, 3), QTime(21, 30)));
    WriteSystemLog(Folder(), 13);

    QFile file(SystemLogPath(Folder()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Codes 10 and 13 give their own texts, and two spaces separate the minute from the text.
    const std::string expected = Sjis(QStringLiteral("2016/04/03 09:05  Zephalo8を起動\r\n"
                                                     "2016/04/03 21:30  従業員情報の削除\r\n"))
                                     .Bytes();
    EXPECT_EQ(file.readAll().toStdString(), expected);
    EXPECT_EQ(ReadSystemLog(Folder()), (QStringList{QStringLiteral("2016/04/03 09:05  Zephalo8を起動"),
                                                    QStringLiteral("2016/04/03 21:30  従業員情報の削除")}));
}

TEST_F(SystemLogTest, UnknownCodeWritesTheTimeWithAnEmptyText) {
    Clock::SetFixed(QDateTime(QDate(2026, 12, 1), QTime(8, 0)));
    WriteSystemLog(Folder(), 99);
    // An unknown code still writes the date, the time and the two spaces.
    EXPECT_EQ(ReadSystemLog(Folder()), QStringList{QStringLiteral("2026/12/01 08:00  ")});
}

TEST_F(SystemLogTest, MissingLogReadsAsEmpty) {
    EXPECT_TRUE(ReadSystemLog(Folder()).isEmpty());
}

TEST_F(SystemLogTest, CsvLineQuotesTheTimeAndTheText) {
    // The two spaces split the line into its time and its text; each is quoted, and the two are
    // joined by a comma and a space.
    EXPECT_EQ(SystemLogCsvLine(QStringLiteral("2016/04/03 09:05  Zephalo8を起動")),
              QStringLiteral("\"2016/04/03 09:05\", \"Zephalo8を起動\""));
}

// Another program may leave the last line without its CR LF: the next event still gets a line of its own.
TEST_F(SystemLogTest, AnEventAfterALastLineWithoutItsBreakStartsANewLine) {
    Clock::SetFixed(QDateTime(QDate(2026, 12, 1), QTime(8, 0)));
    const QByteArray line = "2026/12/01 08:00  ";
    // A lone CR is completed with LF and a lone LF is kept as it is; only a missing break gets a
    // whole CR LF.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"", line + "\r\n"},
        {"old", "old\r\n" + line + "\r\n"},
        {"old\r", "old\r\n" + line + "\r\n"},
        {"old\n", "old\n" + line + "\r\n"},
        {"old\r\n", "old\r\n" + line + "\r\n"},
    };
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(before.toStdString());
        WriteFile(SystemLogPath(Folder()), before);
        WriteSystemLog(Folder(), 99);
        EXPECT_EQ(ReadFile(SystemLogPath(Folder())), after);
    }
}

TEST_F(SystemLogTest, AFailedAppendIsReportedAndLeavesNoPartOfTheLine) {
    const QString path = SystemLogPath(Folder());
    WriteFile(path, "2026/12/01 08:00  old\r\n");
    FailingDisk disk;
    // The disk fills after 5 bytes, part way through the new line, so the log must end exactly as
    // it did before the write.
    disk.FullAfter(5);
    try {
        WriteSystemLog(Folder(), 10);
        ADD_FAILURE() << "no IoError";
    } catch (const IoError& e) {
        // The message is the log path, then the system's text for a full disk on the next line.
        EXPECT_EQ(e.Message(), path + "\n" + QString::fromLocal8Bit(std::strerror(ENOSPC)));
    }
    EXPECT_EQ(ReadFile(path), "2026/12/01 08:00  old\r\n");
}

} // namespace
