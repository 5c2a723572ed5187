#include "platform/SingleInstance.h"

#include "platform/Messages.h"
#include "platform/SettingsFolder.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype kRaiseLength = sizeof(SingleInstance::kRaiseWord) - 1;
// A peer that connects and says nothing is dropped after this long.
constexpr int kIdleLimitMs = 5000;
constexpr int kClientWaitMs = 2000;

// A folder only this user can reach: a real folder (no link), ours, with no access for anyone else.
bool IsPrivateFolder(const QString& folder) {
    struct stat info {};
    return ::lstat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

// Where the guard lives: the user's runtime folder, else a folder of our own in the temporary folder.
// Never the shared temporary folder itself, where another user could take our names first and refuse
// our start. Empty when no private folder can be had.
QString GuardFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && IsPrivateFolder(runtime)) {
        return runtime;
    }
    const QString own = QDir::tempPath() + QStringLiteral("/Zephalo-") + QString::number(::getuid());
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    return IsPrivateFolder(own) ? own : QString();
}

QString GuardBaseName(const QString& name) {
    return GuardFolder() + QLatin1Char('/') + name + QLatin1Char('-') + QString::number(::getuid());
}

// Up to the length of a socket path.
constexpr qsizetype kMaxServerPath = 4096;

} // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent) : QObject(parent), name_(name) {}

SingleInstance::~SingleInstance() {
    // The socket goes before the lock: once the lock is free, the next copy may listen on the same path.
    server_.reset();
    if (lockFd_ >= 0) {
        ::close(lockFd_);
    }
}

QString SingleInstance::LockFilePath(const QString& name) {
    return SettingsFolderPath() + QLatin1Char('.') + name + QStringLiteral(".lock");
}

QString SingleInstance::ServerPath(const QString& name) {
    return GuardBaseName(name) + QStringLiteral(".sock");
}

bool SingleInstance::HasPrivateFolder() {
    return !GuardFolder().isEmpty();
}

bool SingleInstance::Acquire() {
    if (Acquired()) {
        return true;
    }
    MakePrivateFolders(SettingsFolderPath());
    const QByteArray lockPath = QFile::encodeName(LockFilePath(name_));
    const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        qWarning("SingleInstance: cannot open %s: %s; running without the guard", lockPath.constData(),
                 std::strerror(errno));
        unguarded_ = true;
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            return false;
        }
        qWarning("SingleInstance: cannot lock %s: %s; running without the guard", lockPath.constData(),
                 std::strerror(error));
        unguarded_ = true;
        return true;
    }
    lockFd_ = fd;
    Listen();
    return true;
}

void SingleInstance::Listen() {
    if (!HasPrivateFolder()) {
        // Someone else holds the folder's name: the guard holds, only a later start cannot reach us.
        qWarning("SingleInstance: no private folder for the socket; a later start cannot raise this one");
        return;
    }
    const QString path = ServerPath(name_);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket file still there belongs to a copy that did not end cleanly.
    QLocalServer::removeServer(path);
    if (!server_->listen(path)) {
        // Still the one running copy; only a later start cannot bring this one forward.
        qWarning("SingleInstance: cannot listen on %s: %s", qPrintable(path),
                 qPrintable(server_->errorString()));
        server_.reset();
        return;
    }
    connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::Accept);
    // A later start may see another runtime folder than ours: it finds the socket here.
    const QByteArray written = QFile::encodeName(path);
    if (::ftruncate(lockFd_, 0) != 0 ||
        ::pwrite(lockFd_, written.constData(), static_cast<std::size_t>(written.size()), 0) !=
            written.size()) {
        qWarning("SingleInstance: cannot note the socket in the lock file: %s", std::strerror(errno));
    }
}

QString SingleInstance::RunningServerPath() const {
    QFile lock(LockFilePath(name_));
    if (lock.open(QIODevice::ReadOnly)) {
        const QByteArray written = lock.read(kMaxServerPath);
        if (!written.isEmpty()) {
            return QFile::decodeName(written);
        }
    }
    return ServerPath(name_);
}

bool SingleInstance::RaiseRunningInstance() {
    QLocalSocket socket;
    socket.connectToServer(RunningServerPath(), QIODevice::WriteOnly);
    if (!socket.waitForConnected(kClientWaitMs)) {
        return false;
    }
    socket.write(kRaiseWord, kRaiseLength);
    const bool written = socket.waitForBytesWritten(kClientWaitMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.waitForDisconnected(kClientWaitMs);
    }
    return written;
}

void SingleInstance::Accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        Handle(socket);
    }
}

void SingleInstance::Handle(QLocalSocket* socket) {
    // The word counts only when it is the whole message: it is judged when the peer hangs up.
    struct Exchange {
        QByteArray received;
        bool rejected = false;
        bool finished = false;
    };
    auto exchange = std::make_shared<Exchange>();
    auto reject = [socket, exchange] {
        exchange->rejected = true;
        socket->abort();
    };
    auto finish = [this, socket, exchange] {
        if (exchange->finished) {
            return;
        }
        exchange->finished = true;
        if (!exchange->rejected && socket->isOpen()) {
            exchange->received.append(socket->readAll());
        }
        socket->deleteLater();
        if (!exchange->rejected && exchange->received == QByteArrayView(kRaiseWord, kRaiseLength) &&
            onRaise_) {
            onRaise_();
        }
    };
    connect(socket, &QLocalSocket::readyRead, socket, [socket, exchange, reject] {
        exchange->received.append(socket->readAll());
        if (exchange->received.size() > kRaiseLength) {
            reject();
        }
    });
    connect(socket, &QLocalSocket::disconnected, this, finish);
    QTimer::singleShot(kIdleLimitMs, socket, reject);
    if (socket->state() == QLocalSocket::UnconnectedState) {
        // The peer hung up before we got to it; what it sent is still readable.
        finish();
    }
}

void RefuseSecondStart(SingleInstance& guard, const QString& caption) {
    ShowMessage(MsgKind::None, QStringLiteral("このプログラムは二重起動できません。"), mbOK, caption);
    guard.RaiseRunningInstance();
}
