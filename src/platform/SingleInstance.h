#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;

// Keeps a program to one running copy on its data. The first start holds a lock (flock) on a file named
// after the guard in the settings folder, whatever the environment says, and the system lets it go when
// the process ends however it ends; a later start finds the lock taken. The running copy also listens
// on a local socket, whose path it writes into the lock file, so that a later start can ask it to come
// to the front. The socket lies in a folder private to the user ($XDG_RUNTIME_DIR, else a 0700 folder of
// ours in the temporary folder), named after the guard and the user id; without such a folder (another
// user took its name) the guard still holds, only a later start cannot bring the running copy forward.
// When the lock file cannot be made at all, the program runs without the guard rather than not at all:
// the settings folder's own check then tells the user.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is now the running copy; false when another copy holds the guard.
    bool Acquire();
    bool Acquired() const { return lockFd_ >= 0 || unguarded_; }

    // Called in the running copy each time a later start asks it to come to the front.
    void SetRaiseHandler(std::function<void()> handler) { onRaise_ = std::move(handler); }

    // From a start that was refused: asks the running copy to come to the front. False when it
    // could not be reached (it may still be starting, or it has just ended).
    bool RaiseRunningInstance();

    static bool HasPrivateFolder();
    static QString LockFilePath(const QString& name);
    static QString ServerPath(const QString& name);
    // The only message a running copy acts on.
    static constexpr char kRaiseWord[] = "raise";

private:
    void Listen();
    // The socket the running copy noted in the lock file, else the one of this environment.
    QString RunningServerPath() const;
    void Accept();
    void Handle(QLocalSocket* socket);

    QString name_;
    int lockFd_ = -1;
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> onRaise_;
    bool unguarded_ = false;
};

// A refused second start of a program: "このプログラムは二重起動できません。" in a box with the program's
// caption, then the running copy is asked to come to the front.
void RefuseSecondStart(SingleInstance& guard, const QString& caption);
