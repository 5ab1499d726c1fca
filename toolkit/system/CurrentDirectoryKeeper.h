// The process's current directory, and the command prompt's record of a
// drive's current folder ("=C:" in the environment), put back as they were
// when the object goes. The folder picker moves both while it is open; the
// host's own relative paths and bare-name loads must not find them moved.
#pragma once
#include "Text.h"

namespace vx {

class CurrentDirectoryKeeper {
public:
    CurrentDirectoryKeeper();
    ~CurrentDirectoryKeeper();
    CurrentDirectoryKeeper(const CurrentDirectoryKeeper&) = delete;
    CurrentDirectoryKeeper& operator=(const CurrentDirectoryKeeper&) = delete;

    // Called before the record of `drive` (a capital letter) is changed.
    void KeepDriveRecord(char drive);

private:
    static constexpr int kDrives = 26;
    String directory_;
    // Per drive letter: whether its record was kept, whether it existed, its value.
    bool kept_[kDrives] = {};
    bool existed_[kDrives] = {};
    String records_[kDrives];
};

}  // namespace vx
