#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary $HOME for one test; the previous one comes back when it ends.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString Path() const { return dir_.path(); }
    // Path below the home folder.
    QString File(const QString& relative) const { return dir_.filePath(relative); }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
    bool hadPrevious_;
};
