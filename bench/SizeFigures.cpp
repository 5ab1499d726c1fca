// The size of Vendix73.dll as it ships (dist/, without debug information)
// against a blank-form program of the original toolchain's era (368 KB),
// what its sections hold, and what each part of the build takes in it (from
// the linker map): our code, the C++ runtime, the imports, the pictures and
// the other resources.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>

#include "Bench.h"

namespace bench {

namespace {

// Adds a table row that sets the shipped DLL's size against a fixed old figure and a goal, then
// notes on where the bytes go. SizeFigures drives the work, reading two sources: the DLL itself
// (Sections, LayoutOf, ResourceLine) and the linker map (ReadMap). ReadMap sums input sections in
// Parts under "group|part|piece" keys that PartOf and PartOfOptimised hand out. GroupLine,
// GroupTotal and BoundsNote take those keys apart again, so a renamed group must be changed on
// both sides. ResourceLine has to run before BoundsNote, because it fills in the picture total
// that BoundsNote prints.
constexpr long long kEraBlankForm = 368 * 1024;
// 131,072 bytes, inclusive: a DLL of exactly this size meets the goal. The texts "128 KB" in
// SizeFigures and BoundsNote are written out by hand and must follow a change here.
constexpr long long kGoal = 128 * 1024;

// Keeps the program's path up to and including its last backslash. If there is no backslash, or
// the path could not be had, find_last_of gives npos, npos + 1 is 0, and the bare name is
// returned, relative to the current directory.
std::string NextToProgram(const char* name) {
    char path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, n);
    return folder.substr(0, folder.find_last_of('\\') + 1) + name;
}

std::string ReadAll(const std::string& path) {
    // Binary mode, since the callers use offsets from the PE headers as indexes into this string;
    // text mode would drop carriage returns and shift them. A file that cannot be opened gives an
    // empty string, which the callers' size checks turn into an empty result.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One decimal and no unit: 1536 bytes give "1.5". The callers write " KB" themselves, once for a
// whole list of numbers.
std::string Kb(long long bytes) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", bytes / 1024.0);
    return buf;
}

// "name size, ..." of the sections that take room in the file; long names
// ("/4") are looked up in the string table.
std::string Sections(const std::string& path) {
    const std::string file = ReadAll(path);
    if (file.size() < sizeof(IMAGE_DOS_HEADER)) return "";
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(file.data());
    if (dos->e_magic != IMAGE_DOS_SIGNATURE || dos->e_lfanew + sizeof(IMAGE_NT_HEADERS32) > file.size()) return "";
    // The 32-bit header type is named outright, so the layout read is that of a 32-bit DLL
    // whatever this program is built as.
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(file.data() + dos->e_lfanew);
    // The section table follows the optional header, whose length is taken from the file header
    // and not from sizeof, since the file states it.
    const auto* sec = reinterpret_cast<const IMAGE_SECTION_HEADER*>(
        reinterpret_cast<const char*>(&nt->OptionalHeader) + nt->FileHeader.SizeOfOptionalHeader);
    // The COFF string table lies straight after the symbol table, whose records are 18 bytes each.
    // Offsets in it count from its own start, with the 4-byte length field included, so "/4" means
    // the first string.
    const size_t strings = nt->FileHeader.PointerToSymbolTable + nt->FileHeader.NumberOfSymbols * 18;
    std::string out;
    long long debug = 0;
    for (int i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
        if (reinterpret_cast<const char*>(sec + i + 1) > file.data() + file.size()) break;
        // A section name fills up to 8 bytes and has no closing zero when it uses all of them; the
        // ninth byte supplies it.
        char raw[9] = {};
        std::memcpy(raw, sec[i].Name, 8);
        std::string name = raw;
        if (name[0] == '/' && nt->FileHeader.PointerToSymbolTable) {
            const size_t at = strings + std::strtoul(raw + 1, nullptr, 10);
            if (at < file.size()) name = file.c_str() + at;
        }
        const long long size = sec[i].SizeOfRawData;
        // A name still beginning with '/' here could not be looked up, because there is no symbol
        // table or the offset lies past the file's end. It is counted as debug information, whose
        // section names are the usual long ones.
        if (name.rfind(".debug_", 0) == 0 || name[0] == '/') {
            debug += size;
            continue;
        }
        // Sections without bytes in the file, such as .bss, add nothing to its size and are left
        // out.
        if (size == 0) continue;
        out += (out.empty() ? "" : ", ") + name + " " + FormatBytes(size);
    }
    if (debug) out += ", debug information " + FormatBytes(debug);
    return out;
}

// What the file's format takes beside the sections' contents: the headers,
// the padding of each section with bytes in the file to the file alignment
// (512 bytes, the least Windows 95 loads), and the functions imported.
struct FileLayout {
    // All stay zero when LayoutOf cannot read the headers. The users of relocations take zero as
    // "unknown" and fall back on the map's figure.
    long long headers = 0, padding = 0, alignment = 0, relocations = 0;
    // Sections counts those with bytes in the file, the ones that can need padding; imports counts
    // functions, not DLLs.
    int sections = 0, imports = 0;
};

FileLayout LayoutOf(const std::string& path) {
    FileLayout layout;
    const std::string file = ReadAll(path);
    if (file.size() < sizeof(IMAGE_DOS_HEADER)) return layout;
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(file.data());
    if (dos->e_magic != IMAGE_DOS_SIGNATURE || dos->e_lfanew + sizeof(IMAGE_NT_HEADERS32) > file.size()) return layout;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(file.data() + dos->e_lfanew);
    const auto* sec = reinterpret_cast<const IMAGE_SECTION_HEADER*>(
        reinterpret_cast<const char*>(&nt->OptionalHeader) + nt->FileHeader.SizeOfOptionalHeader);
    const int count = nt->FileHeader.NumberOfSections;
    // Checked once for the whole table, before the loops and the lambda below index it. Unlike
    // Sections, which lists what it can, this gives up with an all-zero layout.
    if (reinterpret_cast<const char*>(sec + count) > file.data() + file.size()) return layout;
    layout.headers = nt->OptionalHeader.SizeOfHeaders;
    layout.alignment = nt->OptionalHeader.FileAlignment;
    for (int i = 0; i < count; ++i) {
        if (!sec[i].SizeOfRawData) continue;
        ++layout.sections;
        // Seven bytes take in the closing zero, so the name must be exactly ".reloc". The virtual
        // size is the length without padding, which the next line counts separately, so no byte is
        // counted in both.
        if (std::memcmp(sec[i].Name, ".reloc", 7) == 0) layout.relocations = sec[i].Misc.VirtualSize;
        // A section of 4,660 bytes stored in 5,120 has 460 bytes of padding. Data with a
        // zero-filled tail has a virtual size above its stored size; the min makes its padding 0
        // instead of letting the unsigned subtraction wrap.
        layout.padding += sec[i].SizeOfRawData - std::min<DWORD>(sec[i].Misc.VirtualSize, sec[i].SizeOfRawData);
    }
    // The file offset of an address in the image, or 0.
    auto at = [&](DWORD rva) -> size_t {
        for (int i = 0; i < count; ++i)
            if (rva >= sec[i].VirtualAddress && rva < sec[i].VirtualAddress + sec[i].SizeOfRawData)
                return sec[i].PointerToRawData + (rva - sec[i].VirtualAddress);
        return 0;
    };
    const DWORD directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    // Offset 0 is the lambda's "not found" and ends the walk at once, so a DLL without an import
    // directory counts no imports. Otherwise the list runs to a descriptor without a name.
    for (size_t d = at(directory); d && d + sizeof(IMAGE_IMPORT_DESCRIPTOR) <= file.size();
         d += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        const auto* desc = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(file.data() + d);
        if (!desc->Name) break;
        // Both tables have one entry per imported function. The first is the name table, which
        // some linkers leave out; then the address table, which holds the same entries in the
        // file, is walked instead.
        const DWORD names = desc->OriginalFirstThunk ? desc->OriginalFirstThunk : desc->FirstThunk;
        // Entries are 4 bytes in a 32-bit image, and a zero entry closes each DLL's list.
        for (size_t t = at(names); t && t + 4 <= file.size(); t += 4) {
            DWORD entry;
            std::memcpy(&entry, file.data() + t, 4);
            if (!entry) break;
            ++layout.imports;
        }
    }
    return layout;
}

// ---- What each part of the build takes, from the linker map ----

// The part an input file of the link belongs to.
std::string PartOf(const std::string& file) {
    // Plain substring tests on the map's file text, such as "libx.a(member.o)", where the first
    // match wins. The order therefore matters: narrow tests must stay above the wide ones they
    // overlap.
    auto has = [&](const char* s) { return file.find(s) != std::string::npos; };
    if (has("libstdc++.a")) {
        if (has("(cp-demangle.o)")) return "runtime|libstdc++|demangler (terminate message)";
        if (has("string") && has(".o)")) return "runtime|libstdc++|strings";
        if (has("(eh_") || has("(vterminate") || has("type_info") || has("(guard.o)") || has("stdexcept") ||
            has("(functexcept"))
            return "runtime|libstdc++|exceptions and type information";
        return "runtime|libstdc++|other";
    }
    // Tested by member name ahead of the libvx_ archives, so these two objects count as runtime
    // even when they are linked from one of those archives.
    if (has("(PluginRuntime.cpp.obj)")) return "runtime|our new and delete|";
    if (has("(PluginCFunctions.cpp.obj)")) return "runtime|our C functions|";
    if (has("libgcc_eh.a")) return "runtime|unwinder (libgcc_eh)|";
    if (has("libgcc.a")) return "runtime|libgcc|";
    if (has("libwinpthread") || has("libpthread.a")) return "runtime|winpthread|";
    if (has("libmingwex.a")) return "runtime|mingwex|";
    if (has("libmingw32.a") || has("dllcrt2.o") || has("crtbegin.o") || has("crtend.o") || has("libmoldname.a"))
        return "runtime|CRT start-up|";
    if (has("libmsvcrt.a")) return "imports|msvcrt|";
    if (has("libvx_toolkit.a")) return "ours|toolkit|";
    if (has("libvx_framework.a")) return "ours|framework|";
    if (has("libvx_forms.a")) return "ours|layouts|";
    if (has("libvx_module.a") || has("(Vendix73.cpp.obj)")) return "ours|module|";
    if (has("OldWindowsImports")) return "ours|compat|";
    if (has(".res") || has(".rc.")) return "resources||";
    // Catches members of archives not named above, so it has to stay last of the archive tests;
    // higher up it would take the libvx_ libraries as imports.
    if (has(".a(")) return "imports|system DLLs|";
    return "other||";
}

// The part of a section of the link-time optimised object (.ltrans), which
// holds all of our code: by the name of its function or data
// (".text$_ZN2vx4Form..."), as far as the name tells.
std::string PartOfOptimised(const std::string& section) {
    // The mangled prefixes cover members, const members, things local to a function and vtables of
    // namespace vx. A section name that carries no symbol, such as a plain .eh_frame, matches
    // nothing and falls to "module and the rest".
    auto has = [&](const char* s) { return section.find(s) != std::string::npos; };
    if (has("_ZN2vx") || has("_ZNK2vx") || has("_ZZN2vx") || has("_ZTVN2vx")) return "ours|toolkit|";
    if (has("_ZN5forms") || has("_ZZN5forms")) return "ours|layouts|";
    if (has("TfrmTippTemplate") || has("THotSpeedButton")) return "ours|framework|";
    return "ours|module and the rest|";
}

// "Picker::Open" from "_ZN2vx12_GLOBAL__N_16Picker4OpenERK...": the names
// of a mangled function's nested name without "vx", anonymous namespaces
// and parameters; "TFormVendix73::TFormVendix73" for a constructor; a
// template's members together under "Vector<>". A name that is not mangled
// stays as it is.
std::string ReadableName(const std::string& mangled) {
    if (mangled.rfind("_Z", 0) != 0) return mangled;
    size_t at = 2;
    std::string prefix;
    if (at < mangled.size() && mangled[at] == 'Z') {  // something local to a function: named by that function
        ++at;
        prefix = "in ";
    }
    // 'N' opens a nested name, a run of length-prefixed parts closed by 'E'. Without it there is a
    // single part, and what follows are the parameters.
    const bool nested = at < mangled.size() && mangled[at] == 'N';
    if (nested) ++at;
    while (at < mangled.size() && (mangled[at] == 'K' || mangled[at] == 'V')) ++at;
    // For "_ZN2vx12_GLOBAL__N_16Picker4OpenE..." the loop reads "vx" and the 12 characters
    // "_GLOBAL__N_1" and drops both, then "Picker" and "Open", and stops at 'E': "Picker::Open".
    // An operator's code does not start with a digit, so operators end up under their class's
    // name.
    std::string name, last;
    while (at < mangled.size() && std::isdigit(static_cast<unsigned char>(mangled[at]))) {
        size_t length = 0;
        while (at < mangled.size() && std::isdigit(static_cast<unsigned char>(mangled[at])))
            length = length * 10 + (mangled[at++] - '0');
        last = mangled.substr(at, length);
        at += length;
        if (last != "vx" && last.rfind("_GLOBAL__N", 0) != 0) name += (name.empty() ? "" : "::") + last;
        if (at < mangled.size() && mangled[at] == 'I') {  // a template: its members together
            name += "<>";
            break;
        }
        if (!nested || at >= mangled.size() || mangled[at] == 'E') break;
    }
    // C1, C2 and D1, D2 mark constructor and destructor variants. The digit is ignored, so the
    // variants share one name and ReadMap adds their sizes together. A template stopped at 'I'
    // above and does not come here.
    if (nested && at + 1 < mangled.size() && (mangled[at] == 'C' || mangled[at] == 'D'))
        name += "::" + std::string(mangled[at] == 'D' ? "~" : "") + last;
    // Empty for mangled names of another shape, for example a vtable's "_ZTV...", or when vx was
    // the only part; the mangled name is then returned whole.
    return name.empty() ? mangled : prefix + name;
}

// Filled by ReadMap and read by the note writers. The anonymous namespace keeps it apart from the
// struct of the same name in ListFigures.cpp.
struct Parts {
    std::map<std::string, long long> bytes;   // "group|part|piece" -> bytes
    std::map<std::string, long long> unwind;  // "group" -> bytes of .eh_frame
    std::map<std::string, long long> code;    // our functions' code by readable name (clones together)
    long long relocations = 0;
};

// Input sections of the map that reach the file: "<section> <address>
// <size> <file>", the name alone on a line when it is long.
bool ReadMap(const std::string& path, Parts& parts) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line, section, pending;
    bool started = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!started) {
            // Above this heading the map also lists discarded input sections in the same form;
            // they never reach the file and would inflate the sums.
            started = line.rfind("Linker script and memory map", 0) == 0;
            continue;
        }
        if (line.empty()) continue;
        // A dot in the first column names an output section, which the indented lines after it
        // belong to until the next one.
        if (line[0] == '.') {
            section = line.substr(0, line.find_first_of(" \t"));
            if (section == ".reloc") {
                char name[32];
                unsigned long long address = 0, size = 0;
                if (std::sscanf(line.c_str(), "%31s %llx %llx", name, &address, &size) == 3) parts.relocations = size;
            }
            continue;
        }
        // Debug sections are not in the shipped file, .bss takes no bytes in it, and .reloc was
        // already taken from its own line.
        if (line[0] != ' ' || section.rfind(".debug", 0) == 0 || section.rfind(".zdebug", 0) == 0 ||
            section == ".bss" || section == ".reloc")
            continue;
        char name[512] = {}, file[1024] = {};
        unsigned long long address = 0, size = 0;
        // One space of indent means an input section's name; more means a continuation or a
        // symbol's address.
        if (line[1] != ' ') {
            const int n = std::sscanf(line.c_str(), " %511s 0x%llx 0x%llx %1023[^\n]", name, &address, &size, file);
            // Only the name was read, so it is long and its numbers stand on the next line;
            // pending carries it there.
            if (n == 1) {
                pending = name;
                continue;
            }
            if (n != 4) continue;
        } else {
            // Counts only while a name is pending. Symbol lines are indented alike, but have no
            // pending name or lack the second hexadecimal number, and are passed over.
            if (pending.empty() ||
                std::sscanf(line.c_str(), " 0x%llx 0x%llx %1023[^\n]", &address, &size, file) != 3) {
                pending.clear();
                continue;
            }
            std::snprintf(name, sizeof name, "%s", pending.c_str());
        }
        pending.clear();
        // A '*' starts the linker script's patterns and its fill entries, which are not sections
        // of an input file.
        if (name[0] == '*' || size == 0) continue;
        // Link-time optimisation merges the code into .ltrans objects whose file names tell
        // nothing, so there the section's name decides; for other objects the file does.
        const std::string part =
            std::string(file).find(".ltrans") != std::string::npos ? PartOfOptimised(name) : PartOf(file);
        parts.bytes[part] += static_cast<long long>(size);
        if (section == ".text" && std::strncmp(name, ".text$", 6) == 0 &&
            std::string(file).find(".ltrans") != std::string::npos)
            parts.code[ReadableName(name + 6)] += static_cast<long long>(size);
        // These bytes are already in parts.bytes as well: unwind is a share of the group's total,
        // as GroupLine's "of it" says, and must not be added to it.
        if (section == ".eh_frame") parts.unwind[part.substr(0, part.find('|'))] += static_cast<long long>(size);
    }
    // A file that opens but lacks the heading also counts as no map.
    return started;
}

// "ours 157.1 KB: toolkit 96.2, module 34.0, ..." with the pieces of a part
// in brackets, largest first.
std::string GroupLine(const Parts& parts, const std::string& group) {
    std::map<std::string, std::map<std::string, long long>> byPart;
    long long total = 0;
    for (const auto& [key, bytes] : parts.bytes) {
        // The bar is part of the prefix, so a group whose name merely begins like another's is not
        // taken in.
        if (key.rfind(group + "|", 0) != 0) continue;
        const std::string rest = key.substr(group.size() + 1);
        const size_t bar = rest.find('|');
        // "runtime|libstdc++|strings" files its bytes under part "libstdc++", piece "strings";
        // "ours|toolkit|" has an empty piece, which adds to the part's sum but is not printed in
        // brackets.
        byPart[rest.substr(0, bar)][rest.substr(bar + 1)] += bytes;
        total += bytes;
    }
    std::vector<std::pair<long long, std::string>> order;
    for (const auto& [part, pieces] : byPart) {
        long long sum = 0;
        std::vector<std::pair<long long, std::string>> sub;
        for (const auto& [piece, bytes] : pieces) {
            sum += bytes;
            if (!piece.empty()) sub.push_back({bytes, piece});
        }
        // Sorting through reverse iterators leaves the largest first; equal sizes are ordered by
        // name, backwards.
        std::sort(sub.rbegin(), sub.rend());
        std::string text = part + " " + Kb(sum);
        if (!sub.empty()) {
            text += " (";
            for (size_t i = 0; i < sub.size(); ++i) text += (i ? ", " : "") + sub[i].second + " " + Kb(sub[i].first);
            text += ")";
        }
        order.push_back({sum, text});
    }
    std::sort(order.rbegin(), order.rend());
    std::string line = group + " " + Kb(total) + " KB:";
    for (size_t i = 0; i < order.size(); ++i) line += (i ? ", " : " ") + order[i].second;
    const auto unwind = parts.unwind.find(group);
    if (unwind != parts.unwind.end()) line += "; of it unwind tables " + Kb(unwind->second);
    return line;
}

// ---- Resources by kind, from the shipped DLL ----

BOOL CALLBACK AddResource(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR sizes) {
    // The type's pointer value is the key: for a predefined kind that is its number. A type named
    // by a string is keyed by its address, which is not read later; its bytes come out under
    // "other".
    if (HRSRC r = FindResourceA(module, name, type))
        (*reinterpret_cast<std::map<ULONG_PTR, long long>*>(sizes))[reinterpret_cast<ULONG_PTR>(type)] +=
            SizeofResource(module, r);
    // TRUE keeps the enumeration going; FALSE would end it and leave the sums short.
    return TRUE;
}

BOOL CALLBACK AddType(HMODULE module, LPSTR type, LONG_PTR sizes) {
    EnumResourceNamesA(module, type, AddResource, sizes);
    return TRUE;
}

std::string ResourceLine(const std::string& dll, long long section, long long& pictures) {
    // Mapped as data: the DLL's start-up code does not run and its imports are not resolved. On
    // failure the line is empty and pictures keeps the caller's value.
    HMODULE data = LoadLibraryExA(dll.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!data) return "";
    std::map<ULONG_PTR, long long> sizes;
    EnumResourceTypesA(data, AddType, reinterpret_cast<LONG_PTR>(&sizes));
    FreeLibrary(data);
    // Looking up an absent kind inserts it with 0 bytes, which leaves the total below unchanged.
    auto of = [&](LPCSTR type) { return sizes[reinterpret_cast<ULONG_PTR>(type)]; };
    const long long bitmaps = of(RT_BITMAP), icon = of(RT_ICON) + of(RT_GROUP_ICON),
                    cursor = of(RT_CURSOR) + of(RT_GROUP_CURSOR);
    const long long manifest = of(MAKEINTRESOURCEA(24)), version = of(RT_VERSION);
    long long all = 0;
    for (const auto& [type, bytes] : sizes) all += bytes;
    pictures = bitmaps + icon + cursor;
    return "resources " + Kb(all) + " KB: pictures " + Kb(bitmaps + icon + cursor) + " (bitmaps " + Kb(bitmaps) +
           ", icon " + Kb(icon) + ", cursor " + Kb(cursor) + "), manifest " + Kb(manifest) + ", version " +
           Kb(version) + ", other " + Kb(all - bitmaps - icon - cursor - manifest - version) +
           ", the directory and names " + Kb(section - all);
}

}  // namespace

namespace {

long long GroupTotal(const Parts& parts, const std::string& group) {
    long long total = 0;
    for (const auto& [key, bytes] : parts.bytes)
        if (key.rfind(group + "|", 0) == 0) total += bytes;
    return total;
}

// What the goal would take: the bytes above it against what our code and
// constants are, beside what no change of the code takes away (the
// resources with the pictures that stay, the imports, the relocations, the
// headers and the padding of the sections); and our largest functions.
void BoundsNote(Table& table, long long size, const Parts& parts, const FileLayout& layout, long long pictures) {
    // The runtime counts as ours here, unlike in the notes by group, since both are code that is
    // linked in.
    const long long ours = GroupTotal(parts, "ours") + GroupTotal(parts, "runtime");
    const long long resources = parts.bytes.count("resources||") ? parts.bytes.at("resources||") : 0;
    const long long imports = GroupTotal(parts, "imports");
    const long long relocations = layout.relocations ? layout.relocations : parts.relocations;
    // What no other item explains. It mixes figures from the DLL with figures from the map, so it
    // has meaning only when both come from the same build.
    const long long rest = size - ours - resources - imports - relocations - layout.headers - layout.padding;
    const long long fixed = size - ours;
    if (size > kGoal) {
        table.AddNote("  what bounds it: " + FormatCount(size - kGoal) + " bytes above 128 KB (" + FormatCount(size) +
                      " bytes). Our code and constants " + Kb(ours) + " KB; beside them, " + Kb(fixed) + " KB that smaller code "
                      "leaves about as they are: the resources " + Kb(resources) + " (the pictures, which stay, " +
                      Kb(pictures) + "), " + FormatCount(layout.imports) + " imported functions " + Kb(imports) +
                      ", relocations " + Kb(relocations) + ", the headers " + Kb(layout.headers) +
                      ", the padding of " + FormatCount(layout.sections) + " sections to the " +
                      FormatCount(layout.alignment) + "-byte file alignment (the least Windows 95 loads) " +
                      Kb(layout.padding) + ", the rest (exports, the debug link) " + Kb(rest) + ".");
        // With 200 KB in all and 150 KB ours, 50 KB are fixed, 78 KB of room remain and 72 of 150
        // KB, 48 %, would have to go. Room turns negative, and the share passes 100 %, when the
        // fixed part alone exceeds the goal.
        const long long room = kGoal - fixed;
        char share[32];
        std::snprintf(share, sizeof share, "%.0f", ours > 0 ? 100.0 * (ours - room) / ours : 0.0);
        table.AddNote("    128 KB leaves " + Kb(room) + " KB for our code and constants: " + share +
                      " % of them would have to go.");
    }
    std::vector<std::pair<long long, std::string>> largest;
    for (const auto& [name, bytes] : parts.code) largest.push_back({bytes, name});
    std::sort(largest.rbegin(), largest.rend());
    std::string line = "  our largest functions (code, with what they inline; a template's members together):";
    for (size_t i = 0; i < largest.size() && i < 10; ++i)
        line += (i ? ", " : " ") + largest[i].second + " " + Kb(largest[i].first);
    // Without .ltrans functions in the map, parts.code is empty and no line is added.
    if (!largest.empty()) table.AddNote(line + " KB");
}

}  // namespace

void SizeFigures(const Options& options, Table& table) {
    const std::string shipped = options.distDll.empty() ? NextToProgram("Vendix73.dll") : options.distDll;
    const long long size = FileSize(shipped);
    if (size < 0) throw CannotMeasure("cannot find " + shipped);
    Row row;
    row.figure = "DLL size, as shipped (dist/, stripped)";
    row.ours = FormatBytes(size);
    row.baseline = FormatBytes(kEraBlankForm) + " (fixed)";
    row.ratio = FormatRatio(static_cast<double>(size) / kEraBlankForm);
    row.goal = "<= 128 KB";
    row.verdict = size <= kGoal ? Verdict::Met : Verdict::Missed;
    // Added before the map is looked for, so the size and its verdict are reported even when there
    // is no breakdown.
    table.Add(row);
    table.AddNote(row.figure + ": " + shipped + ": " + Sections(shipped));
    if (options.distDll.empty())
        table.AddNote("  note: no --dist given; measured the DLL next to the program, which carries debug information.");
    const std::string built = NextToProgram("Vendix73.dll"), debug = NextToProgram("Vendix73.dll.debug");
    table.AddNote("  beside the build: " + built + " " + FormatBytes(FileSize(built)) + " (the tests' copy, with debug "
                  "information), " + debug + " " + FormatBytes(FileSize(debug)) + " (the debug file the shipped DLL "
                  "links to)");

    Parts parts;
    const std::string map = options.mapFile.empty() ? NextToProgram("..\\module\\Vendix73.map") : options.mapFile;
    // Without a map the layout and resource notes are skipped too, since they lean on its sums.
    if (!ReadMap(map, parts)) {
        table.AddNote("  no linker map at " + map + ": no breakdown by part");
        return;
    }
    table.AddNote("  by part (linker map " + map + ", code and data that reach the file):");
    for (const char* group : {"ours", "runtime", "imports"})
        if (GroupTotal(parts, group)) table.AddNote("    " + GroupLine(parts, group));
    // Filled by ResourceLine through its reference parameter and handed to BoundsNote below; it
    // stays 0 if the DLL cannot be opened as data.
    long long pictures = 0;
    table.AddNote("    " + ResourceLine(shipped, parts.bytes["resources||"], pictures));
    const FileLayout layout = LayoutOf(shipped);
    table.AddNote("    relocations " + Kb(layout.relocations ? layout.relocations : parts.relocations) +
                  " KB; the rest is headers and section padding");
    BoundsNote(table, size, parts, layout, pictures);
}

}  // namespace bench
