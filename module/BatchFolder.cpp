#include "BatchFolder.h"

#include <windows.h>

#include <cstring>
#include <exception>

#include "Error.h"
#include "FileApi.h"

std::vector<std::string> ListBatchFiles(const std::string& folder, std::vector<std::string>* fileNames) {
    const FileFunctions& api = FileApi();
    std::vector<std::string> names;
    if (fileNames) fileNames->clear();
    WIN32_FIND_DATAA data;
    HANDLE find = api.findFirstFile((folder + "\\*.bat").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        names.emplace_back(data.cFileName);
        // No file name holds a "?": here it stands for a character the ANSI
        // code page lacks, and only the short name reaches the file.
        if (fileNames && data.cAlternateFileName[0] && std::strchr(data.cFileName, '?')) {
            fileNames->resize(names.size());
            fileNames->back() = data.cAlternateFileName;
        }
    } while (api.findNextFile(find, &data));
    api.findClose(find);
    if (fileNames && !fileNames->empty()) fileNames->resize(names.size());
    return names;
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

vx::Error TooLarge(const std::string& path) { return vx::Error("The file " + path + " is too large for the editor."); }

}  // namespace

std::string ReadWholeFile(const std::string& path) {
    const FileFunctions& api = FileApi();
    HANDLE handle = api.createFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) vx::ThrowLastError("Cannot read the file " + path);
    const FileCloser file(handle);
    DWORD high = 0;
    const DWORD low = api.getFileSize(file.Handle(), &high);
    if (low == INVALID_FILE_SIZE) {
        const DWORD error = GetLastError();
        if (error != NO_ERROR) vx::ThrowSystemError("Cannot read the file " + path, error);
    }
    if (high != 0 || low > 0x7FFFFFF0u) throw TooLarge(path);
    std::string bytes;
    try {
        bytes.resize(low);
    } catch (const std::exception&) {
        // More than this process can hold in one piece.
        throw TooLarge(path);
    }
    DWORD read = 0;
    if (low != 0 && !api.readFile(file.Handle(), bytes.data(), low, &read, nullptr))
        vx::ThrowLastError("Cannot read the file " + path);
    bytes.resize(read);
    return bytes;
}

std::string FolderOfBatch(const std::string& path) {
    const size_t slash = path.find_last_of('\\');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    while (!folder.empty() && folder.back() == '\\') folder.pop_back();
    if (folder.empty() || folder.back() == ':') folder += '\\';
    return folder;
}
