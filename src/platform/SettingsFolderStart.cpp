#include "platform/SettingsFolderStart.h"

#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/SettingsFolder.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The settings file counts as read-only when its mode has no write bit at all: checking access()
// would say "writable" to root whatever the mode.
bool IsReadOnlyFile(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// Creates (or opens a leftover) probe file and removes it again; 0 when that worked, else errno.
int ProbeWrite(const QString& folder) {
    const QByteArray probe = QFile::encodeName(folder + QStringLiteral("Write.chk"));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return errno;
    }
    ::close(fd);
    ::unlink(probe.constData());
    return 0;
}

void ShowCannotWrite() {
    ShowMessage(MsgKind::Error, QStringLiteral("設定ファイルに書き込み出来ません。"), mbOK);
}

bool RefuseStart(int code) {
    ShowMessage(MsgKind::Error, QStringLiteral("プログラム起動不可[%1]").arg(code), mbOK);
    return false;
}

} // namespace

bool PrepareSettingsFolder(QString& programFolder, QString& iniPath) {
    programFolder = ProgramFolderPath();
    const QString settingsFolder = SettingsFolderPath();
    iniPath = SettingsFilePath();

    if (!QFileInfo(settingsFolder).isDir()) {
        MakePrivateFolders(settingsFolder);
    }
    if (IsReadOnlyFile(iniPath)) {
        ShowCannotWrite();
        return RefuseStart(0);
    }
    // A file another program saved in another encoding would be mangled by the first write: it is
    // treated as a settings file that cannot be written, with the reason.
    if (IniFile(iniPath).IsDamaged()) {
        ShowMessage(MsgKind::Error,
                    QStringLiteral("設定ファイルに書き込み出来ません。\n\n%1\n%2")
                        .arg(iniPath, IniFile::kDamagedReason),
                    mbOK);
        return RefuseStart(0);
    }
    const int error = ProbeWrite(settingsFolder);
    if (error == 0) {
        // Saves killed part way, in this run's folders, left their temporary files; saves under way in
        // the other program keep theirs.
        RemoveWriteLeftovers(settingsFolder);
        RemoveWriteLeftovers(settingsFolder + QStringLiteral("Data/")); // the data folder of both programs
        return true;
    }
    const int code = StartErrorCode(error);
    if (code == 2 || code == 19) {
        ShowCannotWrite();
    }
    return RefuseStart(code);
}
