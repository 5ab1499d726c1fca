// A registry access object: a root, at most one open key, typed reads and
// writes. Reads of a value of the wrong type and failed writes return an
// Error naming the key, the value and the system's reason.
#pragma once
#include <windows.h>

#include "Error.h"

namespace vx {

class Registry {
public:
    explicit Registry(HKEY root = HKEY_CURRENT_USER) : root_(root) {}
    ~Registry() { CloseKey(); }
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Opens the key below the root, creating it when asked; false when it
    // cannot be opened (no error is raised for that). Reading needs only
    // KEY_READ, which a user may have where he may not write.
    bool OpenKey(const String& path, bool canCreate, REGSAM access = KEY_READ | KEY_WRITE);
    // The same, but a key that cannot be opened is an Error with the reason.
    Error OpenKeyOrFail(const String& path, bool canCreate);
    void CloseKey();
    bool IsOpen() const { return key_ != nullptr; }

    bool ValueExists(const String& name) const;
    Result<bool> ReadBool(const String& name) const;
    Result<int> ReadInteger(const String& name) const;
    Result<String> ReadString(const String& name) const;
    // The same, with the %variables% of an expandable string (REG_EXPAND_SZ)
    // replaced by their values, as the system's own readers of such values do.
    Result<String> ReadExpandedString(const String& name) const;
    Error WriteString(const String& name, const String& value) const;
    Error WriteInteger(const String& name, int value) const;

    // "HKEY_CURRENT_USER\SOFTWARE\..." for messages.
    String KeyName() const;

private:
    Result<String> ReadString(const String& name, DWORD& type) const;
    Error Fail(const char* what, const String& name, LONG code) const;
    Error RequireOpen(const String& name) const;

    HKEY root_;
    HKEY key_ = nullptr;
    String path_;
    LONG lastError_ = ERROR_SUCCESS;
};

const char* RootKeyName(HKEY root);

}  // namespace vx
