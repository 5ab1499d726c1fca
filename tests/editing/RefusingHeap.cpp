// Defines every function of toolkit/common/Memory.h, so the linker takes these and
// not the library's Memory.cpp.
#include "RefusingHeap.h"

#include <cstdlib>

#include "Memory.h"

namespace {
size_t g_limit = static_cast<size_t>(-1);
}  // namespace

namespace vx::test {
void RefuseBlocksAbove(size_t bytes) { g_limit = bytes; }
void AllowAll() { g_limit = static_cast<size_t>(-1); }
}  // namespace vx::test

namespace vx::Memory {

void* Allocate(size_t bytes) { return bytes > g_limit ? nullptr : std::malloc(bytes ? bytes : 1); }

void* Reallocate(void* block, size_t bytes) { return bytes > g_limit ? nullptr : std::realloc(block, bytes ? bytes : 1); }

void Free(void* block) { std::free(block); }

}  // namespace vx::Memory
