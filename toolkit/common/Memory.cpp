#include "Memory.h"

#include <cstdlib>

namespace vx::Memory {

namespace {
bool g_short = false;
}  // namespace

void* Allocate(size_t bytes) {
    void* block = std::malloc(bytes ? bytes : 1);
    if (!block) g_short = true;
    return block;
}

void* Reallocate(void* block, size_t bytes) {
    void* grown = std::realloc(block, bytes ? bytes : 1);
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
