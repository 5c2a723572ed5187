#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;

// Keeps a program to one running copy per user. The first start holds a lock file and listens on a
// local socket; a later start finds the lock taken and can ask the running copy to come to the front.
// Both are named after the guard's name and the user id, so two programs (or two users) never meet, and
// they lie in a folder private to the user ($XDG_RUNTIME_DIR, else a 0700 folder of ours in the
// temporary folder). When no such folder can be had (another user took its name), the program runs
// without the guard rather than not at all.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is now the running copy; false when another copy holds the guard.
    bool Acquire();
    bool Acquired() const { return lock_.isLocked() || unguarded_; }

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
    void Accept();
    void Handle(QLocalSocket* socket);

    QString name_;
    QLockFile lock_;
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> onRaise_;
    bool unguarded_ = false;
};

// A refused second start of a program: "このプログラムは二重起動できません。" in a box with the program's
// caption, then the running copy is asked to come to the front.
void RefuseSecondStart(SingleInstance& guard, const QString& caption);
