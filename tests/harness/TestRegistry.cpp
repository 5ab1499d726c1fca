/*
 * Sets, reads and deletes registry values and whole keys for tests. Access goes through Key, which
 * closes its handle when it leaves scope; only the final delete in DeleteBelow works by path.
 * Writing creates a missing key, reading from one gives nullopt, and deleting from one counts as
 * success, so cleanup can run any number of times. ResetModuleKeys applies DeleteTree to the
 * module's key under both roots.
 */
#include "TestRegistry.h"

#include <vector>

namespace vx::test::reg {

namespace {

class Key {
public:
    // With create set, an existing key is opened and keeps its values. A failure leaves key_ null,
    // so callers test the object before using get().
    Key(HKEY root, const std::string& path, bool create, REGSAM access = KEY_READ | KEY_WRITE) {
        const LONG rc = create ? RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                                                 nullptr, &key_, nullptr)
                               : RegOpenKeyExA(root, path.c_str(), 0, access, &key_);
        if (rc != ERROR_SUCCESS) key_ = nullptr;
    }
    ~Key() {
        if (key_) RegCloseKey(key_);
    }
    // A copy would close the same handle a second time.
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY get() const { return key_; }
    explicit operator bool() const { return key_ != nullptr; }

private:
    HKEY key_ = nullptr;
};

// Deletes the key at path after everything under it, depth first, and stops at the first child
// that fails.
bool DeleteBelow(HKEY root, const std::string& path) {
    {
        // The enclosing block closes this handle before RegDeleteKey runs, because a deleted key
        // lingers until its last handle is closed.
        Key key(root, path, false, KEY_READ | KEY_WRITE);
        // A key that exists but refuses this access also returns true here; the KeyExists check in
        // DeleteTree catches it if it can still be read.
        if (!key) return true;
        // Children first: RegDeleteKey removes only keys without subkeys.
        std::vector<std::string> children;
        char name[256];
        // The names are collected before anything is deleted, since a deletion during the walk
        // would shift the indexes and skip subkeys.
        for (DWORD i = 0;; ++i) {
            // The call overwrites size with the length of the name, so it is reset for each
            // subkey.
            DWORD size = sizeof name;
            if (RegEnumKeyExA(key.get(), i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
            children.emplace_back(name, size);
        }
        for (const std::string& child : children)
            if (!DeleteBelow(root, path + "\\" + child)) return false;
    }
    const LONG rc = RegDeleteKeyA(root, path.c_str());
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}

}  // namespace

bool SetRaw(HKEY root, const std::string& key, const std::string& name, DWORD type, const void* data, DWORD size) {
    Key k(root, key, true);
    return k && RegSetValueExA(k.get(), name.c_str(), 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}

bool SetDword(HKEY root, const std::string& key, const std::string& name, DWORD value) {
    return SetRaw(root, key, name, REG_DWORD, &value, sizeof value);
}

bool SetString(HKEY root, const std::string& key, const std::string& name, const std::string& value) {
    // The size of a REG_SZ includes the terminating null: "abc" is stored as 4 bytes.
    return SetRaw(root, key, name, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

bool DeleteValue(HKEY root, const std::string& key, const std::string& name) {
    Key k(root, key, false);
    if (!k) return true;
    const LONG rc = RegDeleteValueA(k.get(), name.c_str());
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}

bool DeleteTree(HKEY root, const std::string& key) { return DeleteBelow(root, key) && !KeyExists(root, key); }

bool KeyExists(HKEY root, const std::string& key) {
    Key k(root, key, false, KEY_READ);
    return static_cast<bool>(k);
}

std::optional<DWORD> ValueType(HKEY root, const std::string& key, const std::string& name) {
    Key k(root, key, false, KEY_READ);
    DWORD type = 0;
    // With no data buffer the call reports only the type, so this works for values of any size.
    if (!k || RegQueryValueExA(k.get(), name.c_str(), nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS)
        return std::nullopt;
    return type;
}

bool ValueExists(HKEY root, const std::string& key, const std::string& name) {
    return ValueType(root, key, name).has_value();
}

std::optional<DWORD> ReadDword(HKEY root, const std::string& key, const std::string& name) {
    Key k(root, key, false, KEY_READ);
    DWORD type = 0, value = 0, size = sizeof value;
    // The buffer holds four bytes, so a longer value fails the query, and four bytes of another
    // type fail the type check.
    if (!k || RegQueryValueExA(k.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
                  ERROR_SUCCESS ||
        type != REG_DWORD)
        return std::nullopt;
    return value;
}

// Asks for the size first, then reads. REG_EXPAND_SZ comes back as stored, with its variables not
// expanded.
std::optional<std::string> ReadString(HKEY root, const std::string& key, const std::string& name) {
    Key k(root, key, false, KEY_READ);
    DWORD type = 0, size = 0;
    if (!k || RegQueryValueExA(k.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::nullopt;
    std::string value(size + 1, '\0');
    DWORD got = size + 1;
    if (RegQueryValueExA(k.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &got) !=
        ERROR_SUCCESS)
        return std::nullopt;
    // Stored data may end in no null, one or several, so trailing ones are stripped: "abc" with
    // its null arrives as 4 bytes and ends as 3.
    value.resize(got);
    while (!value.empty() && value.back() == '\0') value.pop_back();
    return value;
}

bool ResetModuleKeys() {
    // Both deletions run before the results are combined, so a failure under HKCU does not skip
    // HKLM.
    const bool user = DeleteTree(HKEY_CURRENT_USER, kTessarine);
    const bool machine = DeleteTree(HKEY_LOCAL_MACHINE, kTessarine);
    return user && machine;
}

std::string KeyName(HKEY root, const std::string& key) {
    // Any other root is shown as plain "HKEY".
    const char* rootName = root == HKEY_CURRENT_USER    ? "HKEY_CURRENT_USER"
                           : root == HKEY_LOCAL_MACHINE ? "HKEY_LOCAL_MACHINE"
                           : root == HKEY_CLASSES_ROOT  ? "HKEY_CLASSES_ROOT"
                                                        : "HKEY";
    return std::string(rootName) + "\\" + key;
}

}  // namespace vx::test::reg
