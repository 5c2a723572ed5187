#pragma once

#include "platform/FileFaults.h"

#include <cerrno>
#include <cstdint>

// A disk that fails the way a user's disk does, for the whole-file writer, while the object lives:
//   FailingDisk disk; disk.FullAfter(100);   // the 101st byte finds the disk full
class FailingDisk {
public:
    FailingDisk() { SetFileFaults(&faults_); }
    ~FailingDisk() { SetFileFaults(nullptr); }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    FailingDisk& FullAfter(int64_t bytes) { return WriteFailsAfter(bytes, ENOSPC); }
    FailingDisk& WriteFailsAfter(int64_t bytes, int error) {
        faults_.WriteLimit = bytes;
        faults_.WriteError = error;
        return *this;
    }
    // The process ends (exit code 99) when the given number of bytes has been written.
    FailingDisk& KilledAfter(int64_t bytes) {
        faults_.WriteLimit = bytes;
        faults_.ExitAtLimit = true;
        return *this;
    }
    FailingDisk& SyncFails(int error = EIO) {
        faults_.SyncError = error;
        return *this;
    }
    FailingDisk& RenameFails(int error = EXDEV) {
        faults_.RenameError = error;
        return *this;
    }

private:
    FileFaults faults_;
};
