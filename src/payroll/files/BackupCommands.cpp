/*
 * Wraps the file operations of Backup.cpp in the dialogs and messages of the data-management
 * commands. Each command gets a folder from the TfmFolder picker, with folder creation on or off,
 * then calls BackupData, RestoreData or MigrateOldVersionFiles. Any TCopyFailure becomes an error
 * message that names the file and the reason. Backup stores the chosen folder in the settings file
 * only after every copy succeeded. Restore requires the chosen folder to hold exactly one version
 * settings file before anything is copied.
 */
#include "payroll/files/BackupCommands.h"

#include "payroll/Common.h"
#include "payroll/files/Backup.h"
#include "payroll/files/Folder.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/WholeFile.h"

#include <QPushButton>

namespace payroll {

namespace {

// The fixed text of a failure, then which file failed and why, so the user can act on it.
QString WithFailure(const QString& text, const TCopyFailure& failure) {
    // Example layout: the fixed text, a blank line, the failed path, then the reason on a line of
    // its own.
    return text + QStringLiteral("\n\n") + failure.FileName + QLatin1Char('\n') + failure.Reason;
}

// The button state is set before every exec because one dialog object serves both commands.
bool ChooseFolder(TfmFolder& fmFolder, const QString& caption, bool offerNewFolder) {
    fmFolder.btMkDir->setEnabled(offerNewFolder);
    fmFolder.setWindowTitle(caption);
    return fmFolder.exec() == QDialog::Accepted;
}

} // namespace

void DataBackupCommand(const TPayrollState& state, TfmFolder& fmFolder) {
    if (!ChooseFolder(fmFolder, QStringLiteral("データファイルのバックアップ場所を指定"), true)) {
        return;
    }
    const QString failed = QStringLiteral("容量不足､書き込み不可等のエラーにより中断しました。");
    // SelectedFolder was set by bbOkClick, without a trailing slash except for "/".
    if (auto failure = BackupData(state.DataFolder, state.IniPath, fmFolder.SelectedFolder)) {
        ShowMessage(MsgKind::Error, WithFailure(failed, *failure));
        return;
    }
    try {
        // A folder name that code page 932 cannot hold would come back as another, missing folder.
        bool representable = false;
        const Cp932String stored = Cp932String::FromUnicode(fmFolder.SelectedFolder, &representable);
        // A folder that cannot be represented is simply not remembered; the backup still counts as
        // successful and is reported so.
        if (representable) {
            IniFile(state.IniPath).WriteBytes(QStringLiteral("Option"), kBackupPathKey, stored);
        }
    } catch (const FileWriteError& error) {
        // Also a folder whose name holds a line break: stored, it would write lines of its own.
        ShowMessage(MsgKind::Error, WithFailure(failed, {error.FileName(), error.Reason()}));
        return;
    }
    ShowMessage(MsgKind::Information, QStringLiteral("指定場所にバックアップしました。"));
}

// Returns false on every cancel and error, so the caller keeps running.
bool DataRestoreCommand(const TPayrollState& state, TfmFolder& fmFolder) {
    if (ShowMessage(MsgKind::Confirmation,
                    QStringLiteral("復元を行うと現在の設定内容とデータは上書きされます。"),
                    mbYesNo) != mrYes) {
        return false;
    }
    if (!ChooseFolder(fmFolder, QStringLiteral("復元するデータファイルの場所を指定"), false)) {
        return false;
    }
    const QStringList settings = VersionSettingsFiles(fmFolder.SelectedFolder);
    // More than one version's settings file means backups are mixed in one folder and the one to
    // restore is ambiguous, so nothing is copied.
    if (settings.size() > 1) {
        ShowMessage(MsgKind::Error, QStringLiteral("複数のデータが混在するので続行できません。"));
        return false;
    }
    if (settings.isEmpty()) {
        ShowMessage(MsgKind::Error, QStringLiteral("該当するデータが存在しないので続行できません。"));
        return false;
    }
    if (auto failure =
            RestoreData(fmFolder.SelectedFolder, settings.constFirst(), state.DataFolder, state.IniPath)) {
        ShowMessage(
            MsgKind::Error,
            WithFailure(QStringLiteral("ファイルが存在しない等のエラーにより中断しました。"), *failure));
        return false;
    }
    ShowMessage(MsgKind::Information, QStringLiteral("指定された場所のデータで復元しました。\n"
                                                     "復元を有効にする為、プログラムを終了します。"));
    // Reached only after RestoreData returned no failure.
    return true;
}

void MigrateOldVersionData(const QString& quorvanFolder, const QString& dataFolder,
                           const QString& settingsFile) {
    // A message appears only on failure or when settings were copied; data moved without settings
    // pass silently.
    const TMigrationResult result = MigrateOldVersionFiles(quorvanFolder, dataFolder, settingsFile);
    if (result.Failure) {
        ShowMessage(
            MsgKind::Error,
            WithFailure(QStringLiteral("｢Zephalo%1｣のデータの移行を中断しました。").arg(result.Version),
                        *result.Failure));
    } else if (result.SettingsCopied) {
        ShowMessage(MsgKind::Information,
                    QStringLiteral("｢Zephalo%1｣のデータを移行しました。").arg(result.Version));
    }
}

// Uses the fixed folder below the home directory together with the state's data folder and
// settings path.
void MigrateOldVersionData(const TPayrollState& state) {
    MigrateOldVersionData(QuorvanFolder(), state.DataFolder, state.IniPath);
}

} // namespace payroll
