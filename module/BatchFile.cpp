#include "BatchFile.h"

#include <windows.h>

#include <algorithm>
#include "Text.h"

#include "BatchTexts.h"
#include "SystemError.h"
#include "FileApi.h"
#include "BatchPaths.h"

namespace {

vx::String FolderOf(const vx::String& path) {
    const size_t slash = path.find_last_of("\\/");
    if (slash == vx::String::npos) return ".";
    if (slash == 0) return "\\";
    return path.substr(0, slash + (path[slash - 1] == ':' ? 1 : 0));
}

// Deletes the temporary file on every way out but success.
class TempFile {
public:
    explicit TempFile(vx::String path) : path_(std::move(path)) {}
    ~TempFile() {
        if (!path_.empty()) FileApi().deleteFile(path_.c_str());
    }
    const vx::String& Path() const { return path_; }
    void Release() { path_.clear(); }

private:
    vx::String path_;
};

vx::Error Fail(const vx::String& path, DWORD code) { return vx::SystemError(BatchTexts::CannotSave(path), code); }

vx::Error WriteAll(const vx::String& temp, const vx::String& target, const vx::String& bytes) {
    const FileFunctions& api = FileApi();
    HANDLE file =
        api.createFile(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return Fail(target, GetLastError());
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
    if (error != ERROR_SUCCESS) return Fail(target, error);
    return {};
}

// The old file must be free to be replaced before anything is written: a
// ReplaceFile that meets a file in use fails, and Wine's leaves a temporary
// file of its own ("rf*.tmp") in the folder when it does.
vx::Error CheckReplaceable(const vx::String& target, const vx::WideString& wideTarget) {
    const FileFunctions& api = FileApi();
    constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE file =
        wideTarget.empty()
            ? api.createFile(target.c_str(), DELETE, kShare, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
            : api.createFileW(wideTarget.c_str(), DELETE, kShare, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return Fail(target, GetLastError());
    api.closeHandle(file);
    return {};
}

vx::String Reason(DWORD code) { return vx::ReasonText(code); }

// Every attribute the old file had that a program may set, and the archive
// bit, as any write sets it: backups that go by it take the edited batch.
DWORD AttributesAfterSave(DWORD old) {
    constexpr DWORD kSettable = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE |
                                FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    return (old & kSettable) | FILE_ATTRIBUTE_ARCHIVE;
}


// The old file as the renames of a save name it. A path that reaches the
// file by another name than its own (its short name, which the list uses
// when the own name has characters the ANSI code page lacks) is renamed by
// the own name in UTF-16: a rename by the short name would give the file
// that name. Where the system has no UTF-16 calls, the path is used as it is.
class Target {
public:
    // `own`: the file's exact name when the caller has it already.
    Target(const vx::String& path, const vx::WideString& own) : path_(path), own_(own.empty() ? OwnName(path) : own) {}
    const vx::String& Path() const { return path_; }

    BOOL ReplaceWith(const vx::String& temp) const {
        const FileFunctions& api = FileApi();
        if (own_.empty() || !api.replaceFileW)
            return api.replaceFile(path_.c_str(), temp.c_str(), nullptr, 0, nullptr, nullptr);
        return api.replaceFileW(own_.c_str(), WideText(temp).c_str(), nullptr, 0, nullptr, nullptr);
    }
    BOOL MoveFrom(const vx::String& from) const {
        const FileFunctions& api = FileApi();
        if (own_.empty()) return api.moveFile(from.c_str(), path_.c_str());
        return api.moveFileW(WideText(from).c_str(), own_.c_str());
    }
    BOOL MoveTo(const vx::String& to) const {
        const FileFunctions& api = FileApi();
        if (own_.empty()) return api.moveFile(path_.c_str(), to.c_str());
        return api.moveFileW(own_.c_str(), WideText(to).c_str());
    }

private:
    // The path with the file's own name, when that is not the name given.
    static vx::WideString OwnName(const vx::String& path) {
        const FileFunctions& api = FileApi();
        if (!api.findFirstFileW || !api.moveFileW || path.find_first_of("?*") != vx::String::npos) return {};
        const vx::WideString wide = WideText(path);
        WIN32_FIND_DATAW data;
        HANDLE find = api.findFirstFileW(wide.c_str(), &data);
        if (find == INVALID_HANDLE_VALUE) return {};
        api.findClose(find);
        const size_t slash = path.find_last_of("\\/");
        const vx::String given = slash == vx::String::npos ? path : path.substr(slash + 1);
        char own[MAX_PATH] = {};
        WideCharToMultiByte(CP_ACP, 0, data.cFileName, -1, own, MAX_PATH, nullptr, nullptr);
        if (lstrcmpiA(own, given.c_str()) == 0) return {};
        const size_t wideSlash = wide.find_last_of(L"\\/");
        return (wideSlash == vx::WideString::npos ? vx::WideString() : wide.substr(0, wideSlash + 1)) + data.cFileName;
    }

    vx::String path_;
    vx::WideString own_;
};

// Windows 2000 and later replace in one call; the 9x family and NT 4 have
// no such call: the old file is moved aside until the new one is in place.
// Where a failure leaves the text only in the temporary file, that file is
// kept and the message says where it is.
vx::Error PutInPlace(TempFile& temp, const vx::String& path, const vx::WideString& widePath, DWORD oldAttributes) {
    const FileFunctions& api = FileApi();
    const Target target(path, widePath);
    if (api.replaceFile) {
        if (!target.ReplaceWith(temp.Path())) {
            const DWORD error = GetLastError();
            // Without a backup name these two leave the old name free: the old
            // file is gone (1176) or kept by Windows under a name of its own
            // (1177), and the new text is only in the temporary file. It takes
            // the old file's place; a move never replaces a file that is there.
            if (error != ERROR_UNABLE_TO_MOVE_REPLACEMENT && error != ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
                return Fail(path, error);
            if (!target.MoveFrom(temp.Path())) {
                const DWORD moveError = GetLastError();
                const vx::String kept = temp.Path();
                temp.Release();
                return vx::Error(BatchTexts::NewTextKept(path, Reason(error), Reason(moveError), kept));
            }
        }
    } else {
        const vx::String aside = temp.Path() + ".old";
        if (!target.MoveTo(aside)) return Fail(path, GetLastError());
        if (!target.MoveFrom(temp.Path())) {
            const DWORD error = GetLastError();
            if (!target.MoveFrom(aside)) {
                const DWORD backError = GetLastError();
                const vx::String kept = temp.Path();
                temp.Release();
                return vx::Error(BatchTexts::OldFileAside(path, Reason(error), Reason(backError), aside, kept));
            }
            return Fail(path, error);
        }
        api.deleteFile(aside.c_str());
    }
    if (widePath.empty())
        api.setFileAttributes(path.c_str(), AttributesAfterSave(oldAttributes));
    else
        api.setFileAttributesW(widePath.c_str(), AttributesAfterSave(oldAttributes));
    return {};
}

DWORD AttributesOf(const vx::String& path, const vx::WideString& widePath) {
    const FileFunctions& api = FileApi();
    if (widePath.empty()) return api.getFileAttributes(path.c_str());
    if (!api.getFileAttributesW) {
        SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return INVALID_FILE_ATTRIBUTES;
    }
    return api.getFileAttributesW(widePath.c_str());
}

}  // namespace

unsigned long FileAttributes(const vx::String& path, const vx::WideString& widePath) {
    return AttributesOf(path, widePath);
}

bool FileExists(const vx::String& path, const vx::WideString& widePath) {
    return AttributesOf(path, widePath) != INVALID_FILE_ATTRIBUTES;
}

bool MayExist(const vx::String& path, const vx::WideString& widePath) {
    if (AttributesOf(path, widePath) != INVALID_FILE_ATTRIBUTES) return true;
    const DWORD error = GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

vx::Error SaveBatchFile(const vx::String& path, const vx::String& bytes, SaveMode mode, const vx::WideString& widePath) {
    // A text or a name the heap cut on its way here: nothing is written then.
    if (bytes.Refused() || path.Refused() || widePath.Refused()) return vx::NoMemory();
    const FileFunctions& api = FileApi();
    // The UTF-16 calls are there wherever a listing gave such a name.
    if (!widePath.empty() && (!api.createFileW || !api.moveFileW || !api.setFileAttributesW ||
                              (api.replaceFile && !api.replaceFileW)))
        return Fail(path, ERROR_CALL_NOT_IMPLEMENTED);
    const DWORD oldAttributes = AttributesOf(path, widePath);
    const bool exists = oldAttributes != INVALID_FILE_ATTRIBUTES;
    if (exists && mode == SaveMode::CreateNew) return Fail(path, ERROR_FILE_EXISTS);
    if (exists && (oldAttributes & FILE_ATTRIBUTE_DIRECTORY)) return Fail(path, ERROR_ACCESS_DENIED);
    if (exists && (oldAttributes & FILE_ATTRIBUTE_READONLY))
        return vx::Error(BatchTexts::ReadOnly(path));
    if (exists && api.replaceFile)
        if (vx::Error e = CheckReplaceable(path, widePath)) return e;

    char tempName[MAX_PATH + 16] = {};
    const vx::String folder = FolderOf(path);
    if (!api.getTempFileName(folder.c_str(), "vx7", 0, tempName)) {
        DWORD error = GetLastError();
        // A folder that is gone is reported as an invalid directory name:
        // say that the path is not there, as reading does.
        if (error == ERROR_DIRECTORY && api.getFileAttributes(folder.c_str()) == INVALID_FILE_ATTRIBUTES)
            error = ERROR_PATH_NOT_FOUND;
        return Fail(path, error);
    }
    TempFile temp(tempName);
    if (vx::Error e = WriteAll(temp.Path(), path, bytes)) return e;
    if (exists) {
        if (vx::Error e = PutInPlace(temp, path, widePath, oldAttributes)) return e;
    } else if (!(widePath.empty() ? api.moveFile(temp.Path().c_str(), path.c_str())
                                  : api.moveFileW(WideText(temp.Path()).c_str(), widePath.c_str()))) {
        // A move never replaces a file: one that came meanwhile (or that the
        // first check missed) is kept, and the save is refused.
        return Fail(path, GetLastError());
    }
    temp.Release();
    return {};
}
