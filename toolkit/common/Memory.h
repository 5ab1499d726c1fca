// The heap of the toolkit's strings and lists. An allocation that fails
// returns null and marks the memory as short; the growing step that asked is
// left undone. The handler that runs then ends in the standard error box with
// "Not enough memory" (Application::Guard), and nothing that writes a file
// goes on while the memory is short. No Windows needed.
#pragma once
#include <cstddef>

namespace vx::Memory {

// malloc and realloc that mark the shortage when they fail; null then.
void* Allocate(size_t bytes);
void* Reallocate(void* block, size_t bytes);
void Free(void* block);
// For a size no allocation can give: marks the shortage, returns null.
void* Refused();

// Whether an allocation failed since the last TakeShortage.
bool Short();
// Whether one failed; the mark is cleared.
bool TakeShortage();

}  // namespace vx::Memory
