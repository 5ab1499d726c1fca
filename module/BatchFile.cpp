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

// Windows 2000 and later replace in one call; the 9x family and NT 4 have
// no such call: the old file is moved aside until the new one is in place.
// Where a failure leaves the text only in the temporary file, that file is
// kept and the message says where it is.
void PutInPlace(TempFile& temp, const std::string& target, DWORD oldAttributes) {
    const FileFunctions& api = FileApi();
    if (api.replaceFile) {
        if (!api.replaceFile(target.c_str(), temp.Path().c_str(), nullptr, 0, nullptr, nullptr)) {
            const DWORD error = GetLastError();
            // Without a backup name these two leave the old name free: the old
            // file is gone (1176) or kept by Windows under a name of its own
            // (1177), and the new text is only in the temporary file. It takes
            // the old file's place; a move never replaces a file that is there.
            if (error != ERROR_UNABLE_TO_MOVE_REPLACEMENT && error != ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
                Fail(target, error);
            if (!api.moveFile(temp.Path().c_str(), target.c_str())) {
                const DWORD moveError = GetLastError();
                const std::string kept = temp.Path();
                temp.Release();
                throw vx::Error("Cannot save the file " + target + ": " + Reason(error) +
                                ". Moving the new text into its place failed too: " + Reason(moveError) +
                                ". The new text is kept in " + kept + ".");
            }
        }
    } else {
        const std::string aside = temp.Path() + ".old";
        if (!api.moveFile(target.c_str(), aside.c_str())) Fail(target, GetLastError());
        if (!api.moveFile(temp.Path().c_str(), target.c_str())) {
            const DWORD error = GetLastError();
            if (!api.moveFile(aside.c_str(), target.c_str())) {
                const DWORD backError = GetLastError();
                const std::string kept = temp.Path();
                temp.Release();
                throw vx::Error("Cannot save the file " + target + ": " + Reason(error) +
                                ". Putting the old file back failed too: " + Reason(backError) +
                                ". The old file is now " + aside + "; the new text is kept in " + kept + ".");
            }
            Fail(target, error);
        }
        api.deleteFile(aside.c_str());
    }
    api.setFileAttributes(target.c_str(), AttributesAfterSave(oldAttributes));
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
