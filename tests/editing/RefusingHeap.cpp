// Defines every function of toolkit/common/Memory.h, so the linker takes these and
// not the library's Memory.cpp.
#include "RefusingHeap.h"

#include <cstdlib>

#include "Memory.h"

namespace {
size_t g_limit = static_cast<size_t>(-1);
size_t g_exact = 0;  // 0: none
bool Refuses(size_t bytes) { return bytes > g_limit || (g_exact != 0 && bytes == g_exact); }
}  // namespace

namespace vx::test {
void RefuseBlocksAbove(size_t bytes) { g_limit = bytes; }
void RefuseBlocksOf(size_t bytes) { g_exact = bytes; }
void AllowAll() {
    g_limit = static_cast<size_t>(-1);
    g_exact = 0;
}
}  // namespace vx::test

namespace vx::Memory {

void* Allocate(size_t bytes) { return Refuses(bytes) ? nullptr : std::malloc(bytes ? bytes : 1); }

void* Reallocate(void* block, size_t bytes) { return Refuses(bytes) ? nullptr : std::realloc(block, bytes ? bytes : 1); }

void Free(void* block) { std::free(block); }

}  // namespace vx::Memory
