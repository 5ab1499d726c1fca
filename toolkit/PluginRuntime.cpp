// What the compiler's generated code needs from a C++ runtime, for the
// module, which links none: it is built without exceptions and type
// information (module/CMakeLists.txt). Allocation goes to the toolkit's heap
// (Memory.h): a refused one gives null, which `new` (-fcheck-new) passes on
// without running the constructor.
#include <cstddef>
#include <cstdlib>
#include <new>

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
