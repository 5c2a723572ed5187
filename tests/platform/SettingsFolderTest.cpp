/*
 * Checks that the settings paths follow the home folder a TempHome sets up, each folder path
 * ending in a slash, and how StartErrorCode maps system error numbers.
 */
#include "platform/SettingsFolder.h"

#include "support/TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <cerrno>
#include <gtest/gtest.h>

TEST(SettingsFolder, PathsFollowTheHomeFolder) {
    TempHome home;
    EXPECT_EQ(QuorvanFolderPath(), home.Path() + "/Quorvan/");
    EXPECT_EQ(SettingsFolderPath(), home.Path() + "/Quorvan/Zephalo8/");
    EXPECT_EQ(SettingsFilePath(), home.Path() + "/Quorvan/Zephalo8/Zephalo8.ini");
    EXPECT_EQ(ProgramFolderPath(), QCoreApplication::applicationDirPath() + "/");
}

TEST(SettingsFolder, StartErrorCodesKeepTheSystemNumbers) {
    // ENOENT, EROFS, EACCES and EPERM map to fixed codes, EACCES and EPERM to the same one;
    // ENOTDIR and ENOSPC are expected back unchanged.
    const std::pair<int, int> cases[] = {
        {ENOENT, 2}, {EROFS, 19}, {EACCES, 5}, {EPERM, 5}, {ENOTDIR, ENOTDIR}, {ENOSPC, ENOSPC},
    };
    for (const auto& [error, code] : cases) {
        EXPECT_EQ(StartErrorCode(error), code) << "errno " << error;
    }
}
