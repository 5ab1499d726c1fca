/*
 * Reads a PE file into memory and walks its export and import tables without going through the
 * Windows loader. Read loads the bytes, File::Parse checks the headers, and ReadExports and
 * ReadImports then fill an Image. The tables refer to one another by RVA, an address relative to
 * the loaded image, so lookups in them first go through File::Offset to find the place on disk. A
 * lookup that misses gives null or an empty string, which the table walks take as an end or as
 * something to skip.
 */
#include "PeImage.h"

#include <windows.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace vx::test::pe {

namespace {

// Owns the file's bytes. nt_ and sections_ point into them, so bytes_ must not change after Parse,
// and Directory and Offset need a Parse that returned true.
class File {
public:
    explicit File(std::vector<char> bytes) : bytes_(std::move(bytes)) {}

    bool Parse(std::string& error) {
        if (bytes_.size() < sizeof(IMAGE_DOS_HEADER)) return Fail(error, "shorter than a DOS header");
        const auto* dos = At<IMAGE_DOS_HEADER>(0);
        if (!dos || dos->e_magic != IMAGE_DOS_SIGNATURE) return Fail(error, "no MZ signature");
        nt_ = At<IMAGE_NT_HEADERS32>(dos->e_lfanew);
        if (!nt_ || nt_->Signature != IMAGE_NT_SIGNATURE) return Fail(error, "no PE signature");
        if (nt_->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC) return Fail(error, "not a 32-bit image");
        // The section table follows the optional header, whose size the file states itself, so the
        // position comes from SizeOfOptionalHeader and not from the size of the struct.
        sections_ = reinterpret_cast<const IMAGE_SECTION_HEADER*>(reinterpret_cast<const char*>(&nt_->OptionalHeader) +
                                                                  nt_->FileHeader.SizeOfOptionalHeader);
        return true;
    }

    const IMAGE_DATA_DIRECTORY& Directory(int index) const { return nt_->OptionalHeader.DataDirectory[index]; }

    // File offset of an RVA, or -1.
    long Offset(std::uint32_t rva) const {
        for (int i = 0; i < nt_->FileHeader.NumberOfSections; ++i) {
            const IMAGE_SECTION_HEADER& s = sections_[i];
            // A section without a virtual size is measured by its raw size. With VirtualAddress
            // 0x2000 and PointerToRawData 0x800, RVA 0x2010 lies at file offset 0x810.
            const std::uint32_t size = s.Misc.VirtualSize ? s.Misc.VirtualSize : s.SizeOfRawData;
            if (rva >= s.VirtualAddress && rva < s.VirtualAddress + size)
                return static_cast<long>(rva - s.VirtualAddress + s.PointerToRawData);
        }
        return -1;
    }

    template <class T>
    const T* At(long offset) const {
        // The whole T must fit in the file; the -1 that Offset returns for an unmapped RVA also
        // ends here as null.
        if (offset < 0 || static_cast<size_t>(offset) + sizeof(T) > bytes_.size()) return nullptr;
        return reinterpret_cast<const T*>(bytes_.data() + offset);
    }
    template <class T>
    const T* AtRva(std::uint32_t rva) const {
        return At<T>(Offset(rva));
    }

    std::string StringAt(std::uint32_t rva) const {
        const long offset = Offset(rva);
        if (offset < 0) return {};
        std::string s;
        for (size_t i = offset; i < bytes_.size() && bytes_[i]; ++i) s += bytes_[i];
        return s;
    }

private:
    static bool Fail(std::string& error, const char* why) {
        error = why;
        return false;
    }

    std::vector<char> bytes_;
    const IMAGE_NT_HEADERS32* nt_ = nullptr;
    const IMAGE_SECTION_HEADER* sections_ = nullptr;
};

void ReadExports(const File& f, Image& image) {
    const IMAGE_DATA_DIRECTORY& dir = f.Directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
    if (!dir.VirtualAddress) return;
    const auto* ex = f.AtRva<IMAGE_EXPORT_DIRECTORY>(dir.VirtualAddress);
    if (!ex) return;
    image.exportName = f.StringAt(ex->Name);
    for (DWORD i = 0; i < ex->NumberOfFunctions; ++i) {
        const auto* rva = f.AtRva<DWORD>(ex->AddressOfFunctions + i * 4);
        // A zero address is an unused ordinal between two used ones, not an export.
        if (!rva || *rva == 0) continue;
        Export e;
        e.ordinal = static_cast<std::uint16_t>(ex->Base + i);
        e.rva = *rva;
        // The name table is separate and its ordinals are indexes without Base: with Base 1, slot
        // 2 is ordinal 3, but its name entry says 2. If several names share a slot, the last one
        // stays.
        for (DWORD n = 0; n < ex->NumberOfNames; ++n) {
            const auto* index = f.AtRva<WORD>(ex->AddressOfNameOrdinals + n * 2);
            const auto* name = f.AtRva<DWORD>(ex->AddressOfNames + n * 4);
            if (index && name && *index == i) e.name = f.StringAt(*name);
        }
        image.exports.push_back(e);
    }
}

void ReadImports(const File& f, Image& image) {
    const IMAGE_DATA_DIRECTORY& dir = f.Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
    if (!dir.VirtualAddress) return;
    for (std::uint32_t at = dir.VirtualAddress;; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        const auto* d = f.AtRva<IMAGE_IMPORT_DESCRIPTOR>(at);
        // The descriptor list has no count; an entry with a zero Name ends it.
        if (!d || d->Name == 0) break;
        ImportedLibrary lib;
        lib.dll = f.StringAt(d->Name);
        // The name table; old linkers leave only the address table.
        std::uint32_t thunk = d->OriginalFirstThunk ? d->OriginalFirstThunk : d->FirstThunk;
        for (;; thunk += 4) {
            const auto* entry = f.AtRva<DWORD>(thunk);
            if (!entry || *entry == 0) break;
            // With the top bit set the low 16 bits are the ordinal; otherwise the entry is the RVA
            // of a two-byte hint followed by the name.
            if (*entry & IMAGE_ORDINAL_FLAG32) lib.byOrdinal.push_back(static_cast<std::uint16_t>(*entry & 0xFFFF));
            else lib.byName.push_back(f.StringAt(*entry + 2));  // after the hint
        }
        image.imports.push_back(lib);
    }
}

}  // namespace

std::optional<Image> Read(const std::string& path, std::string* error) {
    std::string why;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return std::nullopt;
    }
    File f(std::vector<char>(std::istreambuf_iterator<char>(in), {}));
    if (!f.Parse(why)) {
        if (error) *error = path + ": " + why;
        return std::nullopt;
    }
    Image image;
    ReadExports(f, image);
    ReadImports(f, image);
    return image;
}

std::string ModulePath(void* module) {
    char path[MAX_PATH] = {};
    // A null module gives the path of the running program, as GetModuleFileName defines it.
    const DWORD n = GetModuleFileNameA(static_cast<HMODULE>(module), path, MAX_PATH);
    return std::string(path, n);
}

}  // namespace vx::test::pe
