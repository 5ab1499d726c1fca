// Windows' own libraries that the toolkit uses only where they exist
// (oleacc, newer comctl32 functions): taken from the system folder by full
// path, never looked for along the DLL search path. That path includes the
// current directory, which the directory picker sets to the user's folder:
// a library of the same name lying there would run inside the host.
#pragma once
#include <windows.h>

namespace vx {

// The library `name` ("oleacc.dll") from the system folder, loaded and kept
// for the rest of the process; nullptr when the system folder has none.
HMODULE LoadSystemLibrary(const char* name) noexcept;

// A function of a library, or nullptr (also for a null module).
template <typename Fn>
Fn LibraryFunction(HMODULE module, const char* name) noexcept {
    return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

}  // namespace vx
