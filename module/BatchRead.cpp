#include "BatchRead.h"

#include <windows.h>

#include "BatchTexts.h"
#include "FileApi.h"
#include "SystemError.h"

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
