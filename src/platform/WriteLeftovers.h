#pragma once

#include <QByteArray>

// The temporary files of the whole-file writer, by their names: a file target is written as
// ".<name of target>.XXXXXX" beside it (the six characters made by mkstemp), hidden and not ending in the
// target's extension, so that no listing of data files sees it. While a write is under way its
// temporary file is locked (flock); a write killed part way leaves it unlocked, and only such a file is
// ever removed as a leftover.

// The mkstemp template of target's temporary file.
QByteArray TemporaryTemplate(const QByteArray& target);

// Locks the temporary file just made under name, open as fd, for as long as lockFd stays open; false
// when a removal of leftovers took the name between its making and the lock (make another one then).
bool LockTemporary(const QByteArray& name, int& lockFd);

// Removes the leftovers of target's writes beside it: regular files of this user under target's
// temporary name pattern that no write holds. Nothing else is touched; failures are ignored, as the next
// write tries again.
void RemoveLeftoversOf(const QByteArray& target);
