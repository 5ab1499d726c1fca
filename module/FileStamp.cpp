#include "FileStamp.h"

#include <windows.h>

#include "FileApi.h"

namespace {
template <class FindData>
FileStamp StampFrom(const FindData& data) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    stamp.lastWrite =
        (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    return stamp;
}
}  // namespace

FileStamp StampOf(const vx::String& path, const vx::WideString& widePath) {
    if (!widePath.empty()) {
        const FileFunctions& api = FileApi();
        WIN32_FIND_DATAW data;
        const size_t name = widePath.find_last_of(L"\\/");
        if (!api.findFirstFileW ||
            widePath.find_first_of(L"*?", name == vx::WideString::npos ? 0 : name + 1) != vx::WideString::npos)
            return {};
        HANDLE find = api.findFirstFileW(widePath.c_str(), &data);
        if (find == INVALID_HANDLE_VALUE) return {};
        api.findClose(find);
        return StampFrom(data);
    }
    // FindFirstFile, not GetFileAttributesEx: Windows 95 has only the former.
    // It takes wildcards in the last part only; file names never have them,
    // but a folder may start with \\?\.
    FileStamp stamp;
    const size_t name = path.find_last_of("\\/");
    if (path.find_first_of("*?", name == vx::String::npos ? 0 : name + 1) != vx::String::npos) return stamp;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(path.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return stamp;
    FindClose(find);
    return StampFrom(data);
}
