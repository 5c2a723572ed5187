/*
 * Builds the settings and program folder paths from the home and application folders. It also
 * creates folder chains with mode 0700 and maps errno values to start-error numbers.
 */
#include "platform/SettingsFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>

QString QuorvanFolderPath() {
    return QDir::homePath() + QStringLiteral("/Quorvan/");
}

QString SettingsFolderPath() {
    return QuorvanFolderPath() + QStringLiteral("Zephalo8/");
}

QString SettingsFilePath() {
    return SettingsFolderPath() + QStringLiteral("Zephalo8.ini");
}

QString ProgramFolderPath() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

void MakePrivateFolders(const QString& folder) {
    const QByteArray path = QFile::encodeName(QDir::cleanPath(folder));
    // The search starts at index 1 so the leading slash of an absolute path gives no empty part.
    // Each prefix up to a slash, and then the whole path, goes to mkdir, and its result, EEXIST
    // included, is ignored.
    for (qsizetype slash = path.indexOf('/', 1);; slash = path.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? path : path.left(slash);
        ::mkdir(part.constData(), 0700);
        if (slash < 0) {
            break;
        }
    }
}

int StartErrorCode(int errnoValue) {
    switch (errnoValue) {
    case ENOENT:
        return 2;
    case EROFS:
        return 19;
    case EACCES:
    case EPERM:
        return 5;
    default:
        return errnoValue;
    }
}
