#include "FileApi.h"

namespace {
using ReplaceFileFn = decltype(FileFunctions::replaceFile);
}  // namespace

FileFunctions& FileApi() {
    static FileFunctions api = {
        &CreateFileA, &ReadFile, &WriteFile, &FlushFileBuffers, &CloseHandle, &GetFileSize, &GetFileAttributesA,
        &SetFileAttributesA, &GetTempFileNameA, &MoveFileA, &DeleteFileA,
        // Looked up: importing it would keep the module from loading before Windows 2000.
        reinterpret_cast<ReplaceFileFn>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "ReplaceFileA"))),
        &FindFirstFileA, &FindNextFileA, &FindClose};
    return api;
}
