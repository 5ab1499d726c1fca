#include "BatchFolder.h"

#include <windows.h>

#include <cstring>
#include <cwchar>
#include "Text.h"

#include "SystemError.h"
#include "BatchTexts.h"
#include "FileApi.h"

namespace {

vx::WideString Wide(const vx::String& text) {
    const int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    vx::WideString out(n > 1 ? n - 1 : 0, L'\0');
    // Only into the room made: a refused one leaves the empty string, whose zero is no buffer.
    if (n > 1 && out.size() == static_cast<size_t>(n - 1)) MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, out.data(), n);
    if (text.Refused()) out.Refuse();
    return out;
}

// The name as the ANSI calls give it: a character the code page lacks as
// "?" or as a look-alike it holds ("ā" as "a"); empty when it does
// not fit.
vx::String Ansi(const wchar_t* name) {
    char out[2 * MAX_PATH] = {};
    if (!WideCharToMultiByte(CP_ACP, 0, name, -1, out, sizeof out, nullptr, nullptr)) return {};
    return out;
}

// Whether the ANSI calls reach the file by that name: only when it turns
// back into the very same name.
bool ReachesTheFile(const vx::String& ansi, const wchar_t* name) {
    if (ansi.empty()) return false;
    wchar_t back[MAX_PATH] = {};
    return MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, back, MAX_PATH) && std::wcscmp(back, name) == 0;
}

// The mark and the exact name in UTF-8, for a name only the UTF-16 calls reach.
vx::String WideOnly(const wchar_t* name) {
    char utf8[4 * MAX_PATH] = {};
    if (!WideCharToMultiByte(CP_UTF8, 0, name, -1, utf8, sizeof utf8, nullptr, nullptr)) return kUnreachable;
    return vx::String(kUnreachable) + utf8;
}

// The silent ends of a search: the folder is not there (or names no folder
// at all, as a path typed half way does), or nothing in it matches.
bool NothingToList(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_NO_MORE_FILES:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_READY: return true;
    default: return false;
    }
}

vx::Error ListingFailed(const vx::String& folder, DWORD code) {
    return vx::SystemError(BatchTexts::ListingFailed(folder), code);
}

// By the UTF-16 calls, which give each name exactly: false where the system
// has none (the Windows 9x family).
bool ListWide(const vx::String& folder, vx::Vector<vx::String>& names, vx::Vector<vx::String>& fileNames,
              DWORD& error, bool& refused) {
    const FileFunctions& api = FileApi();
    if (!api.findFirstFileW || !api.findNextFileW) return false;
    WIN32_FIND_DATAW data;
    const vx::WideString pattern = Wide(folder + "\\*.bat");
    // A cut pattern would list another folder.
    if (pattern.Refused()) return refused = true;
    HANDLE find = api.findFirstFileW(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return error != ERROR_CALL_NOT_IMPLEMENTED;
    }
    bool anyOther = false;
    do {
        vx::String name = Ansi(data.cFileName);
        vx::String fileName;
        if (!ReachesTheFile(name, data.cFileName)) {
            const vx::String shortName = Ansi(data.cAlternateFileName);
            // Without a short name that reaches it, no ANSI call does: the
            // look-alike name would open another file, or none.
            fileName = ReachesTheFile(shortName, data.cAlternateFileName) ? shortName : WideOnly(data.cFileName);
            if (name.empty()) name = shortName;
        }
        if (name.empty()) continue;
        anyOther = anyOther || !fileName.empty();
        refused = refused || name.Refused() || fileName.Refused();
        // A refusal stays in the lists (Refused), which ListBatchFiles asks.
        (void)names.push_back(std::move(name));
        (void)fileNames.push_back(std::move(fileName));
    } while (api.findNextFileW(find, &data));
    error = GetLastError();
    api.findClose(find);
    if (!anyOther) fileNames.clear();
    return true;
}

}  // namespace

namespace {
// The listing as the calls give it; `refused` when the heap refused a piece
// of it on the way (a name, the pattern; the lists say so themselves).
vx::Result<vx::Vector<vx::String>> ListAsFound(const vx::String& folder, vx::Vector<vx::String>* fileNames,
                                               bool& refused) {
    const FileFunctions& api = FileApi();
    vx::Vector<vx::String> names;
    DWORD error = ERROR_NO_MORE_FILES;
    if (fileNames) {
        fileNames->clear();
        // A name the ANSI code page cannot hold may come out of the ANSI
        // calls as another file's name ("āx.bat" as "ax.bat"): only
        // the UTF-16 names tell which ones reach their file.
        if (ListWide(folder, names, *fileNames, error, refused)) {
            if (refused) return names;
            if (!NothingToList(error)) return ListingFailed(folder, error);
            return names;
        }
        names.clear();
        fileNames->clear();
    }
    WIN32_FIND_DATAA data;
    const vx::String pattern = folder + "\\*.bat";
    if (pattern.Refused()) return refused = true, names;
    HANDLE find = api.findFirstFile(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        if (!NothingToList(error)) return ListingFailed(folder, error);
        return names;
    }
    do {
        if (!names.emplace_back(data.cFileName) || names.back().Refused()) {
            refused = true;
            break;
        }
        // No file name holds a "?": here it stands for a character the ANSI
        // code page lacks, and only the short name reaches the file.
        if (fileNames && std::strchr(data.cFileName, '?')) {
            if (!fileNames->resize(names.size())) {
                refused = true;
                break;
            }
            fileNames->back() = data.cAlternateFileName[0] ? vx::String(data.cAlternateFileName) : vx::String(kUnreachable);
            refused = refused || fileNames->back().Refused();
        }
    } while (api.findNextFile(find, &data));
    error = GetLastError();
    api.findClose(find);
    if (refused) return names;
    if (!NothingToList(error)) return ListingFailed(folder, error);
    if (fileNames && !fileNames->empty() && !fileNames->resize(names.size())) refused = true;
    return names;
}
}  // namespace

vx::Result<vx::Vector<vx::String>> ListBatchFiles(const vx::String& folder, vx::Vector<vx::String>* fileNames) {
    // A cut folder would be listed as another one.
    if (folder.Refused()) return vx::NoMemory();
    bool refused = false;
    vx::Result<vx::Vector<vx::String>> names = ListAsFound(folder, fileNames, refused);
    // A cut listing is not what is on disk.
    if (refused || (!names.Failed() && names->Refused()) || (fileNames && fileNames->Refused())) {
        if (fileNames) fileNames->clear();
        return vx::NoMemory();
    }
    return names;
}

vx::String AbsolutePath(const vx::String& path) {
    if (path.Refused()) return path;
    char full[MAX_PATH] = {};
    char* name = nullptr;
    const DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, &name);
    if (n == 0 || n >= sizeof full) return path;
    return full;
}

namespace {

// Closes the file on every way out.
class FileCloser {
public:
    explicit FileCloser(HANDLE handle) : handle_(handle) {}
    ~FileCloser() { FileApi().closeHandle(handle_); }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;
    HANDLE Handle() const { return handle_; }

private:
    HANDLE handle_;
};

vx::Error TooLarge(const vx::String& path) { return vx::Error(BatchTexts::TooLarge(path)); }
vx::Error Unreadable(const vx::String& path, DWORD code) { return vx::SystemError(BatchTexts::CannotRead(path), code); }

}  // namespace

vx::WideString WideNameOf(const vx::String& fileName) {
    if (fileName.size() < 2 || fileName[0] != kUnreachable[0]) return {};
    const char* utf8 = fileName.c_str() + 1;
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    vx::WideString out(n > 1 ? n - 1 : 0, L'\0');
    if (n > 1 && out.size() == static_cast<size_t>(n - 1)) MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out.data(), n);
    return out;
}

vx::WideString WideText(const vx::String& text) { return Wide(text); }

vx::WideString WideReach(const vx::String& path, const vx::WideString& exact) {
    if (!exact.empty() || AreFileApisANSI()) return exact;
    for (size_t i = 0; i < path.size(); ++i)
        if (static_cast<unsigned char>(path[i]) >= 0x80) return Wide(path);
    return {};
}

vx::String AbsoluteFolder(const vx::String& folder) {
    if (folder.empty()) return {};
    // Through a name in it: "C:" is that drive's root for the listing, not
    // its current directory.
    vx::String path = AbsolutePath(folder + "\\x");
    const size_t slash = path.find_last_of('\\');
    path.Shorten(slash == vx::String::npos ? 0 : slash);
    return path;
}

vx::Result<vx::String> ReadWholeFile(const vx::String& path, const vx::WideString& widePath) {
    // A cut name would open another file.
    if (path.Refused() || widePath.Refused()) return vx::NoMemory();
    const FileFunctions& api = FileApi();
    constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE;
    constexpr DWORD kFlags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN;
    if (!widePath.empty() && !api.createFileW) return Unreadable(path, ERROR_CALL_NOT_IMPLEMENTED);
    HANDLE handle = widePath.empty()
                        ? api.createFile(path.c_str(), GENERIC_READ, kShare, nullptr, OPEN_EXISTING, kFlags, nullptr)
                        : api.createFileW(widePath.c_str(), GENERIC_READ, kShare, nullptr, OPEN_EXISTING, kFlags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return Unreadable(path, GetLastError());
    const FileCloser file(handle);
    DWORD high = 0;
    const DWORD low = api.getFileSize(file.Handle(), &high);
    if (low == INVALID_FILE_SIZE) {
        const DWORD error = GetLastError();
        if (error != NO_ERROR) return Unreadable(path, error);
    }
    if (high != 0 || low > 0x7FFFFFF0u) return TooLarge(path);
    vx::String bytes;
    // More than this process can hold in one piece: the file is refused as too large.
    if (!bytes.resize(low)) return TooLarge(path);
    DWORD read = 0;
    if (low != 0 && !api.readFile(file.Handle(), bytes.data(), low, &read, nullptr))
        return Unreadable(path, GetLastError());
    bytes.Shorten(read);
    return bytes;
}

vx::String FolderOfBatch(const vx::String& path) {
    const size_t slash = path.find_last_of('\\');
    vx::String folder = slash == vx::String::npos ? vx::String() : path.substr(0, slash);
    while (!folder.empty() && folder.back() == '\\') folder.pop_back();
    if (folder.empty() || folder.back() == ':') folder += '\\';
    return folder;
}
