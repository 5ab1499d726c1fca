#include "FileStamp.h"

#include <windows.h>

FileStamp StampOf(const std::string& path) {
    // FindFirstFile, not GetFileAttributesEx: Windows 95 has only the former.
    // Names with wildcards never reach here (Windows does not allow them).
    FileStamp stamp;
    if (path.find_first_of("*?") != std::string::npos) return stamp;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(path.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return stamp;
    FindClose(find);
    stamp.exists = true;
    stamp.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    stamp.lastWrite =
        (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    return stamp;
}
