// The size of Vendix73.dll, as built and stripped, against a blank-form
// program of the original toolchain's era (368 KB), and what its sections hold.
#include <cstdio>
#include <cstring>

#include "Bench.h"

namespace bench {

namespace {

constexpr long long kEraBlankForm = 368 * 1024;
constexpr long long kGoal = 128 * 1024;

std::string NextToProgram(const char* name) {
    char path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, n);
    return folder.substr(0, folder.find_last_of('\\') + 1) + name;
}

// "name size, ..." of the sections that take room in the file.
std::string Sections(const std::string& path) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "";
    std::vector<char> head(64 * 1024);
    DWORD read = 0;
    ReadFile(h, head.data(), static_cast<DWORD>(head.size()), &read, nullptr);
    CloseHandle(h);
    head.resize(read);
    if (read < sizeof(IMAGE_DOS_HEADER)) return "";
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(head.data());
    if (dos->e_magic != IMAGE_DOS_SIGNATURE || dos->e_lfanew + sizeof(IMAGE_NT_HEADERS32) > read) return "";
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(head.data() + dos->e_lfanew);
    const auto* sec = reinterpret_cast<const IMAGE_SECTION_HEADER*>(
        reinterpret_cast<const char*>(&nt->OptionalHeader) + nt->FileHeader.SizeOfOptionalHeader);
    std::string out;
    long long debug = 0;
    for (int i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
        if (reinterpret_cast<const char*>(sec + i + 1) > head.data() + read) break;
        char name[9] = {};
        std::memcpy(name, sec[i].Name, 8);
        const long long size = sec[i].SizeOfRawData;
        // Long section names ("/4") are the debug sections of the unstripped file.
        if (name[0] == '/') {
            debug += size;
            continue;
        }
        if (size == 0) continue;
        out += (out.empty() ? "" : ", ") + std::string(name) + " " + FormatBytes(size);
    }
    if (debug) out += ", debug information " + FormatBytes(debug);
    return out;
}

void AddSize(Table& table, const std::string& figure, const std::string& path) {
    const long long size = FileSize(path);
    if (size < 0) throw CannotMeasure("cannot find " + path);
    Row row;
    row.figure = figure;
    row.ours = FormatBytes(size);
    row.baseline = FormatBytes(kEraBlankForm) + " (fixed)";
    row.ratio = FormatRatio(static_cast<double>(size) / kEraBlankForm);
    row.goal = "<= 128 KB";
    row.verdict = size <= kGoal ? Verdict::Met : Verdict::Missed;
    table.Add(row);
    table.AddNote(figure + ": " + path + ": " + Sections(path));
}

}  // namespace

void SizeFigures(const Options& options, Table& table) {
    const std::string built = options.distDll.empty() ? NextToProgram("Vendix73.dll") : options.distDll;
    AddSize(table, "DLL size, as built", built);
    const std::string stripped =
        options.strippedDll.empty() ? NextToProgram("Vendix73.dll.stripped") : options.strippedDll;
    AddSize(table, "DLL size, stripped", stripped);
    const long long here = FileSize(NextToProgram("Vendix73.dll"));
    if (!options.distDll.empty() && here != FileSize(built))
        table.AddNote("note: the DLL in dist/ differs from the one measured here (" + FormatBytes(here) + ").");
}

}  // namespace bench
