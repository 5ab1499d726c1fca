#include "FileApi.h"

namespace {

// Looked up: importing them would keep the module from loading where
// kernel32 lacks them.
template <typename Fn>
Fn Kernel32(const char* name) {
    HMODULE kernel32 = GetModuleHandleA("kernel32.dll");
    return kernel32 ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(kernel32, name))) : nullptr;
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
