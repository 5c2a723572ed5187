#pragma once

#include <QString>

namespace payroll {

struct TPayrollState;
class TfmFolder;

// The data-management commands of the period selection and the migration at the first start: each shows
// the folder picker and the messages around the file work of Backup.h.

// The backup command: picker with folder creation, copies, "BackupPath" stored after success.
void DataBackupCommand(const TPayrollState& state, TfmFolder& fmFolder);

// The restore command: question, picker without folder creation, copies. True when the data were
// restored and the program must end now (the main window sets Restored and closes, asking nothing).
bool DataRestoreCommand(const TPayrollState& state, TfmFolder& fmFolder);

// Fills a newly created data folder from an installed version 7, else 6, below quorvanFolder, and tells
// the user what happened. Called right after the data folder was created.
void MigrateOldVersionData(const QString& quorvanFolder, const QString& dataFolder,
                           const QString& settingsFile);
// The same for the program's own folders below $HOME/Quorvan/.
void MigrateOldVersionData(const TPayrollState& state);

} // namespace payroll
