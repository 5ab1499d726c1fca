#include "BatchFile.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "Error.h"
#include "FileApi.h"

namespace {

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "\\";
    return path.substr(0, slash + (path[slash - 1] == ':' ? 1 : 0));
}

// Deletes the temporary file on every way out but success.
class TempFile {
public:
    explicit TempFile(std::string path) : path_(std::move(path)) {}
    ~TempFile() {
        if (!path_.empty()) FileApi().deleteFile(path_.c_str());
    }
    const std::string& Path() const { return path_; }
    void Release() { path_.clear(); }

private:
    std::string path_;
};

[[noreturn]] void Fail(const std::string& path, DWORD code) {
    vx::ThrowSystemError("Cannot save the file " + path, code);
}

void WriteAll(const std::string& temp, const std::string& target, const std::string& bytes) {
    const FileFunctions& api = FileApi();
    HANDLE file =
        api.createFile(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) Fail(target, GetLastError());
    size_t done = 0;
    DWORD error = ERROR_SUCCESS;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 20));
        DWORD written = 0;
        if (!api.writeFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
            error = GetLastError();
            if (error == ERROR_SUCCESS) error = ERROR_DISK_FULL;
            break;
        }
        done += written;
    }
    // On the disk before it takes the old file's place: a power failure
    // after the replace must not leave the batch empty or half written.
    if (error == ERROR_SUCCESS && !api.flushFileBuffers(file)) error = GetLastError();
    if (!api.closeHandle(file) && error == ERROR_SUCCESS) error = GetLastError();
    if (error != ERROR_SUCCESS) Fail(target, error);
}

// The old file must be free to be replaced before anything is written: a
// ReplaceFile that meets a file in use fails, and Wine's leaves a temporary
// file of its own ("rf*.tmp") in the folder when it does.
void CheckReplaceable(const std::string& target) {
    const FileFunctions& api = FileApi();
    HANDLE file = api.createFile(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) Fail(target, GetLastError());
    api.closeHandle(file);
}

std::string Reason(DWORD code) { return vx::SystemMessage(code) + " (code " + std::to_string(code) + ")"; }

// Every attribute the old file had that a program may set, and the archive
// bit, as any write sets it: backups that go by it take the edited batch.
DWORD AttributesAfterSave(DWORD old) {
    constexpr DWORD kSettable = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE |
                                FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    return (old & kSettable) | FILE_ATTRIBUTE_ARCHIVE;
}

std::wstring Wide(const std::string& text) {
    const int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring out(n > 1 ? n - 1 : 0, L'\0');
    if (n > 1) MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, out.data(), n);
    return out;
}

// The old file as the renames of a save name it. A path that reaches the
// file by another name than its own (its short name, which the list uses
// when the own name has characters the ANSI code page lacks) is renamed by
// the own name in UTF-16: a rename by the short name would give the file
// that name. Where the system has no UTF-16 calls, the path is used as it is.
class Target {
public:
    explicit Target(const std::string& path) : path_(path), own_(OwnName(path)) {}
    const std::string& Path() const { return path_; }

    BOOL ReplaceWith(const std::string& temp) const {
        const FileFunctions& api = FileApi();
        if (own_.empty() || !api.replaceFileW)
            return api.replaceFile(path_.c_str(), temp.c_str(), nullptr, 0, nullptr, nullptr);
        return api.replaceFileW(own_.c_str(), Wide(temp).c_str(), nullptr, 0, nullptr, nullptr);
    }
    BOOL MoveFrom(const std::string& from) const {
        const FileFunctions& api = FileApi();
        if (own_.empty()) return api.moveFile(from.c_str(), path_.c_str());
        return api.moveFileW(Wide(from).c_str(), own_.c_str());
    }
    BOOL MoveTo(const std::string& to) const {
        const FileFunctions& api = FileApi();
        if (own_.empty()) return api.moveFile(path_.c_str(), to.c_str());
        return api.moveFileW(own_.c_str(), Wide(to).c_str());
    }

private:
    // The path with the file's own name, when that is not the name given.
    static std::wstring OwnName(const std::string& path) {
        const FileFunctions& api = FileApi();
        if (!api.findFirstFileW || !api.moveFileW || path.find_first_of("?*") != std::string::npos) return {};
        const std::wstring wide = Wide(path);
        WIN32_FIND_DATAW data;
        HANDLE find = api.findFirstFileW(wide.c_str(), &data);
        if (find == INVALID_HANDLE_VALUE) return {};
        api.findClose(find);
        const size_t slash = path.find_last_of("\\/");
        const std::string given = slash == std::string::npos ? path : path.substr(slash + 1);
        char own[MAX_PATH] = {};
        WideCharToMultiByte(CP_ACP, 0, data.cFileName, -1, own, MAX_PATH, nullptr, nullptr);
        if (lstrcmpiA(own, given.c_str()) == 0) return {};
        const size_t wideSlash = wide.find_last_of(L"\\/");
        return (wideSlash == std::wstring::npos ? std::wstring() : wide.substr(0, wideSlash + 1)) + data.cFileName;
    }

    std::string path_;
    std::wstring own_;
};

// Windows 2000 and later replace in one call; the 9x family and NT 4 have
// no such call: the old file is moved aside until the new one is in place.
// Where a failure leaves the text only in the temporary file, that file is
// kept and the message says where it is.
void PutInPlace(TempFile& temp, const std::string& path, DWORD oldAttributes) {
    const FileFunctions& api = FileApi();
    const Target target(path);
    if (api.replaceFile) {
        if (!target.ReplaceWith(temp.Path())) {
            const DWORD error = GetLastError();
            // Without a backup name these two leave the old name free: the old
            // file is gone (1176) or kept by Windows under a name of its own
            // (1177), and the new text is only in the temporary file. It takes
            // the old file's place; a move never replaces a file that is there.
            if (error != ERROR_UNABLE_TO_MOVE_REPLACEMENT && error != ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
                Fail(path, error);
            if (!target.MoveFrom(temp.Path())) {
                const DWORD moveError = GetLastError();
                const std::string kept = temp.Path();
                temp.Release();
                throw vx::Error("Cannot save the file " + path + ": " + Reason(error) +
                                ". Moving the new text into its place failed too: " + Reason(moveError) +
                                ". The new text is kept in " + kept + ".");
            }
        }
    } else {
        const std::string aside = temp.Path() + ".old";
        if (!target.MoveTo(aside)) Fail(path, GetLastError());
        if (!target.MoveFrom(temp.Path())) {
            const DWORD error = GetLastError();
            if (!target.MoveFrom(aside)) {
                const DWORD backError = GetLastError();
                const std::string kept = temp.Path();
                temp.Release();
                throw vx::Error("Cannot save the file " + path + ": " + Reason(error) +
                                ". Putting the old file back failed too: " + Reason(backError) +
                                ". The old file is now " + aside + "; the new text is kept in " + kept + ".");
            }
            Fail(path, error);
        }
        api.deleteFile(aside.c_str());
    }
    api.setFileAttributes(path.c_str(), AttributesAfterSave(oldAttributes));
}

}  // namespace

bool FileExists(const std::string& path) {
    return FileApi().getFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void SaveBatchFile(const std::string& path, const std::string& bytes) {
    const FileFunctions& api = FileApi();
    const DWORD oldAttributes = api.getFileAttributes(path.c_str());
    const bool exists = oldAttributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (oldAttributes & FILE_ATTRIBUTE_DIRECTORY)) Fail(path, ERROR_ACCESS_DENIED);
    if (exists && (oldAttributes & FILE_ATTRIBUTE_READONLY))
        throw vx::Error("Cannot save the file " + path + ": the file is read-only.");
    if (exists && api.replaceFile) CheckReplaceable(path);

    char tempName[MAX_PATH + 16] = {};
    const std::string folder = FolderOf(path);
    if (!api.getTempFileName(folder.c_str(), "vx7", 0, tempName)) {
        DWORD error = GetLastError();
        // A folder that is gone is reported as an invalid directory name:
        // say that the path is not there, as reading does.
        if (error == ERROR_DIRECTORY && api.getFileAttributes(folder.c_str()) == INVALID_FILE_ATTRIBUTES)
            error = ERROR_PATH_NOT_FOUND;
        Fail(path, error);
    }
    TempFile temp(tempName);
    WriteAll(temp.Path(), path, bytes);
    if (exists) {
        PutInPlace(temp, path, oldAttributes);
    } else if (!api.moveFile(temp.Path().c_str(), path.c_str())) {
        Fail(path, GetLastError());
    }
    temp.Release();
}
