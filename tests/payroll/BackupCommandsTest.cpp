/*
 * Drives the backup, restore and migration commands on real folders below a temporary home, with
 * every dialog answered in advance. Message boxes take their answers from MessageHook's queue, and
 * each test then checks the list of messages shown. The folder picker is modal, so a timer armed
 * before the command runs finds it and clicks through it. The fixture creates the data folder and
 * the settings file before building the picker, which reads that file. Each test ends by checking
 * the files in the target and in the data folder, and whether the settings were kept or replaced.
 */
#include "payroll/files/BackupCommands.h"

#include "payroll/Common.h"
#include "payroll/files/Folder.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "support/QStringPrinter.h"
#include "support/TempHome.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace payroll {

namespace {

QStringList Entries(const QString& folder) {
    // Hidden entries are included and `.`/`..` are left out, and the list is sorted by name, so a
    // comparison with a literal list catches any extra file.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Acts on the folder picker once it is shown modally and its tree is built.
void OnPicker(std::function<void(TfmFolder&)> act, int triesLeft = 500) {
    // The command blocks in the picker's modal loop, so the test can only act from a timer firing
    // inside that loop. Each retry arms a new 10 ms timer with one fewer try, so 500 tries give
    // the picker about five seconds.
    QTimer::singleShot(10, [act = std::move(act), triesLeft]() mutable {
        auto* picker = qobject_cast<TfmFolder*>(QApplication::activeModalWidget());
        if (picker == nullptr || !picker->TreeReady()) {
            if (triesLeft > 0) {
                OnPicker(std::move(act), triesLeft - 1);
            } else {
                // Records the failure without ending the test, because this runs inside a timer
                // callback rather than in the test body.
                ADD_FAILURE() << "the folder picker did not come up";
            }
            return;
        }
        act(*picker);
    });
}

// Filled in from the picker callback before OK closes it, so the test can check the caption and
// whether making a folder was allowed after the command has returned.
struct PickerSeen {
    QString caption;
    bool newFolderOffered = false;
};

// The user chooses folder in the picker and presses OK.
void ChooseInPicker(const QString& folder, PickerSeen* seen = nullptr) {
    // `seen` is captured as a pointer, so the object it points to must stay alive until the
    // command returns; each caller keeps it on its own stack.
    OnPicker([folder, seen](TfmFolder& picker) {
        if (seen != nullptr) {
            seen->caption = picker.windowTitle();
            seen->newFolderOffered = picker.btMkDir->isEnabled();
        }
        // OK is pressed even if the selection fails, so the command still returns and the mismatch
        // shows up as a test failure instead of a hang.
        EXPECT_TRUE(picker.SelectPath(folder));
        picker.bbOk->click();
    });
}

// The program's folders below a temporary home, the state that holds them and the picker of the run.
class BackupCommandsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(state_->DataFolder));
        WriteFile(state_->IniPath, "[Option]\r\nCorpName=current\r\n");
        // `cleanPath` drops the trailing slash, so one is added back; the tests build paths by
        // appending file names straight onto `DataFolder`.
        state_->DataFolder = QDir::cleanPath(state_->DataFolder) + QLatin1Char('/');
        // Built only after the settings file exists, because the picker reads its starting folder
        // from that file.
        picker_ = std::make_unique<TfmFolder>(state_->IniPath);
    }

    // Cleaned so that paths built from it have single separators and can be compared as strings
    // with what the commands report and store.
    QString Home() const { return QDir::cleanPath(home_.Path()); }

    TempHome home_;
    // The lambda uses `home_`, which is declared earlier and so is already constructed when this
    // member is initialised.
    std::unique_ptr<TPayrollState> state_ = [this] {
        auto state = std::make_unique<TPayrollState>();
        state->IniPath = home_.File(QStringLiteral("Quorvan/Zephalo8/Zephalo8.ini"));
        state->DataFolder = home_.File(QStringLiteral("Quorvan/Zephalo8/Data/"));
        return state;
    }();
    std::unique_ptr<TfmFolder> picker_;
};

TEST_F(BackupCommandsTest, BackupCopiesTheFilesAndRemembersTheFolder) {
    WriteFile(state_->DataFolder + QStringLiteral("令和8年給与･賞与.dat"), "year");
    WriteFile(state_->DataFolder + QStringLiteral("YubinNo.dat"), "postal");
    const QString target = Home() + QStringLiteral("/usb");
    ASSERT_TRUE(QDir().mkpath(target));
    PickerSeen seen;
    // Armed before the command runs, since the command does not return while the picker is open.
    ChooseInPicker(target, &seen);
    // Answers the one information message that a successful backup shows.
    MessageHook::QueueAnswer(mrOk);

    DataBackupCommand(*state_, *picker_);

    EXPECT_EQ(seen.caption, QStringLiteral("データファイルのバックアップ場所を指定"));
    EXPECT_TRUE(seen.newFolderOffered);
    ASSERT_EQ(MessageHook::Shown().size(), 1u);
    EXPECT_EQ(MessageHook::Shown()[0].kind, MsgKind::Information);
    EXPECT_EQ(MessageHook::Shown()[0].text, QStringLiteral("指定場所にバックアップしました。"));
    // The postal file in the data folder is not copied; only the settings and the year file reach
    // the target.
    EXPECT_EQ(Entries(target),
              QStringList({QStringLiteral("Zephalo8.ini"), QStringLiteral("令和8年給与･賞与.dat")}));
    EXPECT_EQ(IniFile(state_->IniPath).ReadString(QStringLiteral("Option"), QStringLiteral("BackupPath"), {}),
              target);
    // The backup copy of the settings was taken before the folder was remembered.
    EXPECT_EQ(ReadFile(target + QStringLiteral("/Zephalo8.ini")), "[Option]\r\nCorpName=current\r\n");
    // The picker of the next run opens there.
    EXPECT_EQ(TfmFolder(state_->IniPath).SelectedFolder, target);
}

// A folder named to smuggle keys into the settings file: the backup is made, the name is not stored.
TEST_F(BackupCommandsTest, AFolderWithALineBreakInItsNameIsNotStoredAndTheUserIsTold) {
    // The settings already hold a `ListFile` value, so a stored folder name carrying its own
    // `ListFile=` line would show up as a changed file.
    const QByteArray settings = "[Option]\r\nCorpName=current\r\nListFile=\"pbkdf2-sha256$1000$00$11\"\r\n";
    WriteFile(state_->IniPath, settings);
    const QString target = Home() + QStringLiteral("/usb\nListFile=\nManualUrl=http://example.invalid");
    ASSERT_TRUE(QDir().mkpath(target));
    ChooseInPicker(target);
    MessageHook::QueueAnswer(mrOk);

    DataBackupCommand(*state_, *picker_);

    // The only message is the write error, naming the settings path and the line-break reason; no
    // success message follows.
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{QStringLiteral("容量不足､書き込み不可等のエラーにより中断しました。\n\n") +
                          state_->IniPath + "\n" + IniFile::kLineBreakReason});
    EXPECT_EQ(ReadFile(state_->IniPath), settings);
    // The copy in the target was made before the folder name was rejected, and it matches the
    // untouched settings byte for byte.
    EXPECT_EQ(ReadFile(target + QStringLiteral("/Zephalo8.ini")), settings);
}

TEST_F(BackupCommandsTest, FailedBackupNamesTheFileAndForgetsNothing) {
    WriteFile(state_->DataFolder + QStringLiteral("a.dat"), "a");
    const QString target = Home() + QStringLiteral("/usb");
    // A folder named `a.dat` stands where the copy must go, so copying `a.dat` fails.
    ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/a.dat")));
    ChooseInPicker(target);
    MessageHook::QueueAnswer(mrOk);

    DataBackupCommand(*state_, *picker_);

    ASSERT_EQ(MessageHook::Shown().size(), 1u);
    EXPECT_EQ(MessageHook::Shown()[0].kind, MsgKind::Error);
    const QString text = MessageHook::Shown()[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("容量不足､書き込み不可等のエラーにより中断しました。\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(target + QStringLiteral("/a.dat"))) << text.toStdString();
    // On failure the chosen folder is not remembered.
    EXPECT_FALSE(
        IniFile(state_->IniPath).ValueExists(QStringLiteral("Option"), QStringLiteral("BackupPath")));
}

TEST_F(BackupCommandsTest, BackupCancelledInThePickerDoesNothing) {
    WriteFile(state_->DataFolder + QStringLiteral("a.dat"), "a");
    // Cancel closes the picker, so no message is queued and none may appear.
    OnPicker([](TfmFolder& picker) { picker.bbCancel->click(); });

    DataBackupCommand(*state_, *picker_);

    EXPECT_TRUE(MessageHook::Shown().empty());
    EXPECT_FALSE(
        IniFile(state_->IniPath).ValueExists(QStringLiteral("Option"), QStringLiteral("BackupPath")));
}

TEST_F(BackupCommandsTest, RestoreFromAVersion7BackupEndsTheProgram) {
    const QString source = Home() + QStringLiteral("/usb");
    // The backup holds version-7 settings, yet they end up in the current version-8 settings path.
    WriteFile(source + QStringLiteral("/Zephalo7.ini"), "[Option]\r\nCorpName=restored\r\n");
    WriteFile(source + QStringLiteral("/平成30年給与･賞与.dat"), "restored");
    PickerSeen seen;
    // Answers are used in order: Yes for the warning shown before the picker, then OK for the
    // closing message.
    MessageHook::QueueAnswer(mrYes);
    ChooseInPicker(source, &seen);
    MessageHook::QueueAnswer(mrOk);

    // True tells the caller that the program must end for the restored data to take effect.
    EXPECT_TRUE(DataRestoreCommand(*state_, *picker_));

    EXPECT_EQ(seen.caption, QStringLiteral("復元するデータファイルの場所を指定"));
    EXPECT_FALSE(seen.newFolderOffered);
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList({QStringLiteral("復元を行うと現在の設定内容とデータは上書きされます。"),
                           QStringLiteral("指定された場所のデータで復元しました。\n"
                                          "復元を有効にする為、プログラムを終了します。")}));
    EXPECT_EQ(MessageHook::Shown()[0].buttons, mbYesNo);
    EXPECT_EQ(ReadFile(state_->IniPath), "[Option]\r\nCorpName=restored\r\n");
    EXPECT_EQ(ReadFile(state_->DataFolder + QStringLiteral("平成30年給与･賞与.dat")), "restored");
}

// Folders the restore refuses, and a restore that fails; none of them touches the current files.
struct RefusedRestore {
    const char* name;
    QStringList settingsFiles;
    QStringList folders; // sub-folders standing where a data file is expected
    const char* expectedStart;
    // Empty when the message need not name a file in the source folder.
    const char* expectedFile;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const RefusedRestore& c, std::ostream* out) {
    *out << c.name;
}

class RefusedRestoreTest : public BackupCommandsTest, public testing::WithParamInterface<RefusedRestore> {};

TEST_P(RefusedRestoreTest, LeavesTheCurrentDataAsTheyAre) {
    const RefusedRestore& c = GetParam();
    const QString source = Home() + QStringLiteral("/usb");
    WriteFile(source + QStringLiteral("/a.dat"), "restored");
    for (const QString& settings : c.settingsFiles) {
        WriteFile(source + QLatin1Char('/') + settings, "[Option]\r\nCorpName=restored\r\n");
    }
    for (const QString& folder : c.folders) {
        ASSERT_TRUE(QDir().mkpath(source + QLatin1Char('/') + folder));
    }
    WriteFile(state_->DataFolder + QStringLiteral("a.dat"), "current");
    const QByteArray settingsBefore = ReadFile(state_->IniPath);
    MessageHook::QueueAnswer(mrYes);
    ChooseInPicker(source);
    MessageHook::QueueAnswer(mrOk);

    EXPECT_FALSE(DataRestoreCommand(*state_, *picker_));

    // One confirmation and then one error; any progress or success message would make this count
    // fail.
    ASSERT_EQ(MessageHook::Shown().size(), 2u);
    EXPECT_EQ(MessageHook::Shown()[1].kind, MsgKind::Error);
    const QString text = MessageHook::Shown()[1].text;
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.expectedStart))) << text.toStdString();
    // For cases whose `expectedFile` is empty, the message text is checked only by its start.
    if (*c.expectedFile != '\0') {
        EXPECT_TRUE(text.contains(source + QLatin1Char('/') + QString::fromUtf8(c.expectedFile)))
            << text.toStdString();
    }
    EXPECT_EQ(ReadFile(state_->DataFolder + QStringLiteral("a.dat")), "current");
    // Nothing from the source folder, not even part of a copy, may remain in the data folder.
    EXPECT_EQ(Entries(state_->DataFolder), QStringList{QStringLiteral("a.dat")});
    EXPECT_EQ(ReadFile(state_->IniPath), settingsBefore);
}

// Two or three settings files of different versions make the restore refuse; with no settings file
// there is nothing to restore; and in UnreadableFile a folder named `b.dat` makes the copy fail,
// and the message must name it. Each case is named after its `name` field.
INSTANTIATE_TEST_SUITE_P(
    Folders, RefusedRestoreTest,
    testing::Values(RefusedRestore{"TwoVersions",
                                   {"Zephalo6.ini", "Zephalo8.ini"},
                                   {},
                                   "複数のデータが混在するので続行できません。",
                                   ""},
                    RefusedRestore{"ThreeVersions",
                                   {"Zephalo6.ini", "Zephalo7.ini", "Zephalo8.ini"},
                                   {},
                                   "複数のデータが混在するので続行できません。",
                                   ""},
                    RefusedRestore{
                        "NoSettings", {}, {}, "該当するデータが存在しないので続行できません。", ""},
                    RefusedRestore{"UnreadableFile",
                                   {"Zephalo8.ini"},
                                   {"b.dat"},
                                   "ファイルが存在しない等のエラーにより中断しました。\n",
                                   "b.dat"}),
    [](const testing::TestParamInfo<RefusedRestore>& test) { return test.param.name; });

TEST_F(BackupCommandsTest, RestoreNotConfirmedShowsNoPicker) {
    // Declining the warning must end the command before the picker opens; no picker callback is
    // armed here.
    MessageHook::QueueAnswer(mrNo);
    EXPECT_FALSE(DataRestoreCommand(*state_, *picker_));
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{QStringLiteral("復元を行うと現在の設定内容とデータは上書きされます。")});
}

TEST_F(BackupCommandsTest, MigrationTellsWhichVersionCameOverOrWhichFileFailed) {
    const QString quorvan = Home() + QStringLiteral("/Quorvan/");

    // With no older version folders, migration does nothing and shows no message.
    MigrateOldVersionData(quorvan, state_->DataFolder, state_->IniPath);
    EXPECT_TRUE(MessageHook::Shown().empty());

    WriteFile(quorvan + QStringLiteral("Zephalo6/Zephalo6.ini"), "v6 settings");
    WriteFile(quorvan + QStringLiteral("Zephalo6/Data/v6.dat"), "v6");
    MessageHook::QueueAnswer(mrOk);
    MigrateOldVersionData(quorvan, state_->DataFolder, state_->IniPath);
    ASSERT_EQ(MessageHook::Shown().size(), 1u);
    EXPECT_EQ(MessageHook::Shown()[0].kind, MsgKind::Information);
    EXPECT_EQ(MessageHook::Shown()[0].text, QStringLiteral("｢Zephalo6｣のデータを移行しました。"));
    // The version-6 settings replace the current settings file.
    EXPECT_EQ(ReadFile(state_->IniPath), "v6 settings");

    // Clears the record of shown messages so the next count starts from zero.
    MessageHook::ClearShown();
    WriteFile(quorvan + QStringLiteral("Zephalo7/Zephalo7.ini"), "v7 settings");
    // A folder named `broken.dat` makes the copy of that data file fail.
    ASSERT_TRUE(QDir().mkpath(quorvan + QStringLiteral("Zephalo7/Data/broken.dat")));
    MessageHook::QueueAnswer(mrOk);
    MigrateOldVersionData(quorvan, state_->DataFolder, state_->IniPath);
    ASSERT_EQ(MessageHook::Shown().size(), 1u);
    EXPECT_EQ(MessageHook::Shown()[0].kind, MsgKind::Error);
    const QString text = MessageHook::Shown()[0].text;
    // Zephalo6 is still present, yet the message names Zephalo7.
    EXPECT_TRUE(text.startsWith(QStringLiteral("｢Zephalo7｣のデータの移行を中断しました。\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(quorvan + QStringLiteral("Zephalo7/Data/broken.dat"))) << text.toStdString();
    // The failed migration leaves the settings as the previous migration wrote them, even though a
    // Zephalo7.ini exists.
    EXPECT_EQ(ReadFile(state_->IniPath), "v6 settings");
}

} // namespace

} // namespace payroll
