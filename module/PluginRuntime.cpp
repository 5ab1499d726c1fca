// What the compiler's generated code needs from a C++ runtime, for the
// module, which links none: it is built without exceptions and type
// information (module/CMakeLists.txt). Allocation goes to the toolkit's heap
// (Memory.h): a refused one gives null, which `new` (-fcheck-new) passes on
// without running the constructor.
#include <cstddef>
#include <cstdlib>
#include <new>

#include <windows.h>

#include "Memory.h"

void* operator new(size_t bytes) { return vx::Memory::Allocate(bytes); }
void* operator new[](size_t bytes) { return vx::Memory::Allocate(bytes); }
void* operator new(size_t bytes, const std::nothrow_t&) noexcept { return vx::Memory::Allocate(bytes); }
void* operator new[](size_t bytes, const std::nothrow_t&) noexcept { return vx::Memory::Allocate(bytes); }
void operator delete(void* block) noexcept { vx::Memory::Free(block); }
void operator delete[](void* block) noexcept { vx::Memory::Free(block); }
void operator delete(void* block, size_t) noexcept { vx::Memory::Free(block); }
void operator delete[](void* block, size_t) noexcept { vx::Memory::Free(block); }

// A pure virtual function called while its object is made or destroyed: a
// fault in the program, which ends it at once rather than run on.
extern "C" void __cxa_pure_virtual() { std::abort(); }

// The DLL's entry point, in place of the C runtime's DLL start-up, which the
// module does not link (-nostartfiles, module/CMakeLists.txt): it runs the
// static constructors before DllMain sees the load, and the destructors that
// they and the function statics registered with atexit, last first, after
// DllMain has seen the unload. The
// module has no thread-local variables and no data imported without
// dllimport (the link refuses it), which is all else that start-up did.
namespace {

using Action = void (*)();

// The constructor and destructor lists of the linker's script: -1, the
// entries, 0. The constructors run from the last to the first.
extern "C" Action __CTOR_LIST__[];
extern "C" Action __DTOR_LIST__[];

struct ExitAction {
    Action action;
    ExitAction* next;
};
ExitAction* exitActions = nullptr;

void RunConstructors() {
    Action* last = __CTOR_LIST__ + 1;
    while (*last) ++last;
    while (--last != __CTOR_LIST__) (*last)();
}

void RunExitActions() {
    while (ExitAction* latest = exitActions) {
        exitActions = latest->next;
        latest->action();
        std::free(latest);
    }
    for (Action* action = __DTOR_LIST__ + 1; *action; ++action) (*action)();
}

}  // namespace

extern "C" int atexit(Action action) {
    auto* entry = static_cast<ExitAction*>(std::malloc(sizeof(ExitAction)));
    if (!entry) return -1;
    *entry = {action, exitActions};
    exitActions = entry;
    return 0;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

// The module's heap (PluginCFunctions.cpp): made before anything allocates,
// destroyed after the last destructor when the host frees the module. When
// the process ends (reserved is not null) it goes with the process.
bool StartModuleHeap();
void EndModuleHeap();

extern "C" BOOL WINAPI DllMainCRTStartup(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        if (!StartModuleHeap()) return FALSE;
        RunConstructors();
    }
    BOOL done = DllMain(instance, reason, reserved);
    if (reason == DLL_PROCESS_DETACH || (reason == DLL_PROCESS_ATTACH && !done)) {
        RunExitActions();
        if (!reserved || reason == DLL_PROCESS_ATTACH) EndModuleHeap();
    }
    return done;
}
