// Stand-ins for the imports of the statically linked runtime (winpthread,
// libstdc++) that older Windows versions do not export. Each one defines
// both the import slot (__imp__Name@N) and the function (_Name@N), so the
// linker takes neither from libkernel32.a and the import table never names
// them. The runtime only calls them on paths where a fallback is harmless:
// these programs start no threads of their own.
#include <windows.h>

namespace {

FARPROC Kernel32(const char* name) {
    HMODULE kernel32 = GetModuleHandleA("kernel32.dll");
    return kernel32 ? GetProcAddress(kernel32, name) : nullptr;
}

// Looked up once; a race only writes the same value twice.
template <typename Fn>
Fn Lookup(Fn& cache, bool& looked, const char* name) {
    if (!looked) {
        cache = reinterpret_cast<Fn>(reinterpret_cast<void*>(Kernel32(name)));
        looked = true;
    }
    return cache;
}

#define VX_LOOKUP(Type, name)                     \
    static Type cache_ = nullptr;                 \
    static bool looked_ = false;                  \
    Type real = Lookup(cache_, looked_, name)

}  // namespace

// The names carry their stdcall decoration; the asm labels keep them clear
// of the declarations in the Windows headers.
#define VX_IMPORT(ret, name, symbol, params)                          \
    extern "C" ret WINAPI OldWin_##name params __asm__("_" symbol);   \
    extern "C" void* const OldWinSlot_##name __asm__("__imp__" symbol); \
    void* const OldWinSlot_##name = reinterpret_cast<void*>(&OldWin_##name); \
    extern "C" ret WINAPI OldWin_##name params

// Vista. Without it the 32-bit count, which wraps after 49 days.
VX_IMPORT(ULONGLONG, GetTickCount64, "GetTickCount64@0", ()) {
    using Fn = ULONGLONG(WINAPI*)();
    VX_LOOKUP(Fn, "GetTickCount64");
    return real ? real() : GetTickCount();
}

// XP. Without it no handler is added; winpthread only names threads with it.
VX_IMPORT(PVOID, AddVectoredExceptionHandler, "AddVectoredExceptionHandler@8",
          (ULONG first, PVECTORED_EXCEPTION_HANDLER handler)) {
    using Fn = PVOID(WINAPI*)(ULONG, PVECTORED_EXCEPTION_HANDLER);
    VX_LOOKUP(Fn, "AddVectoredExceptionHandler");
    return real ? real(first, handler) : nullptr;
}

VX_IMPORT(ULONG, RemoveVectoredExceptionHandler, "RemoveVectoredExceptionHandler@4",
          (PVOID handle)) {
    using Fn = ULONG(WINAPI*)(PVOID);
    VX_LOOKUP(Fn, "RemoveVectoredExceptionHandler");
    return real && handle ? real(handle) : 0;
}

// NT 4 only, not Windows 9x. Without it the section is entered: with one
// thread there is never anyone to wait for.
VX_IMPORT(BOOL, TryEnterCriticalSection, "TryEnterCriticalSection@4",
          (LPCRITICAL_SECTION section)) {
    using Fn = BOOL(WINAPI*)(LPCRITICAL_SECTION);
    VX_LOOKUP(Fn, "TryEnterCriticalSection");
    if (real) return real(section);
    EnterCriticalSection(section);
    return TRUE;
}

// NT only. Without it every handle counts as valid, with no flags.
VX_IMPORT(BOOL, GetHandleInformation, "GetHandleInformation@8", (HANDLE handle, LPDWORD flags)) {
    using Fn = BOOL(WINAPI*)(HANDLE, LPDWORD);
    VX_LOOKUP(Fn, "GetHandleInformation");
    if (real) return real(handle, flags);
    if (flags) *flags = 0;
    return TRUE;
}

// Windows 98 / NT 4 on.
VX_IMPORT(BOOL, IsDebuggerPresent, "IsDebuggerPresent@0", ()) {
    using Fn = BOOL(WINAPI*)();
    VX_LOOKUP(Fn, "IsDebuggerPresent");
    return real ? real() : FALSE;
}

// NT only. Without them: one processor, and the mask stays as it is.
VX_IMPORT(BOOL, GetProcessAffinityMask, "GetProcessAffinityMask@12",
          (HANDLE process, PDWORD_PTR processMask, PDWORD_PTR systemMask)) {
    using Fn = BOOL(WINAPI*)(HANDLE, PDWORD_PTR, PDWORD_PTR);
    VX_LOOKUP(Fn, "GetProcessAffinityMask");
    if (real) return real(process, processMask, systemMask);
    if (processMask) *processMask = 1;
    if (systemMask) *systemMask = 1;
    return TRUE;
}

VX_IMPORT(BOOL, SetProcessAffinityMask, "SetProcessAffinityMask@8",
          (HANDLE process, DWORD_PTR mask)) {
    using Fn = BOOL(WINAPI*)(HANDLE, DWORD_PTR);
    VX_LOOKUP(Fn, "SetProcessAffinityMask");
    return real ? real(process, mask) : FALSE;
}
