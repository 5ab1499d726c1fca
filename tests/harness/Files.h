// Files as the tests look at them: whole, by full path.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx::test {

// Bytes of a file by its full path; nullopt when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, std::string_view bytes);
// Names in a folder, sorted (not "." and "..").
std::vector<std::string> NamesIn(const std::string& folder);

// The same by UTF-16 paths, for names the ANSI code page cannot hold.
std::optional<std::string> ReadFileBytes(const std::wstring& path);
bool WriteFileBytes(const std::wstring& path, std::string_view bytes);
// Names in a folder as the UTF-16 calls give them, sorted by code unit.
std::vector<std::wstring> WideNamesIn(const std::string& folder);
// A file's short (8.3) name in the ANSI code page; empty when it has none.
std::string ShortNameOf(const std::wstring& path);

}  // namespace vx::test
