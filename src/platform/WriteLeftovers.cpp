#include "platform/WriteLeftovers.h"

#include "platform/WholeFile.h"

#include <QFile>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype kRandomLength = 6;

bool IsRandomPart(QByteArrayView part) {
    if (part.size() != kRandomLength) {
        return false;
    }
    for (char c : part) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

// The name of the file whose temporary name entry is, or empty when it is not one.
QByteArrayView TargetOfTemporary(QByteArrayView entry) {
    // "." + a name of at least one byte + "." + the random part
    if (entry.size() < kRandomLength + 3 || entry.front() != '.' ||
        entry[entry.size() - kRandomLength - 1] != '.' || !IsRandomPart(entry.last(kRandomLength))) {
        return {};
    }
    return entry.sliced(1, entry.size() - kRandomLength - 2);
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the file entry in the folder open as folderFd when it is a leftover: ours, a regular file, and
// locked by nobody (opened without following a link and without waiting on a pipe of that name).
void RemoveIfLeftover(int folderFd, const char* entry) {
    const int fd = ::openat(folderFd, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstatat(folderFd, entry, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameFile(opened, named)) {
        ::unlinkat(folderFd, entry, 0);
    }
    ::close(fd);
}

// Calls remove for every leftover of a target's writes in folder whose target name passes accept.
template <typename Accept>
void RemoveLeftoversIn(const QByteArray& folder, Accept accept) {
    DIR* dir = ::opendir(folder.constData());
    if (dir == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArrayView target = TargetOfTemporary(QByteArrayView(entry->d_name));
        if (!target.isEmpty() && accept(target)) {
            RemoveIfLeftover(::dirfd(dir), entry->d_name);
        }
    }
    ::closedir(dir);
}

} // namespace

QByteArray TemporaryTemplate(const QByteArray& target) {
    const qsizetype slash = target.lastIndexOf('/');
    return target.left(slash + 1) + '.' + target.mid(slash + 1) + '.' + QByteArray(kRandomLength, 'X');
}

bool LockTemporary(const QByteArray& name, int& lockFd) {
    // A descriptor of its own, so that the lock outlives the closing of the written one until the file
    // has its final name.
    lockFd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (lockFd < 0) {
        return false;
    }
    // A removal holds its lock only for a moment; a file system without locks gives no protection from
    // a removal, but the write still goes on.
    static_cast<void>(::flock(lockFd, LOCK_EX));
    struct stat locked {};
    struct stat named {};
    return ::fstat(lockFd, &locked) == 0 && ::stat(name.constData(), &named) == 0 && SameFile(locked, named);
}

void RemoveLeftoversOf(const QByteArray& target) {
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
    const QByteArray name = target.mid(slash + 1);
    RemoveLeftoversIn(folder, [&name](QByteArrayView of) { return of == name; });
}

void RemoveWriteLeftovers(const QString& folder) {
    RemoveLeftoversIn(QFile::encodeName(folder), [](QByteArrayView) { return true; });
}
