#pragma once

#include <QString>

// Where the programs keep their settings: under the user's home folder, in the maker's folder. All
// folder paths end with a slash. They follow $HOME at the moment of the call.

// $HOME/Quorvan/: the maker's folder, which also holds the earlier versions' folders
// ("Zephalo6/", "Zephalo7/").
QString QuorvanFolderPath();
// $HOME/Quorvan/Zephalo8/: shared by both programs.
QString SettingsFolderPath();
// The shared settings file "Zephalo8.ini" in the settings folder.
QString SettingsFilePath();
// The folder of the running program, where its table files lie.
QString ProgramFolderPath();

// Creates the folder and every missing parent, private to the user (0700). Failures are left for the
// caller's next step in the folder to find and report.
void MakePrivateFolders(const QString& folder);

// The number shown in "プログラム起動不可[%d]" for a failed file operation: the codes the system
// reported for the same failures, so that the numbers users quote keep their meaning.
int StartErrorCode(int errnoValue);
