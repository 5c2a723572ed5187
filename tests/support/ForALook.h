#pragma once

#include <QDir>
#include <QString>
#include <QWidget>

// Windows as the clerk sees them, for a person to look at: with ZEPHALO_SCREENSHOTS=<folder> a test
// saves the window it has set up there as <name>.png; without it nothing is written.
inline void SaveForALook(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("ZEPHALO_SCREENSHOTS");
    if (!folder.isEmpty()) {
        window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
}
