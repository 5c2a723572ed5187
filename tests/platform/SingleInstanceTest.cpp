#include "platform/SingleInstance.h"

#include "platform/SettingsFolder.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QUuid>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

// The guard's lock lives in the settings folder of a home of the test's own.
class SingleInstanceTest : public testing::Test {
protected:
    TempHome home_;
};

} // namespace

TEST_F(SingleInstanceTest, SecondStartIsRefusedAndRaisesTheFirst) {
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

TEST_F(SingleInstanceTest, OnlyTheExactWordRaises) {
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

TEST_F(SingleInstanceTest, GuardIsFreeAgainWhenTheRunningCopyEnds) {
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

TEST_F(SingleInstanceTest, DifferentNamesDoNotMeet) {
    SingleInstance payroll(FreshName());
    SingleInstance withholding(FreshName());
    EXPECT_TRUE(payroll.Acquire());
    EXPECT_TRUE(withholding.Acquire());
}

// A copy that is killed holds the guard no longer; what it left (its lock file naming its socket, the
// socket file) does not stand in the way.
TEST_F(SingleInstanceTest, AKilledCopyDoesNotBlockTheStart) {
    const QString name = FreshName();
    SingleInstance probe(name);
    QDir().mkpath(SettingsFolderPath());
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t running = ::fork();
    ASSERT_GE(running, 0);
    if (running == 0) {
        // What a running copy holds, without any of the program around it.
        const int fd = ::open(QFile::encodeName(SingleInstance::LockFilePath(name)).constData(),
                              O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(fd, "/gone/socket", 12) != 12 ||
            ::write(ready[1], "x", 1) != 1) {
            ::_exit(1);
        }
        ::pause();
        ::_exit(0);
    }
    char signal = 0;
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);
    EXPECT_FALSE(probe.Acquire()) << "the running copy holds the guard";
    ::kill(running, SIGKILL);
    ASSERT_EQ(::waitpid(running, nullptr, 0), running);
    ::close(ready[0]);
    ::close(ready[1]);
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

// One copy started with a runtime folder and one without (another session, a terminal without the
// variable) share the settings folder, and so the guard; the refused one still reaches the running one.
TEST_F(SingleInstanceTest, TheGuardDoesNotDependOnTheEnvironment) {
    QTemporaryDir runtime;
    ::chmod(QFile::encodeName(runtime.path()).constData(), 0700);
    const QByteArray runtimePath = QFile::encodeName(runtime.path());
    QTemporaryDir tmp;
    const QByteArray tmpPath = QFile::encodeName(tmp.path());
    const QString name = FreshName();

    auto first = std::make_unique<ScopedEnv>("XDG_RUNTIME_DIR", &runtimePath);
    SingleInstance running(name);
    int raised = 0;
    running.SetRaiseHandler([&raised] { ++raised; });
    ASSERT_TRUE(running.Acquire());
    EXPECT_EQ(QFileInfo(SingleInstance::LockFilePath(name)).absolutePath() + QLatin1Char('/'),
              SettingsFolderPath());
    first.reset();

    ScopedEnv noRuntime("XDG_RUNTIME_DIR", nullptr);
    ScopedEnv otherTmp("TMPDIR", &tmpPath);
    SingleInstance second(name);
    EXPECT_FALSE(second.Acquire());
    EXPECT_TRUE(second.RaiseRunningInstance());
    EXPECT_TRUE(WaitFor([&raised] { return raised == 1; }));
}

// Without a private runtime folder the socket never lies in the shared temporary folder itself, where
// another user could take its name first.
TEST_F(SingleInstanceTest, TheSocketLivesInAFolderPrivateToTheUser) {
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
        EXPECT_EQ(QFileInfo(SingleInstance::ServerPath(name)).absolutePath(), own);
        SingleInstance first(name);
        ASSERT_TRUE(first.Acquire());
        EXPECT_EQ(ModeOf(own), 0700u);
        SingleInstance second(name);
        EXPECT_FALSE(second.Acquire());
    }
}

TEST_F(SingleInstanceTest, ASocketFolderThatIsNotOursNeverRefusesTheStartAndTheGuardStillHolds) {
    QTemporaryDir tmp;
    const QByteArray tmpPath = QFile::encodeName(tmp.path());
    ScopedEnv tmpdir("TMPDIR", &tmpPath);
    ScopedEnv xdg("XDG_RUNTIME_DIR", nullptr);
    const QString own = tmp.path() + QStringLiteral("/Zephalo-") + QString::number(::getuid());
    const QString name = FreshName();

    // Open to everyone, with a socket of our name planted inside.
    ASSERT_EQ(::mkdir(QFile::encodeName(own).constData(), 0777), 0);
    ::chmod(QFile::encodeName(own).constData(), 0777);
    QFile planted(SingleInstance::ServerPath(name));
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.close();
    EXPECT_FALSE(SingleInstance::HasPrivateFolder());
    SingleInstance guard(name);
    EXPECT_TRUE(guard.Acquire());
    EXPECT_TRUE(guard.Acquired());
    SingleInstance second(name);
    EXPECT_FALSE(second.Acquire());
    EXPECT_FALSE(second.RaiseRunningInstance());

    // A link of that name to a private folder is no folder of ours either.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir(own).removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere.path(), own));
    EXPECT_FALSE(SingleInstance::HasPrivateFolder());
}
