#include "withholding/entry/PostalCode.h"

#include "platform/Cp932.h"
#include "platform/IoError.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace withholding {

QString FormatPostalCode(const QString& text) {
    QString digits;
    for (QChar c : text.left(10)) {
        if (c >= u'0' && c <= u'9') {
            digits += c;
        }
    }
    if (digits.size() <= 3) {
        return digits;
    }
    return digits.left(3) + u'-' + digits.mid(3, 4);
}

QString PostalLookupKey(const QString& code) {
    QString key = code.left(3) + code.mid(4, 4);
    if (key.size() == 5) {
        key += QStringLiteral("00");
    }
    return key;
}

namespace {

// Only the first 107 bytes of a line are ever used: the code, its separator and 99 bytes of address.
// One byte more is kept, so that a double-byte character across the end is seen whole and left out.
constexpr qsizetype kLineBytes = 108;

[[noreturn]] void Fail(const QString& path, const QString& reason) {
    throw IoError(path + QLatin1Char('\n') + reason);
}

[[noreturn]] void FailWithSystemError(const QString& path, int error) {
    Fail(path, QString::fromLocal8Bit(std::strerror(error)));
}

// The file, open for reading; nothing when it does not exist. Opened without waiting, so that a pipe or
// a device of that name cannot hold the window, and then refused for not being a regular file.
std::optional<int> OpenPostalFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        FailWithSystemError(path, errno);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = errno;
        ::close(fd);
        if (S_ISREG(info.st_mode)) {
            FailWithSystemError(path, error);
        }
        Fail(path, QStringLiteral("通常のファイルではありません。"));
    }
    return fd;
}

// The lines of the file, each cut to its first kLineBytes bytes without its line end, to match until
// match returns true. A line of any length costs no more memory than that.
template <typename Match>
void ReadLineHeads(int fd, const QString& path, Match match) {
    std::array<char, 65536> buffer;
    QByteArray head;
    qsizetype lineLength = 0;
    const auto endLine = [&] {
        if (lineLength <= kLineBytes) {
            while (head.endsWith('\r')) {
                head.chop(1);
            }
        }
        const bool found = match(head);
        head.clear();
        lineLength = 0;
        return found;
    };
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            FailWithSystemError(path, errno);
        }
        if (got == 0) {
            if (lineLength > 0) {
                endLine();
            }
            return;
        }
        const char* at = buffer.data();
        const char* end = at + got;
        while (at < end) {
            const char* newline =
                static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
            const char* stop = newline != nullptr ? newline : end;
            const qsizetype length = stop - at;
            head.append(at, std::min(length, kLineBytes - head.size()));
            lineLength += length;
            at = stop;
            if (newline != nullptr) {
                ++at;
                if (endLine()) {
                    return;
                }
            }
        }
    }
}

} // namespace

std::optional<QString> LookupPostalFile(const QString& path, const QString& code) {
    const std::optional<int> fd = OpenPostalFile(path);
    if (!fd) {
        return std::nullopt;
    }
    const QByteArray key = PostalLookupKey(code).toLatin1();
    std::optional<QString> address;
    try {
        ReadLineHeads(*fd, path, [&](const QByteArray& line) {
            if (key.size() == 7 && line.startsWith(key)) {
                const Cp932String text(line.constData(), static_cast<std::size_t>(line.size()));
                address = text.Mid(8).Left(99).ToUnicode();
            }
            return address.has_value();
        });
    } catch (...) {
        ::close(*fd);
        throw;
    }
    ::close(*fd);
    return address;
}

} // namespace withholding
