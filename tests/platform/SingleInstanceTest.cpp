#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// Each test has a name of its own, so a real running program and the tests never meet.
QString FreshName() {
    return QStringLiteral("ZephaloTest-") + QUuid::createUuid().toString(QUuid::Id128);
}

bool WaitFor(const std::function<bool()>& condition, int ms = 3000) {
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void Settle(int ms = 200) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

void Send(const QString& name, const QByteArray& message) {
    QLocalSocket socket;
    socket.connectToServer(SingleInstance::ServerPath(name));
    ASSERT_TRUE(socket.waitForConnected(2000)) << socket.errorString().toStdString();
    socket.write(message);
    socket.waitForBytesWritten(2000);
    socket.disconnectFromServer();
}

} // namespace

TEST(SingleInstance, SecondStartIsRefusedAndRaisesTheFirst) {
    const QString name = FreshName();
    SingleInstance first(name);
    int raised = 0;
    first.SetRaiseHandler([&raised] { ++raised; });
    ASSERT_TRUE(first.Acquire());
    // Other users can neither reach the socket nor read the guard's name space through it.
    EXPECT_EQ(QFileInfo(SingleInstance::ServerPath(name)).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());

    SingleInstance second(name);
    EXPECT_FALSE(second.Acquire());
    EXPECT_FALSE(second.Acquired());
    EXPECT_TRUE(second.RaiseRunningInstance());
    EXPECT_TRUE(WaitFor([&raised] { return raised == 1; }));

    // A refused start can ask again; each request raises once.
    EXPECT_TRUE(second.RaiseRunningInstance());
    EXPECT_TRUE(WaitFor([&raised] { return raised == 2; }));
    Settle();
    EXPECT_EQ(raised, 2);
}

TEST(SingleInstance, OnlyTheExactWordRaises) {
    const QString name = FreshName();
    SingleInstance running(name);
    int raised = 0;
    running.SetRaiseHandler([&raised] { ++raised; });
    ASSERT_TRUE(running.Acquire());

    for (const QByteArray& message :
         {QByteArray("Raise"), QByteArray("rais"), QByteArray("raise\n"), QByteArray("raiseraise"),
          QByteArray("quit"), QByteArray(""), QByteArray("raise\0", 6)}) {
        Send(name, message);
    }
    Settle();
    EXPECT_EQ(raised, 0);

    // The server still answers after the junk.
    Send(name, QByteArray("raise"));
    EXPECT_TRUE(WaitFor([&raised] { return raised == 1; }));
}

TEST(SingleInstance, GuardIsFreeAgainWhenTheRunningCopyEnds) {
    const QString name = FreshName();
    {
        SingleInstance first(name);
        ASSERT_TRUE(first.Acquire());
    }
    SingleInstance next(name);
    int raised = 0;
    next.SetRaiseHandler([&raised] { ++raised; });
    ASSERT_TRUE(next.Acquire());
    SingleInstance later(name);
    EXPECT_FALSE(later.Acquire());
    EXPECT_TRUE(later.RaiseRunningInstance());
    EXPECT_TRUE(WaitFor([&raised] { return raised == 1; }));
}

TEST(SingleInstance, LongRunningCopyKeepsItsGuard) {
    const QString name = FreshName();
    SingleInstance running(name);
    ASSERT_TRUE(running.Acquire());
    // A lock file an hour old looks stale by its age alone; its owner is alive, so it stays.
    const QByteArray lockPath = QFile::encodeName(SingleInstance::LockFilePath(name));
    const struct timeval anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimes(lockPath.constData(), anHourAgo), 0);

    SingleInstance second(name);
    EXPECT_FALSE(second.Acquire());
    EXPECT_TRUE(running.Acquired());
    EXPECT_TRUE(QFile::exists(SingleInstance::LockFilePath(name)));
}

TEST(SingleInstance, DifferentNamesDoNotMeet) {
    SingleInstance payroll(FreshName());
    SingleInstance withholding(FreshName());
    EXPECT_TRUE(payroll.Acquire());
    EXPECT_TRUE(withholding.Acquire());
}

TEST(SingleInstance, CrashedCopyDoesNotBlockTheStart) {
    const QString name = FreshName();
    // What a crashed copy leaves: its lock file naming a process that is gone, and its socket file.
    QByteArray lockText;
    {
        QLockFile model(SingleInstance::LockFilePath(name));
        ASSERT_TRUE(model.tryLock(0));
        QFile file(SingleInstance::LockFilePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        lockText = file.readAll();
    }
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    lockText = QByteArray::number(deadPid) + lockText.mid(lockText.indexOf('\n'));
    QFile stale(SingleInstance::LockFilePath(name));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(lockText);
    stale.close();
    QFile leftoverSocket(SingleInstance::ServerPath(name));
    ASSERT_TRUE(leftoverSocket.open(QIODevice::WriteOnly));
    leftoverSocket.close();

    SingleInstance restarted(name);
    int raised = 0;
    restarted.SetRaiseHandler([&raised] { ++raised; });
    ASSERT_TRUE(restarted.Acquire());
    SingleInstance second(name);
    EXPECT_FALSE(second.Acquire());
    EXPECT_TRUE(second.RaiseRunningInstance());
    EXPECT_TRUE(WaitFor([&raised] { return raised == 1; }));
}

namespace {

// Sets an environment variable for one test, or removes it (nullptr); the old value comes back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray* value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

unsigned ModeOf(const QString& path) {
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

} // namespace

// Without a private runtime folder the guard never lies in the shared temporary folder itself, where
// another user could take its name first.
TEST(SingleInstance, TheGuardLivesInAFolderPrivateToTheUser) {
    QTemporaryDir tmp;
    const QByteArray tmpPath = QFile::encodeName(tmp.path());
    ScopedEnv tmpdir("TMPDIR", &tmpPath);
    const QString own = tmp.path() + QStringLiteral("/Zephalo-") + QString::number(::getuid());

    QTemporaryDir shared;
    ::chmod(QFile::encodeName(shared.path()).constData(), 0755);
    const QByteArray sharedPath = QFile::encodeName(shared.path());
    const QByteArray* runtimes[] = {nullptr, &sharedPath};
    for (const QByteArray* runtime : runtimes) {
        SCOPED_TRACE(runtime ? "runtime folder readable by others" : "no runtime folder");
        ScopedEnv xdg("XDG_RUNTIME_DIR", runtime);
        const QString name = FreshName();
        EXPECT_EQ(QFileInfo(SingleInstance::LockFilePath(name)).absolutePath(), own);
        SingleInstance first(name);
        ASSERT_TRUE(first.Acquire());
        EXPECT_EQ(ModeOf(own), 0700u);
        SingleInstance second(name);
        EXPECT_FALSE(second.Acquire());
    }
}

TEST(SingleInstance, AFolderOfThatNameThatIsNotOursNeverRefusesTheStart) {
    QTemporaryDir tmp;
    const QByteArray tmpPath = QFile::encodeName(tmp.path());
    ScopedEnv tmpdir("TMPDIR", &tmpPath);
    ScopedEnv xdg("XDG_RUNTIME_DIR", nullptr);
    const QString own = tmp.path() + QStringLiteral("/Zephalo-") + QString::number(::getuid());
    const QString name = FreshName();

    // Open to everyone, with a lock of our name held by a live process inside.
    ASSERT_EQ(::mkdir(QFile::encodeName(own).constData(), 0777), 0);
    ::chmod(QFile::encodeName(own).constData(), 0777);
    QLockFile planted(SingleInstance::LockFilePath(name));
    ASSERT_TRUE(planted.tryLock(0));
    EXPECT_FALSE(SingleInstance::HasPrivateFolder());
    SingleInstance guard(name);
    EXPECT_TRUE(guard.Acquire());
    EXPECT_TRUE(guard.Acquired());
    planted.unlock();

    // A link of that name to a private folder is no folder of ours either.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir(own).removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere.path(), own));
    EXPECT_FALSE(SingleInstance::HasPrivateFolder());
}
