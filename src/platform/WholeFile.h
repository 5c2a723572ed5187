#pragma once

#include "platform/IoError.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>

// The one way a file is written whole, by every writer of both programs: the bytes go to a temporary
// file in the same folder, every write and the flush are checked, the file is synced and renamed over
// the old one, and the folder is synced. A failure anywhere throws IoError whose text names the file
// and the system's error (FileWriteError); the old file is then exactly as it was and no temporary file is
// left.
//
// A new file is private to the user (0600); a replaced file keeps its mode. A file without its owner's
// write bit is refused (as the read-only attribute would refuse it), even for root. A symbolic link is
// followed: its target is replaced, the link stays.
enum class FileMode {
    Keep,    // a replaced file keeps its mode, a new one is 0600
    Private, // 0600 whatever the old file's mode
};
void WriteWholeFile(const QString& path, QByteArrayView bytes, FileMode mode = FileMode::Keep);

// Several files written whole together, each as safely as WriteWholeFile writes one, with the waiting
// for the disk shared: Add writes a file under its temporary name; Commit syncs all of them, renames them
// into place in the order they were added, and syncs each folder once. A batch destroyed before its
// Commit leaves no temporary file and no file replaced.
class WholeFileBatch {
public:
    WholeFileBatch();
    ~WholeFileBatch();
    WholeFileBatch(const WholeFileBatch&) = delete;
    WholeFileBatch& operator=(const WholeFileBatch&) = delete;

    // Throws FileWriteError for this file; the files added before stay in the batch.
    void Add(const QString& path, QByteArrayView bytes, FileMode mode = FileMode::Keep);
    // Throws FileWriteError for the first file that cannot be synced or put in place: the files before
    // it are in place, it and those after it are as they were, and no temporary file is left.
    void Commit();
    // How many files Commit has put in place.
    int Placed() const;

private:
    struct Files;
    std::unique_ptr<Files> files_;
    int placed_ = 0;
};

// A file written whole by a writer that hands over its bytes piece by piece as a device (the PDF engine):
// they go to the temporary file as they come, every write is checked, and Commit puts the file in place
// as WriteWholeFile does. Destroyed without a Commit, it leaves the old file as it was and no temporary
// file.
class WholeFileDevice : public QIODevice {
public:
    // Open for writing. Throws FileWriteError when the temporary file cannot be made (a missing folder,
    // a file without its write bit).
    explicit WholeFileDevice(const QString& path, FileMode mode = FileMode::Keep);
    ~WholeFileDevice() override;

    bool isSequential() const override { return true; }
    // The last size bytes written, as the temporary file holds them: what a check of the file's end sees.
    QByteArray Tail(qint64 size) const;
    // The bytes written so far.
    qint64 Written() const;
    // Throws the first failed write's FileWriteError, or one for a file shorter than the bytes written,
    // for bytes that complete (when given) does not take as a whole file (an input/output error), a
    // failed sync or rename; path is then as it was.
    void Commit(const std::function<bool()>& complete = {});

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Removes from folder the temporary files that writes killed part way left behind: files of this user
// under the writer's temporary name pattern that no write under way holds; nothing else. A successful
// write of a file does the same beside it.
void RemoveWriteLeftovers(const QString& folder);

// Puts a file written whole beforehand (staged) in place of path by a rename on the same file system,
// and syncs the folder. Throws FileWriteError; path is then as it was.
void MoveIntoPlace(const QString& staged, const QString& path);

// Appends bytes to the end of path, creating it private (0600) when missing; every write and the close
// are checked. On failure the file is cut back to its old length, so it never ends in part of the bytes.
// Throws FileWriteError.
void AppendToFile(const QString& path, QByteArrayView bytes);

// The failure of one of the writes above: its text is the file and the system's reason, on two lines.
class FileWriteError : public IoError {
public:
    FileWriteError(const QString& fileName, const QString& reason)
        : IoError(fileName + QLatin1Char('\n') + reason), fileName_(fileName), reason_(reason) {}
    const QString& FileName() const { return fileName_; }
    const QString& Reason() const { return reason_; }

private:
    QString fileName_;
    QString reason_;
};

// Like WriteWholeFile, but only when path does not exist yet: an existing file is never replaced, and
// false is returned for it.
bool CreateWholeFile(const QString& path, QByteArrayView bytes);
