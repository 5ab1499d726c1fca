#include "SystemLibrary.h"

namespace vx {

HMODULE LoadSystemLibrary(const char* name) noexcept {
    char path[MAX_PATH] = {};
    const UINT folder = GetSystemDirectoryA(path, MAX_PATH);
    if (folder == 0 || folder >= MAX_PATH) return nullptr;
    UINT length = folder;
    if (path[length - 1] != '\\') path[length++] = '\\';
    if (length + lstrlenA(name) >= MAX_PATH) return nullptr;
    lstrcpyA(path + length, name);
    // The libraries it needs in turn are looked for in its own folder first.
    // A missing one is no reason for the system's error box (Windows 9x and
    // NT show one): the feature is simply absent.
    const UINT mode = SetErrorMode(SEM_FAILCRITICALERRORS);
    SetErrorMode(mode | SEM_FAILCRITICALERRORS);
    HMODULE module = LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    SetErrorMode(mode);
    return module;
}

}  // namespace vx
