/*
 * Passes allocations to the C heap, asking for one byte instead of zero so that null means
 * refusal.
 */
#include "Memory.h"

#include <cstdlib>

namespace vx::Memory {

void* Allocate(size_t bytes) { return std::malloc(bytes ? bytes : 1); }

void* Reallocate(void* block, size_t bytes) { return std::realloc(block, bytes ? bytes : 1); }

void Free(void* block) { std::free(block); }

}  // namespace vx::Memory
