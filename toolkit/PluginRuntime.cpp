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

// Two pieces of the C runtime's DLL start-up that the module has no use
// for; defined here, the start-up links neither (3.5 KB of code, tables and
// two sections). Runtime pseudo-relocations patch data imported from other
// DLLs: the link refuses to need any (--disable-auto-import,
// module/CMakeLists.txt), so there are none to apply. The thread-local
// variables' start-up: the module has none (ThreadSlot.h takes a TlsAlloc
// slot instead), so no callback and no TLS directory.
extern "C" void _pei386_runtime_relocator() {}
extern "C" const PIMAGE_TLS_CALLBACK __dyn_tls_init_callback = nullptr;
