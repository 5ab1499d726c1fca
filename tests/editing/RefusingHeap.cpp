// Defines every function of toolkit/common/Memory.h, so the linker takes these and
// not the library's Memory.cpp.
#include "RefusingHeap.h"

#include <cstdlib>

#include "Memory.h"

namespace {
bool g_short = false;
size_t g_limit = static_cast<size_t>(-1);
}  // namespace

namespace vx::test {
void RefuseBlocksAbove(size_t bytes) { g_limit = bytes; }
void AllowAll() { g_limit = static_cast<size_t>(-1); }
}  // namespace vx::test

namespace vx::Memory {

void* Allocate(size_t bytes) {
    void* block = bytes > g_limit ? nullptr : std::malloc(bytes ? bytes : 1);
    if (!block) g_short = true;
    return block;
}

void* Reallocate(void* block, size_t bytes) {
    void* grown = bytes > g_limit ? nullptr : std::realloc(block, bytes ? bytes : 1);
    if (!grown) g_short = true;
    return grown;
}

void Free(void* block) { std::free(block); }

void* Refused() {
    g_short = true;
    return nullptr;
}

bool Short() { return g_short; }

bool TakeShortage() {
    const bool was = g_short;
    g_short = false;
    return was;
}

}  // namespace vx::Memory
