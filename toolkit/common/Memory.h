// The heap of the toolkit's strings and lists. An allocation the heap
// refuses returns null; nothing else keeps it. The step that asked says so
// to its caller (a growing step returns false, a text or a list made short
// says Refused()), and the handler it reaches ends in the standard error box
// with "Not enough memory" (Error.h: NoMemory). No Windows needed. In the
// DLL, malloc and free are the module's own, on a heap of its own
// (module/PluginCFunctions.cpp, ModuleHeap.h).
#pragma once
#include <cstddef>

namespace vx::Memory {

// malloc and realloc; null when the heap refuses (a block given to
// Reallocate stays as it was then).
[[nodiscard]] void* Allocate(size_t bytes);
[[nodiscard]] void* Reallocate(void* block, size_t bytes);
void Free(void* block);

}  // namespace vx::Memory
