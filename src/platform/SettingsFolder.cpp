#include "platform/SettingsFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <cerrno>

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
