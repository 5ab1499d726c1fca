// The registry as the tests set it up and read it back, in-process (the
// module reads the same registry, so what a test writes here is what the
// module sees). All functions return false (or nothing) on failure and never
// throw; keys are created as needed when writing.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

namespace vx::test::reg {

// Where the module and its frame keep their values: HKCU "BSControl",
// HKLM "BatchDir".
inline constexpr const char* kTessarine = "Software\\Merovax\\Tessarine";
inline constexpr const char* kRegedit = "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit";

bool SetDword(HKEY root, const std::string& key, const std::string& name, DWORD value);
bool SetString(HKEY root, const std::string& key, const std::string& name, const std::string& value);
// Any type and bytes, e.g. a REG_SZ where a REG_DWORD belongs.
bool SetRaw(HKEY root, const std::string& key, const std::string& name, DWORD type, const void* data, DWORD size);

// True when the value is gone afterwards (also when it was never there).
bool DeleteValue(HKEY root, const std::string& key, const std::string& name);
// Deletes the key with everything below it; true when it is gone afterwards.
bool DeleteTree(HKEY root, const std::string& key);

bool KeyExists(HKEY root, const std::string& key);
bool ValueExists(HKEY root, const std::string& key, const std::string& name);
std::optional<DWORD> ValueType(HKEY root, const std::string& key, const std::string& name);
std::optional<DWORD> ReadDword(HKEY root, const std::string& key, const std::string& name);
std::optional<std::string> ReadString(HKEY root, const std::string& key, const std::string& name);

// The clean state every test starts from and leaves: no "Tessarine" key
// under HKCU or HKLM (the module creates them again as it needs them).
bool ResetModuleKeys();

// "HKEY_CURRENT_USER\Software\..." for messages.
std::string KeyName(HKEY root, const std::string& key);

}  // namespace vx::test::reg
