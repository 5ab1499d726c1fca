// Texts in the order the locale compares them (CompareStringA with the
// same flags), found by the locale's sort keys: comparing those bytewise is
// many times cheaper than a locale comparison per step, and one sort
// serves every list that sorts texts.
#pragma once
#include <windows.h>

#include "Text.h"
#include "Vector.h"

namespace vx {

// The texts' indices in that order (0: case-sensitive, as lstrcmp; or
// NORM_IGNORECASE and the like); texts the locale holds equal in byte
// order, equal ones in their order. Empty when the memory was refused.
Vector<size_t> LocaleOrder(const Vector<String>& texts, DWORD flags = 0);

// Puts the texts in the given order (a permutation of their indices).
// False, and the texts as they were, when it is none or the memory for it
// was refused.
[[nodiscard]] bool PutInOrder(Vector<String>& texts, const Vector<size_t>& order);

// Puts the texts in the locale's order. False, and the texts as they were, when the
// memory for it was refused.
[[nodiscard]] bool SortByLocale(Vector<String>& texts, DWORD flags = 0);

}  // namespace vx
