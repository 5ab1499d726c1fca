/*
 * Finds the changed part by trimming the common start, then the common end.
 */
#include "TextChange.h"

#include <algorithm>

TextSelection SelectionBeforeChange(const vx::String& before, const vx::String& after, bool deletedForward) {
    const size_t shorter = std::min(before.size(), after.size());
    size_t prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
    size_t suffix = 0;
    // Limited to what the prefix left, so the two never overlap: "aa" to "aaa" gives prefix 2,
    // suffix 0, caret 2.
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const int start = static_cast<int>(prefix);
    const int end = static_cast<int>(before.size() - suffix);
    // "abc" to "ac": start 1, end 2, so Delete gives caret 1, Backspace 2.
    const bool onlyRemoved = after.size() - suffix == prefix && end > start;
    if (onlyRemoved && end - start == 1) return deletedForward ? TextSelection{start, start} : TextSelection{end, end};
    return {start, end};
}
