/*
 * Tests for backing up the data folder and settings file to another folder, restoring them,
 * finding the settings files of earlier versions and moving an earlier version's files into a new
 * data folder. Each test lays out files below a temporary home through the fixture, calls one
 * function, and then checks folder listings, file contents and permission bits. A result that
 * tests false means success; otherwise FileName names the file where the work stopped and Reason
 * holds a non-empty message. The FailingDisk tests set a byte count with FullAfter and expect the
 * reason for ENOSPC, showing that earlier files are left as they were.
 */
#include "payroll/files/Backup.h"

#include "support/FailingDisk.h"
#include "support/QStringPrinter.h"
#include "support/TempHome.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace payroll {

namespace {

// Masks out the file-type bits and keeps only the permission bits, so a regular file with mode
// 0100600 compares equal to 0600.
unsigned Mode(const QString& path) {
    // Zero-initialised, so a failed stat gives mode 0.
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}

// Hidden entries are included so that a leftover temporary or staging file would show up in the
// comparisons. The expected lists follow this order: upper-case ASCII names first, then lower-case
// ones, then the Japanese names.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The program's own folders below a temporary home, as the start-up lays them out.
class BackupTest : public testing::Test {
protected:
    // The settings file holds CorpName=current with CRLF line ends, so the tests can tell it apart
    // from a restored or migrated file.
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(data_));
        WriteFile(ini_, "[Option]\r\nCorpName=current\r\n");
    }

    // Declared before the paths below, which are built from it, because members are initialised in
    // declaration order.
    TempHome home_;
    QString settingsFolder_ = home_.File(QStringLiteral("Quorvan/Zephalo8"));
    // Ends with a slash, so the tests append file names directly.
    QString data_ = settingsFolder_ + QStringLiteral("/Data/");
    QString ini_ = settingsFolder_ + QStringLiteral("/Zephalo8.ini");
};

TEST_F(BackupTest, BackupCopiesEveryDataFileButThePostalCodeFileAndTheSettingsPrivately) {
    WriteFile(data_ + QStringLiteral("令和8年給与･賞与.dat"), "year");
    WriteFile(data_ + QStringLiteral("社員情報.dat"), "template");
    WriteFile(data_ + QStringLiteral("システムログ.dat"), "log");
    WriteFile(data_ + QStringLiteral("OLD.DAT"), "upper");
    // All three spellings are left out, so the postal-code file is matched without regard to
    // letter case.
    for (const char* postal : {"YubinNo.dat", "YUBINNO.DAT", "yubinno.dat"}) {
        WriteFile(data_ + QString::fromLatin1(postal), "postal");
    }
    WriteFile(data_ + QStringLiteral("notes.txt"), "not data");
    const QString target = home_.File(QStringLiteral("usb/backup"));
    WriteFile(target + QStringLiteral("/社員情報.dat"), "an earlier backup");
    WriteFile(target + QStringLiteral("/other.txt"), "left alone");

    EXPECT_FALSE(BackupData(data_, ini_, target));

    EXPECT_EQ(Entries(target),
              QStringList({QStringLiteral("OLD.DAT"), QStringLiteral("Zephalo8.ini"),
                           QStringLiteral("other.txt"), QStringLiteral("システムログ.dat"),
                           QStringLiteral("令和8年給与･賞与.dat"), QStringLiteral("社員情報.dat")}));
    // The earlier backup's text has been replaced by the current file's contents.
    EXPECT_EQ(ReadFile(target + QStringLiteral("/社員情報.dat")), "template");
    EXPECT_EQ(ReadFile(target + QStringLiteral("/OLD.DAT")), "upper");
    EXPECT_EQ(ReadFile(target + QStringLiteral("/Zephalo8.ini")), ReadFile(ini_));
    // Copies are readable and writable by the owner only.
    EXPECT_EQ(Mode(target + QStringLiteral("/令和8年給与･賞与.dat")), 0600u);
    EXPECT_EQ(Mode(target + QStringLiteral("/Zephalo8.ini")), 0600u);
}

// A folder named b.dat blocks the second copy. The files are copied in name order, so a.dat has
// already been written when the copy stops.
TEST_F(BackupTest, BackupStopsAtTheFirstFileThatCannotBeWritten) {
    WriteFile(data_ + QStringLiteral("a.dat"), "a");
    WriteFile(data_ + QStringLiteral("b.dat"), "b");
    WriteFile(data_ + QStringLiteral("c.dat"), "c");
    const QString target = home_.File(QStringLiteral("backup"));
    // A folder where the copy of b.dat should go fails for root as well.
    ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/b.dat")));

    const auto failure = BackupData(data_, ini_, target);

    ASSERT_TRUE(failure);
    // The failure names the target path, not the source file.
    EXPECT_EQ(failure->FileName, target + QStringLiteral("/b.dat"));
    EXPECT_FALSE(failure->Reason.isEmpty());
    // c.dat is never copied and the settings file is not added, so nothing further is written
    // after the first failure.
    EXPECT_EQ(Entries(target), QStringList({QStringLiteral("a.dat"), QStringLiteral("b.dat")}));
}

// A settings file from before version six, and one whose name differs only in case, are not
// matched.
TEST_F(BackupTest, VersionSettingsFilesFindsTheSettingsOfVersionsSixToEight) {
    const QString folder = home_.File(QStringLiteral("restore"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(VersionSettingsFiles(folder).isEmpty());
    WriteFile(folder + QStringLiteral("/Zephalo5.ini"), "");
    WriteFile(folder + QStringLiteral("/zephalo8.ini"), ""); // another name on this file system
    EXPECT_TRUE(VersionSettingsFiles(folder).isEmpty());
    WriteFile(folder + QStringLiteral("/Zephalo8.ini"), "");
    WriteFile(folder + QStringLiteral("/Zephalo6.ini"), "");
    // Full paths are returned in ascending version order.
    EXPECT_EQ(VersionSettingsFiles(folder), QStringList({folder + QStringLiteral("/Zephalo6.ini"),
                                                         folder + QStringLiteral("/Zephalo8.ini")}));
    // An empty folder path gives an empty list.
    EXPECT_TRUE(VersionSettingsFiles(QString()).isEmpty());
}

// The backup comes from version seven, so its settings file has a different name from the current
// one. Its contents replace the current settings file.
TEST_F(BackupTest, RestoreReplacesDataFilesAndSettingsAndKeepsOtherFiles) {
    const QString source = home_.File(QStringLiteral("zephalo7-backup"));
    WriteFile(source + QStringLiteral("/Zephalo7.ini"), "[Option]\r\nCorpName=restored\r\n");
    WriteFile(source + QStringLiteral("/平成30年給与･賞与.dat"), "restored year");
    WriteFile(source + QStringLiteral("/社員情報.dat"), "restored template");
    WriteFile(data_ + QStringLiteral("社員情報.dat"), "current template");
    WriteFile(data_ + QStringLiteral("令和8年給与･賞与.dat"), "current year");

    // The source settings path is passed separately from the source folder, which is what lets a
    // backup of another version be restored.
    EXPECT_FALSE(RestoreData(source, source + QStringLiteral("/Zephalo7.ini"), data_, ini_));

    EXPECT_EQ(ReadFile(ini_), "[Option]\r\nCorpName=restored\r\n");
    EXPECT_EQ(ReadFile(data_ + QStringLiteral("平成30年給与･賞与.dat")), "restored year");
    EXPECT_EQ(ReadFile(data_ + QStringLiteral("社員情報.dat")), "restored template");
    // A data file that the backup lacks is kept.
    EXPECT_EQ(ReadFile(data_ + QStringLiteral("令和8年給与･賞与.dat")), "current year");
    EXPECT_EQ(Mode(ini_), 0600u);
    EXPECT_EQ(Mode(data_ + QStringLiteral("平成30年給与･賞与.dat")), 0600u);
    // Nothing of the staging is left beside the data folder.
    EXPECT_EQ(Entries(settingsFolder_),
              QStringList({QStringLiteral("Data"), QStringLiteral("Zephalo8.ini")}));
}

// b.dat is a folder in the source, so it cannot be read. The restore must leave the data folder
// and the settings file as they were.
TEST_F(BackupTest, RestoreThatCannotReadEveryFileChangesNothing) {
    const QString source = home_.File(QStringLiteral("broken-backup"));
    WriteFile(source + QStringLiteral("/Zephalo8.ini"), "[Option]\r\nCorpName=restored\r\n");
    WriteFile(source + QStringLiteral("/a.dat"), "restored a");
    ASSERT_TRUE(QDir().mkpath(source + QStringLiteral("/b.dat")));
    WriteFile(source + QStringLiteral("/c.dat"), "restored c");
    WriteFile(data_ + QStringLiteral("a.dat"), "current a");
    const QByteArray settingsBefore = ReadFile(ini_);

    const auto failure = RestoreData(source, source + QStringLiteral("/Zephalo8.ini"), data_, ini_);

    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->FileName, source + QStringLiteral("/b.dat"));
    EXPECT_FALSE(failure->Reason.isEmpty());
    // Neither the earlier a.dat nor the later c.dat has been put in place, so every source file is
    // read before anything is replaced.
    EXPECT_EQ(Entries(data_), QStringList{QStringLiteral("a.dat")});
    EXPECT_EQ(ReadFile(data_ + QStringLiteral("a.dat")), "current a");
    EXPECT_EQ(ReadFile(ini_), settingsBefore);
    EXPECT_EQ(Entries(settingsFolder_),
              QStringList({QStringLiteral("Data"), QStringLiteral("Zephalo8.ini")}));
}

// The earlier versions' folders below $HOME/Quorvan/, and what a new data folder receives from them.
// A disk that fills up while a restore stages its files, or a rename into place that fails: the data
// folder and the settings file stay as they were, and no staged file is left behind.
TEST_F(BackupTest, RestoreOnAFailingDiskChangesNothing) {
    const QString source = home_.File(QStringLiteral("usb"));
    WriteFile(source + QStringLiteral("/令和8年給与･賞与.dat"), QByteArray(5000, 'n'));
    WriteFile(source + QStringLiteral("/Zephalo8.ini"), "[Option]\r\nCorpName=restored\r\n");
    WriteFile(data_ + QStringLiteral("令和8年給与･賞与.dat"), "current year");
    const QStringList dataBefore = Entries(data_);
    const QStringList settingsFolderBefore = Entries(settingsFolder_);
    // 0 fails on the first byte, and 4000 fails inside the 5000-byte data file. 5010 is past the
    // data file but short of the 5029 bytes of both files together, since the settings text is 29
    // bytes, so it fails on whichever file is written last.
    for (int failAfter : {0, 4000, 5010}) {
        SCOPED_TRACE(failAfter);
        FailingDisk disk;
        disk.FullAfter(failAfter);
        const auto failure = RestoreData(source, source + QStringLiteral("/Zephalo8.ini"), data_, ini_);
        ASSERT_TRUE(failure);
        // The reason is the exact system message for ENOSPC, decoded from the local 8-bit
        // encoding.
        EXPECT_EQ(failure->Reason, QString::fromLocal8Bit(std::strerror(ENOSPC)));
        EXPECT_EQ(ReadFile(data_ + QStringLiteral("令和8年給与･賞与.dat")), "current year");
        EXPECT_EQ(ReadFile(ini_), "[Option]\r\nCorpName=current\r\n");
        EXPECT_EQ(Entries(data_), dataBefore);
        EXPECT_EQ(Entries(settingsFolder_), settingsFolderBefore);
    }
}

// Only 100 bytes of the 500-byte file can be written. The old backup must survive intact, and no
// partial or temporary file may remain in the target.
TEST_F(BackupTest, ABackupOnAFullDiskKeepsTheEarlierBackupOfThatFile) {
    WriteFile(data_ + QStringLiteral("社員情報.dat"), QByteArray(500, 't'));
    const QString target = home_.File(QStringLiteral("usb"));
    WriteFile(target + QStringLiteral("/社員情報.dat"), "an earlier backup");
    FailingDisk disk;
    disk.FullAfter(100);
    const auto failure = BackupData(data_, ini_, target);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->FileName, target + QStringLiteral("/社員情報.dat"));
    EXPECT_EQ(ReadFile(target + QStringLiteral("/社員情報.dat")), "an earlier backup");
    // The settings file was not copied either, because the backup stopped at the data file.
    EXPECT_EQ(Entries(target), QStringList{QStringLiteral("社員情報.dat")});
}

// version6 and version7 choose which earlier folders exist. The expected fields give the reported
// version, whether settings were copied, the sorted data-folder listing and the settings text
// afterwards.
struct MigrationCase {
    const char* name;
    bool version6;
    bool version7;
    int expectedVersion;
    bool expectedSettings;
    QStringList expectedData;
    const char* expectedIni;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const MigrationCase& c, std::ostream* out) {
    *out << c.name;
}

// Reuses the BackupTest folders, so the current settings file already exists before each
// migration.
class MigrationTest : public BackupTest, public testing::WithParamInterface<MigrationCase> {};

TEST_P(MigrationTest, FillsTheNewDataFolderFromTheLatestEarlierVersion) {
    const MigrationCase& c = GetParam();
    // The parent of the per-version folders; the new version's folder sits in it beside them.
    const QString quorvan = home_.File(QStringLiteral("Quorvan/"));
    if (c.version6) {
        WriteFile(quorvan + QStringLiteral("Zephalo6/Zephalo6.ini"), "v6 settings");
        WriteFile(quorvan + QStringLiteral("Zephalo6/Data/v6.dat"), "v6");
    }
    if (c.version7) {
        WriteFile(quorvan + QStringLiteral("Zephalo7/Zephalo7.ini"), "v7 settings");
        WriteFile(quorvan + QStringLiteral("Zephalo7/Data/v7.dat"), "v7");
        // Unlike a backup, a migration takes the postal-code file. The readme is still left out
        // because it is not a .dat file.
        WriteFile(quorvan + QStringLiteral("Zephalo7/Data/YubinNo.dat"), "postal");
        WriteFile(quorvan + QStringLiteral("Zephalo7/Data/readme.txt"), "not data");
    }

    const TMigrationResult result = MigrateOldVersionFiles(quorvan, data_, ini_);

    EXPECT_FALSE(result.Failure);
    // When version seven exists it wins over version six. When neither exists the result still
    // reports 6.
    EXPECT_EQ(result.Version, c.expectedVersion);
    EXPECT_EQ(result.SettingsCopied, c.expectedSettings);
    EXPECT_EQ(Entries(data_), c.expectedData);
    EXPECT_EQ(ReadFile(ini_), QByteArray(c.expectedIni));
    // The mode is checked only when settings were copied; otherwise the fixture's file keeps its
    // own mode.
    if (c.expectedSettings) {
        EXPECT_EQ(Mode(ini_), 0600u);
    }
}

// The lambda gives each instance the case's name as its test name.
INSTANTIATE_TEST_SUITE_P(
    Trees, MigrationTest,
    testing::Values(
        // The postal-code file is part of the data an installed version leaves; a migration takes it.
        MigrationCase{"Version7", false, true, 7, true, {"YubinNo.dat", "v7.dat"}, "v7 settings"},
        MigrationCase{
            "Version7BeforeVersion6", true, true, 7, true, {"YubinNo.dat", "v7.dat"}, "v7 settings"},
        MigrationCase{"Version6", true, false, 6, true, {"v6.dat"}, "v6 settings"},
        MigrationCase{"None", false, false, 6, false, {}, "[Option]\r\nCorpName=current\r\n"}),
    [](const testing::TestParamInfo<MigrationCase>& test) { return test.param.name; });

// b.dat is a folder in the source, so the copy fails. The earlier a.dat must not appear in the new
// data folder either.
TEST_F(BackupTest, MigrationThatCannotCopyEveryFileCopiesNothing) {
    const QString quorvan = home_.File(QStringLiteral("Quorvan/"));
    WriteFile(quorvan + QStringLiteral("Zephalo7/Zephalo7.ini"), "v7 settings");
    WriteFile(quorvan + QStringLiteral("Zephalo7/Data/a.dat"), "a");
    ASSERT_TRUE(QDir().mkpath(quorvan + QStringLiteral("Zephalo7/Data/b.dat")));
    const QByteArray settingsBefore = ReadFile(ini_);

    const TMigrationResult result = MigrateOldVersionFiles(quorvan, data_, ini_);

    ASSERT_TRUE(result.Failure);
    // Unlike a backup failure, a migration failure names the source path.
    EXPECT_EQ(result.Failure->FileName, quorvan + QStringLiteral("Zephalo7/Data/b.dat"));
    EXPECT_FALSE(result.SettingsCopied);
    EXPECT_TRUE(Entries(data_).isEmpty());
    EXPECT_EQ(ReadFile(ini_), settingsBefore);
}

// The old folder holds data but no settings file. The data is still copied, while SettingsCopied
// stays false.
TEST_F(BackupTest, MigrationOfDataWithoutSettingsIsNotAnnounced) {
    const QString quorvan = home_.File(QStringLiteral("Quorvan/"));
    WriteFile(quorvan + QStringLiteral("Zephalo6/Data/v6.dat"), "v6");

    const TMigrationResult result = MigrateOldVersionFiles(quorvan, data_, ini_);

    EXPECT_FALSE(result.Failure);
    EXPECT_FALSE(result.SettingsCopied);
    EXPECT_EQ(Entries(data_), QStringList{QStringLiteral("v6.dat")});
}

} // namespace

} // namespace payroll
