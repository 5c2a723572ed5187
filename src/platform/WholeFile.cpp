#include "platform/WholeFile.h"

#include "platform/FileFaults.h"
#include "platform/IoError.h"
#include "platform/WriteLeftovers.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

FileFaults* faults = nullptr;

// The system calls, with the test's faults applied in front of them.
ssize_t WriteSome(int fd, const char* data, std::size_t size) {
    if (faults && faults->WriteLimit >= 0) {
        if (faults->WriteLimit == 0) {
            if (faults->ExitAtLimit) {
                ::_exit(99);
            }
            errno = faults->WriteError != 0 ? faults->WriteError : ENOSPC;
            return -1;
        }
        size = std::min<std::size_t>(size, static_cast<std::size_t>(faults->WriteLimit));
    }
    const ssize_t written = ::write(fd, data, size);
    if (written > 0 && faults && faults->WriteLimit >= 0) {
        faults->WriteLimit -= written;
    }
    return written;
}

int SyncFile(int fd) {
    if (faults && faults->SyncError != 0) {
        errno = faults->SyncError;
        return -1;
    }
    return ::fsync(fd);
}

int SyncFileSystem(int fd) {
    if (faults && faults->SyncError != 0) {
        errno = faults->SyncError;
        return -1;
    }
    return ::syncfs(fd);
}

int RenameFile(const char* from, const char* to, bool replace) {
    if (faults && faults->RenameError != 0) {
        errno = faults->RenameError;
        return -1;
    }
    // A new file is linked under its name, which fails when the name exists: never replaced.
    return replace ? ::rename(from, to) : ::link(from, to);
}

QString SystemError(int error) {
    char buffer[256];
    return QString::fromLocal8Bit(::strerror_r(error, buffer, sizeof buffer));
}

[[noreturn]] void Fail(const QString& path, int error) {
    throw FileWriteError(path, SystemError(error));
}

// Closes and, unless kept, removes the temporary file when the write does not get through. It is
// locked while it lives, so that no removal of leftovers takes it from under the write.
class TemporaryFile {
public:
    explicit TemporaryFile(const QByteArray& target) {
        for (int attempt = 0; attempt < 3 && fd_ < 0; ++attempt) {
            name_ = TemporaryTemplate(target);
            fd_ = ::mkostemp(name_.data(), O_CLOEXEC);
            if (fd_ < 0) {
                return;
            }
            if (!LockTemporary(name_, lockFd_)) {
                // A removal of leftovers took it as it was made: the name is no longer ours.
                Release();
                errno = EAGAIN;
            }
        }
    }
    ~TemporaryFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!kept_ && !name_.isEmpty()) {
            ::unlink(name_.constData());
        }
        if (lockFd_ >= 0) {
            ::close(lockFd_);
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int Fd() const { return fd_; }
    const char* Name() const { return name_.constData(); }
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void Keep() { kept_ = true; }

private:
    void Release() {
        ::close(fd_);
        fd_ = -1;
        if (lockFd_ >= 0) {
            ::close(lockFd_);
            lockFd_ = -1;
        }
        name_.clear();
    }

    QByteArray name_;
    int fd_ = -1;
    int lockFd_ = -1;
    bool kept_ = false;
};

// Every byte, or FileWriteError.
void WriteAll(int fd, QByteArrayView bytes, const QString& path) {
    const char* data = bytes.data();
    std::size_t left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = WriteSome(fd, data, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            Fail(path, written < 0 ? errno : ENOSPC);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

QByteArray FolderOf(const QByteArray& target) {
    const qsizetype slash = target.lastIndexOf('/');
    return slash <= 0 ? QByteArray(slash == 0 ? "/" : ".") : target.left(slash);
}

void SyncFolderOf(const QByteArray& target, const QString& path) {
    const QByteArray folder = FolderOf(target);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Fail(path, errno);
    }
    // Some file systems cannot sync a folder (EINVAL); the rename is then as durable as they allow.
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0 && error != EINVAL) {
        Fail(path, error);
    }
}

// A file written under its temporary name, not yet in place.
struct Staged {
    QString path;      // as the caller named it, for the messages
    QByteArray target; // the file it replaces: a link's target
    std::unique_ptr<TemporaryFile> temporary;
};

// Writes bytes to a temporary file beside the file path names (a link's target); nothing when replace is
// off and the file exists.
std::optional<Staged> Stage(const QString& path, QByteArrayView bytes, bool replace, FileMode mode) {
    QByteArray target = QFile::encodeName(path);
    struct stat old {};
    bool exists = ::lstat(target.constData(), &old) == 0;
    if (exists && S_ISLNK(old.st_mode)) {
        const QString resolved = QFileInfo(path).canonicalFilePath();
        if (!resolved.isEmpty()) {
            target = QFile::encodeName(resolved);
            exists = ::stat(target.constData(), &old) == 0;
        }
    }
    if (exists && !replace) {
        return std::nullopt;
    }
    if (exists && (old.st_mode & S_IWUSR) == 0) {
        Fail(path, EACCES);
    }

    auto temporary = std::make_unique<TemporaryFile>(target);
    if (temporary->Fd() < 0) {
        Fail(path, errno);
    }
    if (exists && mode == FileMode::Keep && ::fchmod(temporary->Fd(), old.st_mode & 07777) != 0) {
        Fail(path, errno);
    }
    WriteAll(temporary->Fd(), bytes, path);
    return Staged{path, target, std::move(temporary)};
}

void SyncAndClose(Staged& staged) {
    if (SyncFile(staged.temporary->Fd()) != 0 || !staged.temporary->Close()) {
        Fail(staged.path, errno);
    }
}

// Writes bytes to a temporary file beside target and puts it in place; false when replace is off and
// target exists.
bool WriteThroughTemporary(const QString& path, QByteArrayView bytes, bool replace, FileMode mode) {
    std::optional<Staged> staged = Stage(path, bytes, replace, mode);
    if (!staged) {
        return false;
    }
    SyncAndClose(*staged);
    if (RenameFile(staged->temporary->Name(), staged->target.constData(), replace) != 0) {
        if (!replace && errno == EEXIST) {
            return false;
        }
        Fail(path, errno);
    }
    if (replace) {
        staged->temporary->Keep(); // renamed: its name is gone
    }
    SyncFolderOf(staged->target, path);
    RemoveLeftoversOf(staged->target);
    return true;
}

// Renames the first count staged files into place in order, up to the first that fails, and syncs each
// of their folders once; placed counts the files renamed.
void PlaceInOrder(std::vector<Staged>& staged, std::size_t count, int& placed) {
    std::vector<const Staged*> folders; // one file of each folder
    const auto syncFolders = [&] {
        for (const Staged* file : folders) {
            SyncFolderOf(file->target, file->path);
        }
    };
    for (std::size_t i = 0; i < count; ++i) {
        Staged& file = staged[i];
        if (RenameFile(file.temporary->Name(), file.target.constData(), true) != 0) {
            const int error = errno;
            syncFolders();
            Fail(file.path, error);
        }
        file.temporary->Keep(); // renamed: its name is gone
        ++placed;
        const QByteArray folder = FolderOf(file.target);
        if (std::none_of(folders.begin(), folders.end(),
                         [&](const Staged* seen) { return FolderOf(seen->target) == folder; })) {
            folders.push_back(&file);
        }
    }
    syncFolders();
    for (std::size_t i = 0; i < count; ++i) {
        RemoveLeftoversOf(staged[i].target);
    }
}

} // namespace

void SetFileFaults(FileFaults* installed) {
    faults = installed;
}

FileFaults* CurrentFileFaults() {
    return faults;
}

void WriteWholeFile(const QString& path, QByteArrayView bytes, FileMode mode) {
    WriteThroughTemporary(path, bytes, true, mode);
}

bool CreateWholeFile(const QString& path, QByteArrayView bytes) {
    return WriteThroughTemporary(path, bytes, false, FileMode::Private);
}

void MoveIntoPlace(const QString& staged, const QString& path) {
    const QByteArray target = QFile::encodeName(path);
    if (RenameFile(QFile::encodeName(staged).constData(), target.constData(), true) != 0) {
        Fail(path, errno);
    }
    SyncFolderOf(target, path);
    RemoveLeftoversOf(target);
}

void AppendToFile(const QString& path, QByteArrayView bytes) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        Fail(path, errno);
    }
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        const int error = errno;
        ::close(fd);
        Fail(path, error);
    }
    try {
        WriteAll(fd, bytes, path);
    } catch (const FileWriteError&) {
        // A part of a line would glue itself to the next one written.
        static_cast<void>(::ftruncate(fd, before.st_size));
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) {
        Fail(path, errno);
    }
}

struct WholeFileBatch::Files {
    std::vector<Staged> staged;
};

WholeFileBatch::WholeFileBatch() : files_(std::make_unique<Files>()) {}

WholeFileBatch::~WholeFileBatch() = default;

void WholeFileBatch::Add(const QString& path, QByteArrayView bytes, FileMode mode) {
    Staged staged = std::move(*Stage(path, bytes, true, mode));
    // The disk starts writing the file while the caller makes the next one, so that the sync of the
    // commit finds little left to wait for. Only a hint: the commit's sync is what makes it durable.
    ::sync_file_range(staged.temporary->Fd(), 0, 0, SYNC_FILE_RANGE_WRITE);
    files_->staged.push_back(std::move(staged));
}

void WholeFileBatch::Commit() {
    std::vector<Staged> staged = std::move(files_->staged);
    files_->staged.clear();
    // One sync of each file system holding them makes every file durable at once; a sync per file
    // would wait for the disk once per file. A failed sync leaves it unknown which files reached the
    // disk, so none of them goes in place.
    std::vector<dev_t> synced;
    for (const Staged& file : staged) {
        struct stat st {};
        if (::fstat(file.temporary->Fd(), &st) != 0) {
            Fail(staged.front().path, errno);
        }
        if (std::find(synced.begin(), synced.end(), st.st_dev) == synced.end()) {
            if (SyncFileSystem(file.temporary->Fd()) != 0) {
                Fail(staged.front().path, errno);
            }
            synced.push_back(st.st_dev);
        }
    }
    std::size_t closed = 0;
    for (; closed < staged.size(); ++closed) {
        if (!staged[closed].temporary->Close()) {
            const int error = errno;
            // The files before it are whole and durable: they still go in place.
            PlaceInOrder(staged, closed, placed_);
            Fail(staged[closed].path, error);
        }
    }
    PlaceInOrder(staged, staged.size(), placed_);
}

int WholeFileBatch::Placed() const {
    return placed_;
}

struct WholeFileDevice::State {
    Staged staged;
    qint64 written = 0;
    std::exception_ptr failure; // the first failed write's
};

WholeFileDevice::WholeFileDevice(const QString& path, FileMode mode)
    : state_(std::make_unique<State>(State{std::move(*Stage(path, {}, true, mode))})) {
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

WholeFileDevice::~WholeFileDevice() = default;

qint64 WholeFileDevice::writeData(const char* data, qint64 size) {
    if (state_->failure) {
        return -1;
    }
    try {
        WriteAll(state_->staged.temporary->Fd(), QByteArrayView(data, size), state_->staged.path);
    } catch (const FileWriteError& e) {
        // The writer may not look at the result; Commit reports it.
        state_->failure = std::current_exception();
        setErrorString(e.Reason());
        return -1;
    }
    state_->written += size;
    return size;
}

qint64 WholeFileDevice::readData(char*, qint64) {
    return -1;
}

QByteArray WholeFileDevice::Tail(qint64 size) const {
    const qint64 from = std::max<qint64>(0, state_->written - size);
    QByteArray tail(state_->written - from, Qt::Uninitialized);
    const ssize_t read =
        ::pread(state_->staged.temporary->Fd(), tail.data(), static_cast<std::size_t>(tail.size()), from);
    tail.resize(std::max<ssize_t>(read, 0));
    return tail;
}

qint64 WholeFileDevice::Written() const {
    return state_->written;
}

void WholeFileDevice::Commit(const std::function<bool()>& complete) {
    Staged& staged = state_->staged;
    if (state_->failure) {
        std::rethrow_exception(state_->failure);
    }
    struct stat st {};
    if (::fstat(staged.temporary->Fd(), &st) != 0) {
        Fail(staged.path, errno);
    }
    if (st.st_size != state_->written || (complete && !complete())) {
        Fail(staged.path, EIO);
    }
    QIODevice::close();
    SyncAndClose(staged);
    if (RenameFile(staged.temporary->Name(), staged.target.constData(), true) != 0) {
        Fail(staged.path, errno);
    }
    staged.temporary->Keep(); // renamed: its name is gone
    SyncFolderOf(staged.target, staged.path);
    RemoveLeftoversOf(staged.target);
}
