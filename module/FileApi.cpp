#include "FileApi.h"

#include "SystemLibrary.h"

namespace {

// Looked up: importing them would keep the module from loading where
// kernel32 lacks them.
template <typename Fn>
Fn Kernel32(const char* name) {
    return vx::LoadedFunction<Fn>("kernel32.dll", name);
}

}  // namespace

FileFunctions& FileApi() {
    static FileFunctions api = {&CreateFileA,
                                &ReadFile,
                                &WriteFile,
                                &FlushFileBuffers,
                                &CloseHandle,
                                &GetFileSize,
                                &GetFileAttributesA,
                                &SetFileAttributesA,
                                &GetTempFileNameA,
                                &MoveFileA,
                                &DeleteFileA,
                                Kernel32<decltype(FileFunctions::replaceFile)>("ReplaceFileA"),
                                &FindFirstFileA,
                                &FindNextFileA,
                                &FindClose,
                                Kernel32<decltype(FileFunctions::findFirstFileW)>("FindFirstFileW"),
                                Kernel32<decltype(FileFunctions::moveFileW)>("MoveFileW"),
                                Kernel32<decltype(FileFunctions::replaceFileW)>("ReplaceFileW"),
                                Kernel32<decltype(FileFunctions::findNextFileW)>("FindNextFileW"),
                                Kernel32<decltype(FileFunctions::createFileW)>("CreateFileW"),
                                Kernel32<decltype(FileFunctions::getFileAttributesW)>("GetFileAttributesW"),
                                Kernel32<decltype(FileFunctions::setFileAttributesW)>("SetFileAttributesW"),
                                Kernel32<decltype(FileFunctions::deleteFileW)>("DeleteFileW")};
    return api;
}
