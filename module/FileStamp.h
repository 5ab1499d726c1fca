// What tells whether another program wrote a file since we last looked:
// its size and last-write time, read from the directory entry (no need to
// open a file that someone may hold open).
#pragma once
#include <cstdint>
#include "Text.h"

struct FileStamp {
    bool exists = false;
    uint64_t size = 0;
    uint64_t lastWrite = 0;  // FILETIME, 100 ns since 1601

    bool operator==(const FileStamp&) const = default;
};

// A missing or unreadable entry gives a stamp with exists false. `widePath`,
// when not empty, is how the entry is found (a name no ANSI call reaches).
FileStamp StampOf(const vx::String& path, const vx::WideString& widePath = {});
