#include "BatchFolder.h"

#include <windows.h>

#include "Error.h"
#include "FileApi.h"

std::vector<std::string> ListBatchFiles(const std::string& folder) {
    const FileFunctions& api = FileApi();
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE find = api.findFirstFile((folder + "\\*.bat").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        names.emplace_back(data.cFileName);
    } while (api.findNextFile(find, &data));
    api.findClose(find);
    return names;
}

std::string ReadWholeFile(const std::string& path) {
    const FileFunctions& api = FileApi();
    HANDLE file = api.createFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) vx::ThrowLastError("Cannot read the file " + path);
    DWORD high = 0;
    const DWORD low = api.getFileSize(file, &high);
    if (high != 0 || low > 0x7FFFFFF0u) {
        api.closeHandle(file);
        throw vx::Error("The file " + path + " is too large for the editor.");
    }
    std::string bytes(low, '\0');
    DWORD read = 0;
    const BOOL ok = low == 0 || api.readFile(file, bytes.data(), low, &read, nullptr);
    const DWORD error = GetLastError();
    api.closeHandle(file);
    if (!ok) vx::ThrowSystemError("Cannot read the file " + path, error);
    bytes.resize(read);
    return bytes;
}
