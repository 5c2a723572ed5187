#include "platform/SingleInstance.h"

#include "platform/Messages.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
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

} // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent), name_(name), lock_(LockFilePath(name)) {}

SingleInstance::~SingleInstance() {
    // The socket goes before the lock: once the lock is free, the next copy may listen on the same path.
    server_.reset();
    lock_.unlock();
}

QString SingleInstance::LockFilePath(const QString& name) {
    return GuardBaseName(name) + QStringLiteral(".lock");
}

QString SingleInstance::ServerPath(const QString& name) {
    return GuardBaseName(name) + QStringLiteral(".sock");
}

bool SingleInstance::HasPrivateFolder() {
    return !GuardFolder().isEmpty();
}

bool SingleInstance::Acquire() {
    if (lock_.isLocked() || unguarded_) {
        return true;
    }
    if (!HasPrivateFolder()) {
        // Someone else holds the folder's name: running unguarded beats being kept from starting.
        qWarning("SingleInstance: no private folder for the guard; running without it");
        unguarded_ = true;
        return true;
    }
    // A lock left by a crashed copy is taken over: QLockFile finds its owner gone. A live owner keeps
    // a native lock on the file, so even a long-running copy's old lock is never taken from it.
    if (!lock_.tryLock(0)) {
        return false;
    }
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket file still there belongs to a copy that did not end cleanly.
    QLocalServer::removeServer(ServerPath(name_));
    if (!server_->listen(ServerPath(name_))) {
        // Still the one running copy; only a later start cannot bring this one forward.
        qWarning("SingleInstance: cannot listen on %s: %s", qPrintable(ServerPath(name_)),
                 qPrintable(server_->errorString()));
        server_.reset();
        return true;
    }
    connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::Accept);
    return true;
}

bool SingleInstance::RaiseRunningInstance() {
    QLocalSocket socket;
    socket.connectToServer(ServerPath(name_), QIODevice::WriteOnly);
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
