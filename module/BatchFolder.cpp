#include "BatchFolder.h"

#include <windows.h>

#include "Error.h"

std::vector<std::string> ListBatchFiles(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "\\*.bat").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        names.emplace_back(data.cFileName);
    } while (FindNextFileA(find, &data));
    FindClose(find);
    return names;
}

std::string ReadWholeFile(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) vx::ThrowLastError("Cannot read the file " + path);
    DWORD high = 0;
    const DWORD low = GetFileSize(file, &high);
    if (high != 0 || low > 0x7FFFFFF0u) {
        CloseHandle(file);
        throw vx::Error("The file " + path + " is too large for the editor.");
    }
    std::string bytes(low, '\0');
    DWORD read = 0;
    const BOOL ok = low == 0 || ReadFile(file, bytes.data(), low, &read, nullptr);
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (!ok) vx::ThrowSystemError("Cannot read the file " + path, error);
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
