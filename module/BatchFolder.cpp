#include "BatchFolder.h"

#include <windows.h>

#include <cstring>
#include <cwchar>
#include "Text.h"

#include "SystemError.h"
#include "BatchTexts.h"
#include "BatchPaths.h"
#include "FileApi.h"

namespace {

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
bool ListWideText(const vx::String& folder, vx::Vector<vx::String>& names, vx::Vector<vx::String>& fileNames,
              DWORD& error, bool& refused) {
    const FileFunctions& api = FileApi();
    if (!api.findFirstFileW || !api.findNextFileW) return false;
    WIN32_FIND_DATAW data;
    const vx::WideString pattern = WideText(folder + "\\*.bat");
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
        // A refused name is not "no name", nor one to stand in for by the
        // short name: the listing is cut then.
        if (name.Refused()) {
            refused = true;
            break;
        }
        vx::String fileName;
        if (!ReachesTheFile(name, data.cFileName)) {
            const vx::String shortName = Ansi(data.cAlternateFileName);
            // Without a short name that reaches it, no ANSI call does: the
            // look-alike name would open another file, or none.
            fileName = ReachesTheFile(shortName, data.cAlternateFileName) ? shortName : WideOnly(data.cFileName);
            if (name.empty()) name = shortName;
        }
        refused = refused || name.Refused() || fileName.Refused();
        if (name.empty()) continue;
        anyOther = anyOther || !fileName.empty();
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
        if (ListWideText(folder, names, *fileNames, error, refused)) {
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

vx::WideString WideNameOf(const vx::String& fileName) {
    if (fileName.size() < 2 || fileName[0] != kUnreachable[0]) return {};
    const char* utf8 = fileName.c_str() + 1;
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    vx::WideString out(n > 1 ? n - 1 : 0, L'\0');
    if (n > 1 && out.size() == static_cast<size_t>(n - 1)) MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out.data(), n);
    return out;
}

