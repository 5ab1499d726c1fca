#include "CurrentDirectoryKeeper.h"

#include <windows.h>

namespace vx {

namespace {

// The environment value, or nothing when it is not set.
bool ReadVariable(const char* name, String& value) {
    DWORD room = MAX_PATH;
    for (;;) {
        if (!value.resize(room)) return false;
        SetLastError(ERROR_SUCCESS);
        const DWORD n = GetEnvironmentVariableA(name, value.data(), room);
        if (n == 0) {
            value.clear();
            return GetLastError() != ERROR_ENVVAR_NOT_FOUND;
        }
        if (n < room) {
            value.resize(n);
            return true;
        }
        room = n + 1;
    }
}

}  // namespace

CurrentDirectoryKeeper::CurrentDirectoryKeeper() {
    DWORD room = MAX_PATH;
    for (;;) {
        if (!directory_.resize(room)) break;
        const DWORD n = GetCurrentDirectoryA(room, directory_.data());
        if (n < room) {
            directory_.resize(n);
            return;
        }
        room = n + 1;
    }
    directory_.clear();
}

CurrentDirectoryKeeper::~CurrentDirectoryKeeper() {
    for (const DriveRecord& record : records_) {
        const char name[] = {'=', record.drive, ':', '\0'};
        SetEnvironmentVariableA(name, record.existed ? record.value.c_str() : nullptr);
    }
    if (!directory_.empty()) SetCurrentDirectoryA(directory_.c_str());
}

void CurrentDirectoryKeeper::KeepDriveRecord(char drive) {
    for (const DriveRecord& record : records_)
        if (record.drive == drive) return;
    DriveRecord record;
    record.drive = drive;
    const char name[] = {'=', drive, ':', '\0'};
    record.existed = ReadVariable(name, record.value);
    records_.push_back(std::move(record));
}

}  // namespace vx
