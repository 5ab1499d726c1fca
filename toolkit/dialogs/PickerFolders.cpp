#include "PickerFolders.h"

#include "SortKeys.h"

namespace vx::PickerFolders {

namespace {
// Names in the locale's order, case ignored; those that differ in case
// only in byte order.
constexpr DWORD kNameOrder = NORM_IGNORECASE | SORT_STRINGSORT;
}  // namespace

String FullPath(const String& text) {
    char buf[MAX_PATH] = {};
    char* name = nullptr;
    const DWORD n = GetFullPathNameA(text.c_str(), sizeof buf, buf, &name);
    if (n == 0 || n >= sizeof buf) return {};
    return String(buf, n);
}

String CurrentDirectory() {
    char buf[MAX_PATH] = {};
    const DWORD n = GetCurrentDirectoryA(sizeof buf, buf);
    return n > 0 && n < sizeof buf ? String(buf, n) : String();
}

std::optional<Folder> ParseFolder(const String& full) {
    if (full.size() < 2 || !IsDriveLetter(full[0]) || full[1] != ':') return std::nullopt;
    if (full.size() > 2 && full[2] != '\\' && full[2] != '/') return std::nullopt;
    Folder folder;
    folder.drive = DriveLetterUpper(full[0]);
    String name;
    for (size_t i = 3; i <= full.size(); ++i) {
        const char c = i < full.size() ? full[i] : '\\';
        if (c == '\\' || c == '/') {
            if (!name.empty() && !folder.names.push_back(name)) return std::nullopt;
            name.clear();
        } else if (c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|' || c == ':') {
            return std::nullopt;
        } else {
            name += c;
        }
    }
    for (size_t i = 0; i < folder.names.size(); ++i) {
        WIN32_FIND_DATAA found{};
        HANDLE h = FindFirstFileA(folder.Path(i + 1).c_str(), &found);
        if (h == INVALID_HANDLE_VALUE) continue;  // decided below, by its attributes
        FindClose(h);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) folder.names[i] = found.cFileName;
    }
    return folder;
}

std::optional<Listing> ReadFolder(const Folder& folder) {
    String pattern = folder.Path();
    if (pattern.Refused()) return std::nullopt;
    if (pattern.back() != '\\') pattern += '\\';
    pattern += "*.*";
    Listing listing;
    WIN32_FIND_DATAA found{};
    HANDLE h = FindFirstFileA(pattern.c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // An empty root has not even "." and "..".
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES) return listing;
        return std::nullopt;
    }
    do {
        const String name = found.cFileName;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // A refusal stays in the listing (Refused), which Open asks.
            if (name != "." && name != "..") (void)listing.folders.push_back(name);
        } else {
            (void)listing.files.push_back(name);
        }
    } while (FindNextFileA(h, &found));
    FindClose(h);
    if (!SortByLocale(listing.folders, kNameOrder) || !SortByLocale(listing.files, kNameOrder)) return std::nullopt;
    return listing;
}

}  // namespace vx::PickerFolders
