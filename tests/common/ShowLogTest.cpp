/*
 * Tests the system log window against a temporary log folder. The list is refilled from the log at
 * every showing, and the window's only menu exports the listed entries to a code page 932 CSV file
 * after a confirmation and a file choice. Message boxes and the file dialog are answered in
 * advance through MessageHook, in the order the export asks for them. An unwritable target, a full
 * disk and an unreadable log each end in a single error message.
 */
#include "common/ShowLog.h"

#include "formats/SystemLog.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "platform/Messages.h"
#include "support/FailingDisk.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>

namespace {

const QString kAsk = QStringLiteral("システムログをＣＳＶファイルに出力します。");
const QString kDone = QStringLiteral("指定ファイルに出力しました。");

class ShowLogTest : public testing::Test {
protected:
    // Two entries are written under fixed clock times, 09:05 and 09:12, so the listed timestamps
    // are known; TearDown restores the real clock for later tests.
    void SetUp() override {
        Clock::SetFixed(QDateTime(QDate(2016, 4, 3), QTime(9, 5)));
        WriteSystemLog(Folder(), 10);
        Clock::SetFixed(QDateTime(QDate(2016, 4, 3), QTime(9, 12)));
        WriteSystemLog(Folder(), 11);
    }
    void TearDown() override { Clock::Reset(); }

    // Keeps a trailing separator, the form in which both the window and WriteSystemLog are given
    // the folder here.
    QString Folder() const { return dir_.path() + QStringLiteral("/"); }
    QString CsvPath() const { return dir_.filePath(QStringLiteral("ログ.csv")); }
    static QStringList Items(const TfmShowLog& window) {
        QStringList items;
        for (int i = 0; i < window.ListBox1->count(); ++i) {
            items << window.ListBox1->item(i)->text();
        }
        return items;
    }
    static QByteArray ReadAll(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
};

TEST_F(ShowLogTest, ListsTheLogEachTimeItIsShown) {
    TfmShowLog window(Folder());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("システムログの表示"));
    window.show();
    EXPECT_EQ(Items(window), (QStringList{QStringLiteral("2016/04/03 09:05  Zephalo8を起動"),
                                          QStringLiteral("2016/04/03 09:12  従業員情報の登録")}));
    window.hide();
    // Written while the window is hidden, with the clock still at 09:12; the next show must reread
    // the log to list it.
    WriteSystemLog(Folder(), 13);
    window.show();
    EXPECT_EQ(Items(window).size(), 3);
    EXPECT_EQ(Items(window).last(), QStringLiteral("2016/04/03 09:12  従業員情報の削除"));
}

TEST_F(ShowLogTest, MissingLogShowsAnEmptyList) {
    QTemporaryDir empty;
    TfmShowLog window(empty.path() + QStringLiteral("/"));
    window.show();
    EXPECT_EQ(window.ListBox1->count(), 0);
}

TEST_F(ShowLogTest, ExportsTheListAsACodePage932CsvFile) {
    TfmShowLog window(Folder());
    window.show();
    QMenuBar* menuBar = window.findChild<QMenuBar*>();
    ASSERT_NE(menuBar, nullptr);
    ASSERT_EQ(menuBar->actions().size(), 1);
    EXPECT_EQ(menuBar->actions().front()->text(), QStringLiteral("ファイル(&F)"));
    EXPECT_EQ(window.miCsvOut->text(), QStringLiteral("CSVファイルに出力(&C)..."));

    // Queued in order: Yes to the confirmation, the file name for the save dialog, then OK for the
    // completion message.
    MessageHook::QueueAnswer(mrYes);
    MessageHook::QueueFileName(CsvPath());
    MessageHook::QueueAnswer(mrOk);
    window.miCsvOut->trigger();

    EXPECT_EQ(MessageHook::ShownTexts(), (QStringList{kAsk, kDone}));
    EXPECT_EQ(MessageHook::Shown().front().kind, MsgKind::Confirmation);
    EXPECT_EQ(MessageHook::Shown().back().kind, MsgKind::Information);
    // Each row quotes the date and the text, fields are separated by a comma and a space, and
    // lines end in CRLF.
    const std::string expected = Sjis(QStringLiteral("日時, 内容\r\n"
                                                     "\"2016/04/03 09:05\", \"Zephalo8を起動\"\r\n"
                                                     "\"2016/04/03 09:12\", \"従業員情報の登録\"\r\n"))
                                     .Bytes();
    EXPECT_EQ(ReadAll(CsvPath()).toStdString(), expected);
    const QFileDevice::Permissions others =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    // The export must carry no group or other permission bits.
    EXPECT_FALSE(QFileInfo(CsvPath()).permissions() & others);
}

TEST_F(ShowLogTest, NoOrCancelWritesNothing) {
    TfmShowLog window(Folder());
    window.show();
    // No stops the export at the confirmation; the second run gets past it, but an empty file
    // name, as from a cancelled dialog, stops it too.
    MessageHook::QueueAnswer(mrNo);
    window.miCsvOut->trigger();
    MessageHook::QueueAnswer(mrYes);
    MessageHook::QueueFileName(QString());
    window.miCsvOut->trigger();
    EXPECT_EQ(MessageHook::ShownTexts(), (QStringList{kAsk, kAsk}));
    EXPECT_FALSE(QFile::exists(CsvPath()));
}

TEST_F(ShowLogTest, AFileThatCannotBeWrittenIsReportedAndAnOldOneKept) {
    // A folder where the file should be cannot be replaced by a file.
    QDir(dir_.path()).mkdir(QStringLiteral("ログ.csv"));
    TfmShowLog window(Folder());
    window.show();
    MessageHook::QueueAnswer(mrYes);
    MessageHook::QueueFileName(CsvPath());
    MessageHook::QueueAnswer(mrOk);
    window.miCsvOut->trigger();
    ASSERT_EQ(MessageHook::Shown().size(), 2u);
    EXPECT_EQ(MessageHook::Shown().back().kind, MsgKind::Error);
    EXPECT_FALSE(MessageHook::Shown().back().text.isEmpty());
    EXPECT_NE(MessageHook::Shown().back().text, kDone);
    EXPECT_TRUE(QFileInfo(CsvPath()).isDir());

    // A full disk: the earlier export stays whole.
    MessageHook::ClearShown();
    QDir(dir_.path()).rmdir(QStringLiteral("ログ.csv"));
    WriteFile(CsvPath(), "an earlier export");
    FailingDisk disk;
    disk.FullAfter(10);
    MessageHook::QueueAnswer(mrYes);
    MessageHook::QueueFileName(CsvPath());
    MessageHook::QueueAnswer(mrOk);
    window.miCsvOut->trigger();
    EXPECT_EQ(MessageHook::ShownTexts(),
              (QStringList{kAsk, CsvPath() + "\n" + QString::fromLocal8Bit(std::strerror(ENOSPC))}));
    // The earlier file keeps its contents when the new export fails partway.
    EXPECT_EQ(ReadFile(CsvPath()), "an earlier export");
}

TEST_F(ShowLogTest, ALogThatCannotBeReadIsReportedOncePerShowing) {
    QTemporaryDir other;
    // A folder under the log's name makes reading the log fail.
    QDir(other.path()).mkdir(QStringLiteral("システムログ.dat"));
    TfmShowLog window(other.path() + QStringLiteral("/"));
    MessageHook::QueueAnswer(mrOk);
    window.show();
    // A second load in the same showing must not raise another message; only one answer is queued,
    // and qWait lets any delayed message appear.
    window.LoadLog();
    QTest::qWait(20);
    ASSERT_EQ(MessageHook::Shown().size(), 1u);
    EXPECT_EQ(MessageHook::Shown().front().kind, MsgKind::Error);
    EXPECT_EQ(window.ListBox1->count(), 0);
}

} // namespace
