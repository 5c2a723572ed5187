#pragma once

#include <QByteArrayView>
#include <QString>

// The one way a file is written whole, by every writer of both programs: the bytes go to a temporary
// file in the same folder, every write and the flush are checked, the file is synced and renamed over
// the old one, and the folder is synced. A failure anywhere throws IoError whose text names the file
// and the system's error; the old file is then exactly as it was and no temporary file is left.
//
// A new file is private to the user (0600); a replaced file keeps its mode. A file without its owner's
// write bit is refused (as the read-only attribute would refuse it), even for root. A symbolic link is
// followed: its target is replaced, the link stays.
void WriteWholeFile(const QString& path, QByteArrayView bytes);

// Like WriteWholeFile, but only when path does not exist yet: an existing file is never replaced, and
// false is returned for it.
bool CreateWholeFile(const QString& path, QByteArrayView bytes);
