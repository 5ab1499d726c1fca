#include "CurrentDirectoryKeeper.h"

#include <windows.h>

namespace vx {

namespace {

enum class Variable { Set, NotSet, Unread };

// The environment value; Unread when the heap refused its room.
Variable ReadVariable(const char* name, String& value) {
    DWORD room = MAX_PATH;
    for (;;) {
        if (!value.resize(room)) return Variable::Unread;
        SetLastError(ERROR_SUCCESS);
        const DWORD n = GetEnvironmentVariableA(name, value.data(), room);
        if (n == 0) {
            value.clear();
            return GetLastError() == ERROR_ENVVAR_NOT_FOUND ? Variable::NotSet : Variable::Set;
        }
        if (n < room) {
            value.Shorten(n);
            return Variable::Set;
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
            directory_.Shorten(n);
            return;
        }
        room = n + 1;
    }
    directory_.clear();
}

CurrentDirectoryKeeper::~CurrentDirectoryKeeper() {
    for (int i = 0; i < kDrives; ++i) {
        if (!kept_[i]) continue;
        const char name[] = {'=', static_cast<char>('A' + i), ':', '\0'};
        SetEnvironmentVariableA(name, existed_[i] ? records_[i].c_str() : nullptr);
    }
    if (!directory_.empty()) SetCurrentDirectoryA(directory_.c_str());
}

void CurrentDirectoryKeeper::KeepDriveRecord(char drive) {
    const int i = drive - 'A';
    if (i < 0 || i >= kDrives || kept_[i]) return;
    const char name[] = {'=', drive, ':', '\0'};
    // One that could not be read is left as the picker sets it, never removed.
    const Variable read = ReadVariable(name, records_[i]);
    existed_[i] = read == Variable::Set;
    kept_[i] = read != Variable::Unread;
}

}  // namespace vx
