#pragma once

#include <cstdint>

// Failures of the disk that a test makes happen inside the whole-file writer, at the system calls it
// makes: a write that fails after some bytes (a full disk), a failing sync, a failing rename, or the
// process killed part way. Outside tests none is set and the calls go straight to the system.
struct FileFaults {
    int64_t WriteLimit = -1;  // bytes that may still be written in all; then writes fail (-1: no limit)
    int WriteError = 0;       // errno of the failing write (ENOSPC: the disk is full)
    bool ExitAtLimit = false; // instead of failing, the process ends at once, as if killed
    int SyncError = 0;        // errno of a failing fsync of the file
    int RenameError = 0;      // errno of a failing rename
};

// Installs faults for the writes that follow; nullptr removes them. The object must outlive its use.
void SetFileFaults(FileFaults* faults);
FileFaults* CurrentFileFaults();
