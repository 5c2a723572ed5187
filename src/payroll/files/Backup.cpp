/*
 * Copies the data files and the settings file between the data folder and another folder in one of
 * two ways. Backup copies file by file and stops at the first failure. Restore and migration first
 * build a plan of source/target pairs, then read and stage every source in a temporary folder
 * beside the data folder, and only then move each staged file over its target. Each write goes
 * through WriteWholeFile or MoveIntoPlace, and a thrown FileWriteError becomes a TCopyFailure
 * naming the file and the reason, so callers get one optional result. DataFileNames decides, for
 * all three operations, which entries count as data files.
 */
#include "payroll/files/Backup.h"

#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <vector>

namespace payroll {

namespace {

// One source/target pair of a plan. For data files both sides share a file name, but the settings
// pair may differ: a restored settings file goes over settingsFile whatever its own name.
struct PlannedCopy {
    QString source;
    QString target;
};

// On a failure to open or read, returns the path with Qt's error text.
std::optional<TCopyFailure> ReadWhole(const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return TCopyFailure{path, file.errorString()};
    }
    bytes = file.readAll();
    // readAll reports no error itself, so the device's error state afterwards is what tells a
    // failed read apart from an empty file.
    if (file.error() != QFileDevice::NoError) {
        return TCopyFailure{path, file.errorString()};
    }
    return std::nullopt;
}

// Turns the thrown FileWriteError into a failure value so that the copy loops can simply return
// it.
std::optional<TCopyFailure> WritePrivate(const QString& path, const QByteArray& bytes) {
    try {
        WriteWholeFile(path, bytes, FileMode::Private);
    } catch (const FileWriteError& e) {
        return TCopyFailure{e.FileName(), e.Reason()};
    }
    return std::nullopt;
}

// Reads the whole source first, so a source that cannot be read leaves its target unwritten.
std::optional<TCopyFailure> CopyFile(const PlannedCopy& copy) {
    QByteArray bytes;
    if (auto failure = ReadWhole(copy.source, bytes)) {
        return failure;
    }
    return WritePrivate(copy.target, bytes);
}

// Worked example: "/home/u/data/" becomes absolute and cleaned "/home/u/data", whose parent is
// "/home/u". The staging folder is thus a sibling of the data folder, not an entry inside it.
QString ParentFolder(const QString& folder) {
    return QFileInfo(QDir::cleanPath(QDir(folder).absolutePath())).absolutePath();
}

// Every source is read and written into a private folder beside the data folder before any target is
// touched; only then are the staged files renamed into place (same file system, so a rename does not
// fail for want of space).
std::optional<TCopyFailure> CopyAllOrNothing(const std::vector<PlannedCopy>& plan,
                                             const QString& stagingParent) {
    // QTemporaryDir removes the staging folder and whatever remains in it when it goes out of
    // scope, on success and on every early return.
    QTemporaryDir staging(QDir(stagingParent).filePath(QStringLiteral(".staging-XXXXXX")));
    if (!staging.isValid()) {
        return TCopyFailure{stagingParent, staging.errorString()};
    }
    std::vector<QString> staged;
    for (const PlannedCopy& copy : plan) {
        QByteArray bytes;
        if (auto failure = ReadWhole(copy.source, bytes)) {
            return failure;
        }
        // Staged files are named by index ("0", "1", ...), so staged[i] belongs to plan[i]; the
        // moving loop below depends on this pairing.
        const QString stagedPath = staging.filePath(QString::number(staged.size()));
        if (auto failure = WritePrivate(stagedPath, bytes)) {
            // Reports the source instead of the staging path, whose name means nothing to the
            // user.
            return TCopyFailure{copy.source, failure->Reason};
        }
        staged.push_back(stagedPath);
    }
    // Reached only once every source has been read and staged.
    for (std::size_t i = 0; i < plan.size(); ++i) {
        try {
            MoveIntoPlace(staged[i], plan[i].target);
        } catch (const FileWriteError& e) {
            return TCopyFailure{e.FileName(), e.Reason()};
        }
    }
    return std::nullopt;
}

// Pairs come in the name order of DataFileNames; a missing source folder gives an empty plan.
std::vector<PlannedCopy> DataFileCopies(const QString& sourceFolder, const QString& targetFolder) {
    std::vector<PlannedCopy> plan;
    const QDir source(sourceFolder);
    const QDir target(targetFolder);
    for (const QString& name : DataFileNames(sourceFolder)) {
        plan.push_back({source.filePath(name), target.filePath(name)});
    }
    return plan;
}

} // namespace

// Hidden and System are included so that no data file is left out because of its attributes.
QStringList DataFileNames(const QString& folder) {
    // Without QDir::CaseSensitive the pattern matches ".DAT" as well, as the earlier versions' folders
    // may hold it.
    return QDir(folder).entryList(
        {QStringLiteral("*.dat")},
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// Compares a bare file name only, so callers pass QFileInfo::fileName rather than a path.
bool IsPostalCodeFile(const QString& fileName) {
    return fileName.compare(QStringLiteral("yubinno.dat"), Qt::CaseInsensitive) == 0;
}

// Versions are checked 6, 7, 8 in turn. An empty folder is skipped because QDir of an empty string
// would resolve against the current directory.
QStringList VersionSettingsFiles(const QString& folder) {
    QStringList found;
    const QDir dir(folder);
    for (int version = 6; version <= 8; ++version) {
        const QString path = dir.filePath(QStringLiteral("Zephalo%1.ini").arg(version));
        if (!folder.isEmpty() && QFileInfo::exists(path)) {
            found << path;
        }
    }
    return found;
}

std::optional<TCopyFailure> BackupData(const QString& dataFolder, const QString& settingsFile,
                                       const QString& targetFolder) {
    const QDir target(targetFolder);
    // No staging here: each file goes straight into the chosen folder.
    for (const PlannedCopy& copy : DataFileCopies(dataFolder, targetFolder)) {
        if (IsPostalCodeFile(QFileInfo(copy.source).fileName())) {
            continue;
        }
        if (auto failure = CopyFile(copy)) {
            return failure;
        }
    }
    // The settings file keeps its own file name in the target folder.
    return CopyFile({settingsFile, target.filePath(QFileInfo(settingsFile).fileName())});
}

std::optional<TCopyFailure> RestoreData(const QString& sourceFolder, const QString& sourceSettings,
                                        const QString& dataFolder, const QString& settingsFile) {
    std::vector<PlannedCopy> plan = DataFileCopies(sourceFolder, dataFolder);
    // Added last, so the settings file is moved into place after every data file.
    plan.push_back({sourceSettings, settingsFile});
    return CopyAllOrNothing(plan, ParentFolder(dataFolder));
}

TMigrationResult MigrateOldVersionFiles(const QString& quorvanFolder, const QString& dataFolder,
                                        const QString& settingsFile) {
    const QDir quorvan(quorvanFolder);
    TMigrationResult result;
    // Version 7 is picked when its settings file exists; otherwise 6, even when nothing of version
    // 6 exists either.
    result.Version = QFileInfo::exists(quorvan.filePath(QStringLiteral("Zephalo7/Zephalo7.ini"))) ? 7 : 6;
    const QDir old(quorvan.filePath(QStringLiteral("Zephalo%1").arg(result.Version)));
    const QString oldSettings = old.filePath(QStringLiteral("Zephalo%1.ini").arg(result.Version));

    std::vector<PlannedCopy> plan = DataFileCopies(old.filePath(QStringLiteral("Data")), dataFolder);
    // Without its settings file the earlier version is not installed: its data, if any, still come
    // over, but nothing is announced.
    const bool hasSettings = QFileInfo::exists(oldSettings);
    if (hasSettings) {
        plan.push_back({oldSettings, settingsFile});
    }
    // With neither data files nor settings, Failure stays empty and SettingsCopied false, so the
    // caller shows nothing.
    if (plan.empty()) {
        return result;
    }
    result.Failure = CopyAllOrNothing(plan, ParentFolder(dataFolder));
    // Data copied without a settings file still leaves SettingsCopied false.
    result.SettingsCopied = hasSettings && !result.Failure;
    return result;
}

QString QuorvanFolder() {
    return QDir::homePath() + QStringLiteral("/Quorvan/");
}

} // namespace payroll
