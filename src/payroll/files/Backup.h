#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace payroll {

// Copying the data folder and the settings file as a whole: backup into a folder the user chose,
// restore from such a folder (also one made by versions 6 and 7), and the migration of an earlier
// version's files into a newly created data folder. No messages here; BackupCommands.h shows them.

// The file that could not be copied and the system's reason.
struct TCopyFailure {
    QString FileName;
    QString Reason;
};

// The entries "*.dat" of a folder (extension in any case, sub-folders so named included, since they
// block a copy as they always have), sorted by name. A missing folder has none.
QStringList DataFileNames(const QString& folder);

// The postal-code data of the withholding program, never backed up, whatever the case of its name.
bool IsPostalCodeFile(const QString& fileName);

// The settings files of versions 6, 7 and 8 ("Zephalo6.ini" .. "Zephalo8.ini") that a folder holds,
// as full paths: the sign of a backup.
QStringList VersionSettingsFiles(const QString& folder);

// Copies every data file of dataFolder except the postal-code file into targetFolder, then
// settingsFile under its own name, each overwriting and private (0600). Stops at the first failure;
// files copied before it stay.
std::optional<TCopyFailure> BackupData(const QString& dataFolder, const QString& settingsFile,
                                       const QString& targetFolder);

// Copies every data file of sourceFolder into dataFolder and sourceSettings over settingsFile.
// Everything is read and staged beside the data folder first, so a file that cannot be read leaves
// the data folder and the settings file untouched.
std::optional<TCopyFailure> RestoreData(const QString& sourceFolder, const QString& sourceSettings,
                                        const QString& dataFolder, const QString& settingsFile);

// What a migration did.
struct TMigrationResult {
    int Version = 6;             // the earlier version looked at: 7 when its settings file exists, else 6
    bool SettingsCopied = false; // its settings file is now in force, so the user is told
    std::optional<TCopyFailure> Failure; // nothing was copied
};

// Fills a new dataFolder from quorvanFolder + "Zephalo7/" (else "Zephalo6/"): every data file of its
// "Data/" and its settings file over settingsFile. All or nothing: a file that cannot be copied leaves
// the data folder and the settings file as they were.
TMigrationResult MigrateOldVersionFiles(const QString& quorvanFolder, const QString& dataFolder,
                                        const QString& settingsFile);

// $HOME/Quorvan/, where the settings folders of every version live.
QString QuorvanFolder();

// Key of the folder of the last successful backup, in section "Option".
inline const QString kBackupPathKey = QStringLiteral("BackupPath");

} // namespace payroll
