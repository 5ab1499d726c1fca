/*
 * Picks the next capacity for lists of plain items and has their block resized, giving null if the
 * byte count would overflow.
 */
#include "Vector.h"

namespace vx {

void* GrowPlainItems(void* block, size_t& capacity, size_t count, size_t itemSize) {
    size_t grown = capacity < 4 ? 4 : capacity + capacity / 2;
    if (grown < count) grown = count;
    if (grown >= static_cast<size_t>(-1) / itemSize) return nullptr;
    void* items = Memory::Reallocate(block, grown * itemSize);
    // Set only on success, so it keeps matching the old block after a refusal.
    if (items) capacity = grown;
    return items;
}

}  // namespace vx
