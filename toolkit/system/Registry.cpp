/*
 * Reads and writes typed values under one open key and turns each failed read or write into an
 * Error that names the value. OpenKey sets the key that the other calls use, and they return an
 * error or false while none is open. The typed calls go through RequireOpen first, then the
 * Windows call, then Fail for a bad return code. ReadBool builds on ReadInteger, and both public
 * string reads build on the private ReadString, which also reports the stored type.
 */
#include "Registry.h"

#include "SystemError.h"
#include "ToolkitTexts.h"

namespace vx {

namespace {
const char* TypeName(DWORD type) {
    switch (type) {
    case REG_SZ: return Texts().typeString;
    case REG_EXPAND_SZ: return Texts().typeExpandString;
    case REG_BINARY: return Texts().typeBinary;
    case REG_DWORD: return Texts().typeNumber;
    case REG_MULTI_SZ: return Texts().typeStrings;
    case REG_QWORD: return Texts().typeNumber64;
    default: return Texts().typeUnknown;
    }
}
}  // namespace

const char* RootKeyName(HKEY root) {
    if (root == HKEY_CURRENT_USER) return "HKEY_CURRENT_USER";
    if (root == HKEY_LOCAL_MACHINE) return "HKEY_LOCAL_MACHINE";
    if (root == HKEY_CLASSES_ROOT) return "HKEY_CLASSES_ROOT";
    if (root == HKEY_USERS) return "HKEY_USERS";
    return "HKEY";
}

// The path is that of the last OpenKey call, whether or not it succeeded, and CloseKey does not
// clear it.
String Registry::KeyName() const { return String(RootKeyName(root_)) + "\\" + path_; }

bool Registry::OpenKey(const String& path, bool canCreate, REGSAM access) {
    // Closed before the new attempt, so a failed OpenKey leaves no key open, not the earlier one.
    CloseKey();
    HKEY key = nullptr;
    LONG rc;
    if (canCreate) {
        DWORD disposition = 0;
        rc = RegCreateKeyExA(root_, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key,
                             &disposition);
    } else {
        rc = RegOpenKeyExA(root_, path.c_str(), 0, access, &key);
    }
    lastError_ = rc;
    // Set before the result is checked, because OpenKeyOrFail names the key through KeyName after
    // a failure.
    path_ = path;
    if (rc != ERROR_SUCCESS) return false;
    key_ = key;
    path_ = path;
    return true;
}

Error Registry::OpenKeyOrFail(const String& path, bool canCreate) {
    if (!OpenKey(path, canCreate))
        return SystemError(Fill(Texts().keyNotOpened, KeyName()), static_cast<DWORD>(lastError_));
    return {};
}

void Registry::CloseKey() {
    if (key_) RegCloseKey(key_);
    // Nulled so that a second close, such as the destructor's, does not close the handle twice.
    key_ = nullptr;
}

Error Registry::Fail(const char* what, const String& name, LONG code) const {
    return SystemError(Fill(what, name, KeyName()), static_cast<DWORD>(code));
}

// An empty Error tests false, so callers write "if (Error closed = RequireOpen(name)) return
// closed;" and go on when the key is open.
Error Registry::RequireOpen(const String& name) const {
    if (!key_) return Error(Fill(Texts().keyNotOpen, name));
    return {};
}

bool Registry::ValueExists(const String& name) const {
    if (!key_) return false;
    // With no type, data or size asked for, the call only tells whether the value is there.
    return RegQueryValueExA(key_, name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

Result<int> Registry::ReadInteger(const String& name) const {
    if (Error closed = RequireOpen(name)) return closed;
    DWORD type = 0, value = 0, size = sizeof value;
    LONG rc = RegQueryValueExA(key_, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    // Four bytes of room: a REG_QWORD ends in ERROR_MORE_DATA, while a short string such as "7"
    // fits and succeeds, so type and size are checked as well.
    if (rc == ERROR_MORE_DATA || (rc == ERROR_SUCCESS && (type != REG_DWORD || size != sizeof value))) {
        // Asks again for the type alone, which the message below names.
        if (rc == ERROR_MORE_DATA) RegQueryValueExA(key_, name.c_str(), nullptr, &type, nullptr, nullptr);
        return Error(Fill(Texts().valueOfOtherType, name, KeyName(), TypeName(type), TypeName(REG_DWORD)));
    }
    if (rc != ERROR_SUCCESS) return Fail(Texts().valueNotRead, name, rc);
    return static_cast<int>(value);
}

Result<bool> Registry::ReadBool(const String& name) const {
    Result<int> value = ReadInteger(name);
    if (value.Failed()) return value.TakeError();
    // Any number but 0 counts as true, -1 and 2 included.
    return *value != 0;
}

Result<String> Registry::ReadString(const String& name) const {
    DWORD type = 0;
    return ReadString(name, type);
}

Result<String> Registry::ReadExpandedString(const String& name) const {
    DWORD type = 0;
    Result<String> value = ReadString(name, type);
    // A plain REG_SZ is returned as stored, even if it contains percent signs.
    if (value.Failed() || type != REG_EXPAND_SZ) return value;
    String expanded;
    // The size asked for includes the closing zero; Windows 95 may ask one more.
    DWORD room = static_cast<DWORD>(value->size()) + 64;
    for (;;) {
        if (!expanded.resize(room)) return NoMemory();
        const DWORD n = ExpandEnvironmentStringsA(value->c_str(), expanded.data(), room);
        if (n == 0) return SystemError("Cannot expand the registry value \"" + name + "\" in " + KeyName(), GetLastError());
        // A result above room is the size needed, not a length. For a value of 6 characters room
        // starts at 70; if 90 comes back, the next round tries with 91. It loops because the
        // variables may have changed in between.
        if (n <= room) {
            expanded.Shorten(n - 1);
            while (!expanded.empty() && expanded.back() == '\0') expanded.pop_back();
            return expanded;
        }
        room = n + 1;
    }
}

Result<String> Registry::ReadString(const String& name, DWORD& type) const {
    if (Error closed = RequireOpen(name)) return closed;
    DWORD size = 0;
    LONG rc = RegQueryValueExA(key_, name.c_str(), nullptr, &type, nullptr, &size);
    if (rc != ERROR_SUCCESS) return Fail(Texts().valueNotRead, name, rc);
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return Error(Fill(Texts().valueOfOtherType, name, KeyName(), TypeName(type), TypeName(REG_SZ)));
    String value;
    // The registry does not promise a closing zero, so the size is only what was stored. "abc"
    // saved with its zero gives size 4, and after the read the zero is cut off again. The spare
    // byte leaves room for growth by one; a value that grew by more between the two calls fails as
    // not read.
    if (!value.resize(size + 1)) return NoMemory();
    DWORD got = size + 1;
    rc = RegQueryValueExA(key_, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &got);
    if (rc != ERROR_SUCCESS) return Fail(Texts().valueNotRead, name, rc);
    value.Shorten(got);
    while (!value.empty() && value.back() == '\0') value.pop_back();
    return value;
}

Error Registry::WriteString(const String& name, const String& value) const {
    if (Error closed = RequireOpen(name)) return closed;
    // A value the heap cut on its way here is not written, nor one under a cut name.
    if (value.Refused() || name.Refused()) return NoMemory();
    LONG rc = RegSetValueExA(key_, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>(value.size() + 1));
    if (rc != ERROR_SUCCESS) return Fail(Texts().valueNotWritten, name, rc);
    return {};
}

Error Registry::WriteInteger(const String& name, int value) const {
    if (Error closed = RequireOpen(name)) return closed;
    if (name.Refused()) return NoMemory();
    // Stored bit for bit: -1 is written as 0xFFFFFFFF, and ReadInteger's cast turns it back into
    // -1.
    DWORD v = static_cast<DWORD>(value);
    LONG rc = RegSetValueExA(key_, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
    if (rc != ERROR_SUCCESS) return Fail(Texts().valueNotWritten, name, rc);
    return {};
}

}  // namespace vx
