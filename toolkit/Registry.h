// A registry access object: a root, at most one open key, typed reads and
// writes. Reads of a value of the wrong type and failed writes throw an
// Error naming the key, the value and the system's reason.
#pragma once
#include <windows.h>

#include <string>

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
    bool OpenKey(const std::string& path, bool canCreate, REGSAM access = KEY_READ | KEY_WRITE);
    // The same, but a key that cannot be opened is an Error with the reason.
    void OpenKeyOrThrow(const std::string& path, bool canCreate);
    void CloseKey();
    bool IsOpen() const { return key_ != nullptr; }

    bool ValueExists(const std::string& name) const;
    bool ReadBool(const std::string& name) const;
    int ReadInteger(const std::string& name) const;
    std::string ReadString(const std::string& name) const;
    void WriteString(const std::string& name, const std::string& value) const;
    void WriteInteger(const std::string& name, int value) const;

    // "HKEY_CURRENT_USER\SOFTWARE\..." for messages.
    std::string KeyName() const;

private:
    [[noreturn]] void Fail(const std::string& what, const std::string& name, LONG code) const;
    void RequireOpen(const std::string& name) const;

    HKEY root_;
    HKEY key_ = nullptr;
    std::string path_;
    LONG lastError_ = ERROR_SUCCESS;
};

const char* RootKeyName(HKEY root);

}  // namespace vx
