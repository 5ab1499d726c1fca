#include "RecycleFile.h"

#include <shellapi.h>

#include "FileApi.h"
#include "SystemLibrary.h"

namespace {

// The shell takes a list of names, each ended by a zero, the list by a
// second one.
template <class Char>
bool DoubleZeroEnded(const vx::BasicString<Char>& path, vx::BasicString<Char>& list) {
    list = path;
    list.push_back(Char());
    return list.size() == path.size() + 1;
}

constexpr FILEOP_FLAGS kQuietUndoable = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;

bool Recycled(HWND owner, const vx::String& path) {
    vx::String from;
    if (!DoubleZeroEnded(path, from)) return false;
    SHFILEOPSTRUCTA op = {};
    op.hwnd = owner;
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = kQuietUndoable;
    return SHFileOperationA(&op) == 0 && !op.fAnyOperationsAborted;
}

// The UTF-16 call exists on the NT family only, where such names do: looked
// up, so that the module still loads where it is missing.
bool RecycledWide(HWND owner, const vx::WideString& path) {
    using Operation = int(WINAPI*)(SHFILEOPSTRUCTW*);
    const auto operation = vx::LoadedFunction<Operation>("shell32.dll", "SHFileOperationW");
    vx::WideString from;
    if (!operation || !DoubleZeroEnded(path, from)) return false;
    SHFILEOPSTRUCTW op = {};
    op.hwnd = owner;
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = kQuietUndoable;
    return operation(&op) == 0 && !op.fAnyOperationsAborted;
}

}  // namespace

DWORD RecycleOrDelete(HWND owner, const vx::String& path, const vx::WideString& widePath) {
    const FileFunctions& api = FileApi();
    const bool wide = !widePath.empty();
    auto attributes = [&] {
        return wide ? api.getFileAttributesW(widePath.c_str()) : api.getFileAttributes(path.c_str());
    };
    const DWORD before = attributes();
    if (before == INVALID_FILE_ATTRIBUTES) return ERROR_SUCCESS;  // already gone
    if (!(before & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) &&
        (wide ? RecycledWide(owner, widePath) : Recycled(owner, path)) && attributes() == INVALID_FILE_ATTRIBUTES)
        return ERROR_SUCCESS;
    const BOOL deleted = wide ? api.deleteFileW(widePath.c_str()) : api.deleteFile(path.c_str());
    return deleted ? ERROR_SUCCESS : GetLastError();
}
