// A folder of the test's own under the temp folder, removed with everything
// in it (read-only, hidden and system files too) when the object goes.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx::test {

class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "vxtest");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The full path, without a trailing backslash; empty when making it failed.
    const std::string& Path() const { return path_; }
    std::string PathOf(std::string_view name) const { return path_ + "\\" + std::string(name); }

    // Writes the bytes as they are (no line-break conversion); false on failure.
    bool Write(std::string_view name, std::string_view bytes) const;
    std::optional<std::string> Read(std::string_view name) const;
    bool Exists(std::string_view name) const;
    bool MakeFolder(std::string_view name) const;
    // The names in the folder (not "." and ".."), sorted.
    std::vector<std::string> Names() const;

    // Removes the folder now; false when something could not be removed.
    bool Remove();

private:
    std::string path_;
};

// Copies a file; false on failure.
bool CopyFileTo(const std::string& from, const std::string& to);
// Deletes a folder and all it holds; true when it is gone afterwards.
bool RemoveFolderTree(const std::string& path);
// The folder of the running test program, with a trailing backslash.
std::string ProgramFolder();

}  // namespace vx::test
