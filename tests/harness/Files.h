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

}  // namespace vx::test
