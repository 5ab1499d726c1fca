/*
 * Makes a uniquely named folder under the temp folder, works with files in it and removes it
 * again. The constructor sets path_ only once the folder exists, and Remove clears it only once
 * the folder is gone, so an empty path_ means there is nothing to clean up. The destructor calls
 * Remove, which leaves the work to RemoveFolderTree.
 */
#include "TempFolder.h"

#include "Files.h"

#include <windows.h>

#include <algorithm>

namespace vx::test {

namespace {

// Matches exactly "." and ".."; a name such as ".cfg" is an ordinary entry.
bool IsDots(const char* name) { return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)); }

}  // namespace

TempFolder::TempFolder(std::string_view prefix) {
    char temp[MAX_PATH] = {};
    const DWORD n = GetTempPathA(MAX_PATH, temp);
    std::string base(temp, n);
    if (!base.empty() && base.back() == '\\') base.pop_back();
    // CreateDirectory fails on an existing name, so success proves the folder is new. Adding the
    // attempt to the tick count changes the name even when the clock has not moved on.
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = base + "\\" + std::string(prefix) + "-" + std::to_string(GetCurrentProcessId()) +
                                      "-" + std::to_string(GetTickCount() + attempt);
        if (CreateDirectoryA(candidate.c_str(), nullptr)) {
            path_ = candidate;
            return;
        }
    }
}

TempFolder::~TempFolder() { Remove(); }

bool TempFolder::Write(std::string_view name, std::string_view bytes) const {
    HANDLE file = CreateFileA(PathOf(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // Empty content skips WriteFile but still leaves an empty file, and written stays 0, which
    // equals the size.
    const BOOL ok = bytes.empty() || WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == bytes.size();
}

std::optional<std::string> TempFolder::Read(std::string_view name) const { return ReadFileBytes(PathOf(name)); }

bool TempFolder::Exists(std::string_view name) const {
    // True for a folder as well as for a file.
    return GetFileAttributesA(PathOf(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool TempFolder::MakeFolder(std::string_view name) const { return CreateDirectoryA(PathOf(name).c_str(), nullptr); }

std::vector<std::string> TempFolder::Names() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((path_ + "\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        if (!IsDots(data.cFileName)) names.emplace_back(data.cFileName);
    } while (FindNextFileA(find, &data));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

bool TempFolder::Remove() {
    if (path_.empty()) return true;
    const bool gone = RemoveFolderTree(path_);
    // After a failure path_ is kept, so a later call or the destructor tries again.
    if (gone) path_.clear();
    return gone;
}

// FALSE lets the copy replace an existing file.
bool CopyFileTo(const std::string& from, const std::string& to) { return CopyFileA(from.c_str(), to.c_str(), FALSE); }

// Results for single entries are not collected: anything left inside makes RemoveDirectory fail,
// and the final check sees the folder. A path that never existed gives true.
bool RemoveFolderTree(const std::string& path) {
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((path + "\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (IsDots(data.cFileName)) continue;
            const std::string full = path + "\\" + data.cFileName;
            // DeleteFile refuses read-only files, so the attributes are reset first.
            SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveFolderTree(full);
            else DeleteFileA(full.c_str());
        } while (FindNextFileA(find, &data));
        // An open search handle keeps the folder in use, so it is closed before the folder is
        // removed.
        FindClose(find);
    }
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryA(path.c_str());
    return GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES;
}

std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, n);
    // "C:\t\a.exe" gives "C:\t\".
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

}  // namespace vx::test
