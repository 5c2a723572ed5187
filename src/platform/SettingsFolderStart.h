#pragma once

#include <QString>

// Sets the program folder and the settings file's path, creates the settings folder when missing and
// proves that the settings can be written. False means the program must not start; the user has
// been told why.
bool PrepareSettingsFolder(QString& programFolder, QString& iniPath);
