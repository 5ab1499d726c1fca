// The export and import directories of a PE file, read from the file as it
// lies on disk (so it works for a DLL that cannot even be loaded).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vx::test::pe {

struct Export {
    std::string name;        // empty for an export by ordinal only
    std::uint16_t ordinal = 0;
    std::uint32_t rva = 0;
};

struct ImportedLibrary {
    std::string dll;                        // as the file names it
    std::vector<std::string> byName;        // functions imported by name
    std::vector<std::uint16_t> byOrdinal;   // functions imported by ordinal
};

struct Image {
    std::string exportName;  // the library name in the export directory
    std::vector<Export> exports;
    std::vector<ImportedLibrary> imports;
};

// Null (with `error` set) when the file cannot be read or is no 32-bit PE.
std::optional<Image> Read(const std::string& path, std::string* error = nullptr);

// The path of a loaded module.
std::string ModulePath(void* module);

}  // namespace vx::test::pe
